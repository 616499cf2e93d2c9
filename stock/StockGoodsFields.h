#pragma once
// 分组框2 "商品信息：" of the stock document: the fields that describe one goods item and one
// line (quantity and prices), the 算, 码 and 详 buttons, and the line toolbar 工具条2. The fields
// are a view: they draw the document's chosen line or next line (StockLineForm) and hand what
// the operator types or chooses to StockLineTyping through ui::LineBoxes; nothing is read back
// from them.
#include <QGroupBox>
#include <QString>

#include "stock/StockLineTyping.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolBar;

namespace sk::ui {
class LineBoxes;
}

namespace sk::stock {

class StockGoodsFields : public QGroupBox {
  Q_OBJECT
 public:
  StockGoodsFields(StockLineTyping& typing, QWidget* parent);

  // Every box drawn from the document: texts, the lists' choices, the barcode's colour.
  void draw();
  // 类别框 gets the goods categories, which the typing learns too.
  void fillCategories();

  bool StockLineAutoCompose() const { return typing_.autoCompose(); }
  void setStockLineAutoCompose(bool on) { typing_.setAutoCompose(on); }
  // Red for a barcode no goods item has, black for a known one.
  bool barcodeKnown() const;

  // The 算, 码 and 详 buttons (off while an existing document is edited: its barcodes are not
  // retyped); the boxes open and close with the document.
  void setCodeButtonsEnabled(bool on);
  // The line toolbar 工具条2, placed beside the quantity.
  void placeLineToolBar(QToolBar* bar);
  // The box of a field (StockField).
  QWidget* box(int field) const;
  QLineEdit* barcodeBox() const { return barcode_; }
  QLineEdit* articleBox() const { return article_; }
  QLineEdit* nameBox() const { return name_; }
  QLineEdit* quantityBox() const { return quantity_; }
  QLineEdit* costBox() const { return cost_; }
  QComboBox* colourBox() const { return colour_; }
  QComboBox* sizeBox() const { return size_; }
  QComboBox* categoryBox() const { return category_; }
  QToolBar* lineToolBar() const { return lineBar_; }

 signals:
  // What the operator typed or chose in a box changed the document (the line chosen, too: another
  // item's barcode lets it go); the fields are drawn already.
  void changed();

 private:
  void build();
  void say(int field, const QString& message, StockSay how);

  StockLineTyping& typing_;
  ui::LineBoxes* boxes_ = nullptr;

  QLineEdit* barcode_ = nullptr;
  QLineEdit* article_ = nullptr;
  QLineEdit* name_ = nullptr;
  QComboBox* category_ = nullptr;
  QComboBox* season_ = nullptr;
  QComboBox* variety_ = nullptr;
  QComboBox* colour_ = nullptr;
  QComboBox* size_ = nullptr;
  QLineEdit* remark_ = nullptr;
  QLineEdit* points_ = nullptr;
  QLineEdit* quantity_ = nullptr;
  QLineEdit* cost_ = nullptr;
  QComboBox* salePrice_ = nullptr;
  QPushButton* articleButton_ = nullptr;
  QPushButton* composeButton_ = nullptr;
  QPushButton* decodeButton_ = nullptr;
  QToolBar* lineBar_ = nullptr;
};

}  // namespace sk::stock
