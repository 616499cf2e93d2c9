#pragma once
// The record-photo window (照片显示窗口) of the four record editors. It opens with the photo of
// the editor its tag names, lets the staff choose another picture (浏览(F3), with a picture
// preview) or drop a picture file on it, and when it closes, however that happens (确定(F2),
// the F2 key, the close box), hands the picture it shows back to that editor's photo box:
// there is no cancel. A file that is not a local, readable picture of up to 20 MB is refused
// with a message and the picture stays.
//
// Editors do not open it themselves: their PhotoBox does on a double-click.
#include <QDialog>
#include <QList>
#include <QStringList>
#include <QUrl>

#include "ui/WindowHotkeys.h"

class QPushButton;

namespace sk::ui {
class PictureBox;
}

namespace sk::lists {

// The editors' marks, in the order they are compared: 同事, 客户, 商品, 供应商.
inline const QStringList PhotoWindowTags = {QStringLiteral("同事信息"), QStringLiteral("客户信息"),
                                            QStringLiteral("商品信息"), QStringLiteral("供应商信息")};

class PhotoWindow : public QDialog {
  Q_OBJECT
 public:
  explicit PhotoWindow(const QString& tag, QWidget* parent = nullptr);
  ~PhotoWindow() override;

  QString tag() const { return tag_; }
  QSize sizeHint() const override { return {587, 400}; }
  QByteArray picture() const;

  void Browse();
  void takeDroppedFiles(const QList<QUrl>& urls);

 protected:
  void done(int result) override;

 private:
  void handBack();

  QString tag_;
  ui::PictureBox* picture_;
  QPushButton* browse_;
  QPushButton* close_;
  bool handedBack_ = false;
  ui::WindowHotkeys keys_;  // F2, F3
};

}  // namespace sk::lists
