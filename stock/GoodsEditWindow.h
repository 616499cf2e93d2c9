#pragma once
// The goods editor: adds one goods item to SPSJ (mode "添加", owned by the goods list, not
// modal), changes one ("修改", modal) or only shows one ("查看", modal). Its 算, 码 and 详
// buttons propose an article number, compose the barcode and decode it; F2 saves, Esc
// closes. In add mode with 添加后关闭窗口 not ticked it stays open for the next goods item.
// Closing after a save announces closedAfterSave with the last saved goods' ID, so the list
// can refresh and select that row.
#include <QDialog>
#include <QString>

#include "lists/EditorSaves.h"
#include "stock/GoodsRules.h"
#include "ui/WindowHotkeys.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace sk::lists {
class PhotoBox;
}

namespace sk::stock {

class GoodsEditWindow : public QDialog {
  Q_OBJECT
 public:
  // mode: "添加", "修改" or "查看"; goodsId: the goods to modify or view.
  GoodsEditWindow(QWidget* parent, const QString& mode, qint64 goodsId = 0);

  const QString& mode() const { return mode_; }

  void SaveGoods();
  void ProposeArticleNumber();  // 算
  void ComposeBarcode();        // 码
  void DecodeBarcode();         // 详
  // 照片框: the goods photo (the photo window on a double-click, dropped files, the "x").
  lists::PhotoBox* photoBox() const { return photoBox_; }
  QComboBox* categoryBox() const { return category_; }

 signals:
  void goodsSaved(qint64 id);
  void closedAfterSave(qint64 id);

 protected:
  void done(int result) override;

 private:
  void build();
  void load(qint64 id);
  GoodsBoxes goodsBoxes() const;
  bool insertGoods(const GoodsNumbers& numbers);
  bool updateGoods(const GoodsNumbers& numbers);

  QString mode_;
  lists::EditorSaves saves_;
  ui::WindowHotkeys saveKey_;  // F2

  QLineEdit* barcode_ = nullptr;
  QLineEdit* article_ = nullptr;
  QLineEdit* name_ = nullptr;
  QComboBox* category_ = nullptr;
  QComboBox* season_ = nullptr;
  QComboBox* variety_ = nullptr;
  QComboBox* colour_ = nullptr;
  QComboBox* size_ = nullptr;
  QLineEdit* remark_ = nullptr;
  QComboBox* salePrice_ = nullptr;
  QLineEdit* costPrice_ = nullptr;
  QLineEdit* discount_ = nullptr;
  QLineEdit* points_ = nullptr;
  QLineEdit* id_ = nullptr;
  lists::PhotoBox* photoBox_ = nullptr;
  QPushButton* articleButton_ = nullptr;
  QPushButton* composeButton_ = nullptr;
  QPushButton* decodeButton_ = nullptr;
  QPushButton* confirm_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QCheckBox* closeAfterAdd_ = nullptr;
};

// The editor's captions by mode.
QString GoodsEditCaption(const QString& mode);

}  // namespace sk::stock
