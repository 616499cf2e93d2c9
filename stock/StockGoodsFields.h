#pragma once
// 分组框2 "商品信息：" of the stock document: the fields that describe one goods item and one
// line (quantity and prices), the 算, 码 and 详 buttons, and the line toolbar 工具条2. For a
// barcode that no goods item has, the fields compose the article number and the barcode from
// season, variety, colour, size and purchase price while auto-composing is on
// (StockLineAutoCompose); a barcode whose goods are found loads them and stops it. The fields
// are the form a line is entered in: a line command reads them as it runs, checked and typed.
#include <QGroupBox>
#include <QString>

#include "stock/GoodsRules.h"
#include "stock/StockDocumentDraft.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolBar;

namespace sk::stock {

// The proposed sale price for a purchase price, in whole yuan: the whole part of twice the price
// with its last digit made 9 (40 gives 89, 33.3 gives 69, 0 gives 9); nothing for a text that
// is no purchase price.
std::optional<QString> SuggestSalePrice(const QString& purchasePrice);

// A line as the fields describe it.
struct StockLineEntry {
  StockGoods goods;
  double quantity = 0;
};

class StockGoodsFields : public QGroupBox {
  Q_OBJECT
 public:
  // draft: where the goods of a barcode and the unsaved article numbers are looked up.
  StockGoodsFields(const StockDocumentDraft* draft, QWidget* parent);

  bool StockLineAutoCompose() const { return autoCompose_; }
  void setStockLineAutoCompose(bool on) { autoCompose_ = on; }

  void LoadStockLineGoods();
  void ComposeStockLineArticleNumber();
  // pressed: 码 was pressed, so a box refused takes the focus; composing as the fields change
  // only shows the balloon.
  void ComposeStockLineBarcode(bool pressed = true);
  // 详: the article number, season, variety, colour, size and purchase price the barcode holds;
  // the barcode stays as it is.
  void DecomposeStockLineBarcode();

  // A line into the fields: its barcode, quantity and prices, and the rest of its goods.
  void showLine(const StockDocumentLine& line);
  // No line: every field empty, the lists with nothing chosen (composing nothing meanwhile).
  void showNoLine();
  // What the first line of a new document starts with: 春, 男裤, 黑色, 27, the first category,
  // 进价 40, 售价 and 积分 89, 数量 1; barcode, article number, name and remark empty.
  void showStartValues();
  // An empty article number takes the barcode's first six characters.
  void fillArticleNumber();

  // The line the fields describe, checked: the goods boxes (newItem: the barcode is a new
  // item's), then the quantity; the first refusal is shown at its box and nothing returned.
  std::optional<StockLineEntry> entry(bool newItem) const;
  // Only the line's own values (prices and quantity), for a line whose goods are unknown.
  std::optional<StockLineEntry> lineValues() const;
  GoodsBoxes goodsBoxes() const;
  // True when the fields show the goods of this barcode as read from it (not another item's).
  bool describes(const QString& barcode) const { return !barcode.isEmpty() && described_ == barcode; }
  // The goods of barcode were just written from the fields: they describe them.
  void setDescribes(const QString& barcode) { described_ = barcode; }
  // Red for a barcode no goods item has, black for a known one.
  bool barcodeKnown() const { return known_; }
  void setBarcodeKnown(bool known);

  // The boxes of the barcode and article number and their buttons (off while an existing
  // document is edited: its barcodes are not retyped).
  void setCodeFieldsEnabled(bool on);
  // The line toolbar 工具条2, placed beside the quantity.
  void placeLineToolBar(QToolBar* bar);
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
  void build();
  // A new item's lists must have a choice (the categories only where there are any); the first
  // without one is refused at its box.
  bool choicesMade() const;
  void showGoods(const StockGoods& goods);
  void purchasePriceChanged();
  void suggestSalePrice();

  const StockDocumentDraft* draft_;
  bool autoCompose_ = false;
  // What composing had worked out before the purchase price now being typed: a price that is
  // none puts it back, so nothing stays worked out from what it passed on the way.
  struct Worked {
    QString barcode, salePrice, points;
  };
  std::optional<Worked> beforeCostTyped_;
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
