#pragma once
// A framed picture box on a white background that holds picture bytes unchanged, whatever
// they are, and shows them when they are a picture Qt can read: fitted into the box with their
// proportions, never enlarged, centred. Files dropped on it are announced, not loaded: the
// owner decides what to take.
#include <QByteArray>
#include <QFrame>
#include <QImage>
#include <QList>
#include <QUrl>

namespace sk::ui {

class PictureBox : public QFrame {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);

  void setPicture(const QByteArray& bytes);
  const QByteArray& picture() const { return bytes_; }
  // True when the bytes are a picture that is shown.
  bool showsPicture() const { return !image_.isNull(); }
  void setAcceptFileDrops(bool on) { setAcceptDrops(on); }

 signals:
  void filesDropped(const QList<QUrl>& urls);
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QByteArray bytes_;
  QImage image_;
};

}  // namespace sk::ui
