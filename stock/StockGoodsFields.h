#pragma once
// 分组框2 "商品信息：" of the stock document: the fields that describe one goods item and one
// line (quantity and prices), the 算, 码 and 详 buttons, and the line toolbar 工具条2. For a
// barcode that no goods item has, the fields compose the article number and the barcode from
// season, variety, colour, size and purchase price while auto-composing is on
// (StockLineAutoCompose); a barcode whose goods are found loads them and stops it.
#include <QGroupBox>
#include <QString>
#include <functional>

#include "stock/GoodsRules.h"
#include "stock/StockDocumentDraft.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolBar;

namespace sk::stock {

// The proposed sale price for a purchase price: twice the price with its last digit made 9
// (40 gives 89, 33.3 gives 66.9; 0, an empty text or no number gives 9).
QString SuggestSalePrice(const QString& purchasePrice);

class StockGoodsFields : public QGroupBox {
  Q_OBJECT
 public:
  // draft: where the goods of a barcode and the unsaved article numbers are looked up;
  // lineCommand: the line toolbar's buttons by index (1 添加, 2 修改, 3 删除).
  StockGoodsFields(const StockDocumentDraft* draft, std::function<void(int)> lineCommand, QWidget* parent);

  bool StockLineAutoCompose() const { return autoCompose_; }
  void setStockLineAutoCompose(bool on) { autoCompose_ = on; }

  void LoadStockLineGoods();
  void ComposeStockLineArticleNumber();
  void ComposeStockLineBarcode();
  void DecomposeStockLineBarcode();

  // The goods as the fields describe them.
  StockGoods goods() const;
  StockLineValues lineValues() const;
  // The goods boxes checked (newItem: the barcode is a new item's); the first refusal is shown
  // at its box. Then the line's own values: prices and a quantity other than 0.
  bool goodsPass(bool newItem) const;
  bool lineValuesPass() const;
  GoodsBoxes goodsBoxes() const;
  // True when the fields show the goods of this barcode as read from it (not another item's).
  bool describes(const QString& barcode) const { return !barcode.isEmpty() && described_ == barcode; }
  // Red for a barcode no goods item has, black for a known one.
  bool barcodeKnown() const { return known_; }
  void setBarcodeKnown(bool known);

  // The boxes of the barcode and article number and their buttons (off while an existing
  // document is edited: its barcodes are not retyped).
  void setCodeFieldsEnabled(bool on);
  QLineEdit* barcodeBox() const { return barcode_; }
  QLineEdit* articleBox() const { return article_; }
  QLineEdit* nameBox() const { return name_; }
  QLineEdit* quantityBox() const { return quantity_; }
  QLineEdit* costBox() const { return cost_; }
  QComboBox* colourBox() const { return colour_; }
  QComboBox* sizeBox() const { return size_; }
  QComboBox* categoryBox() const { return category_; }
  QToolBar* lineToolBar() const { return lineBar_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build(std::function<void(int)> lineCommand);
  void purchasePriceChanged();

  const StockDocumentDraft* draft_;
  bool autoCompose_ = false;
  bool known_ = true;
  QString described_;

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
