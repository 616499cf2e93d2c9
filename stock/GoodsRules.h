#pragma once
// What a goods item must be before the goods editor or the stock document writes it: a name, an
// article number, prices, points and discount that are numbers in their range, and for a new
// item a barcode of 13 digits (a check digit that does not match is kept only when the operator
// says so). The boxes stop at their columns' lengths. A refusal is shown at its box.
#include "platform/text/NumberText.h"
#include "platform/text/TypedValues.h"

#include <QString>
#include <optional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace sk::stock {

// Column lengths of SPSJ.
inline constexpr int GoodsBarcodeLength = 13;
inline constexpr int GoodsArticleNumberLength = 6;
inline constexpr int GoodsNameLength = 50;

// A price of a goods item: 0 to 999999.
const values::NumberRule& GoodsPriceRule();
// 进价 as the goods boxes take it: a price, to the fen (at most two decimals).
const values::NumberRule& GoodsMoneyRule();
// 售价 as the goods boxes take it: whole yuan, as the till sells at it.
const values::NumberRule& GoodsSalePriceRule();
// 积分 per piece: 0 to 999999.
const values::NumberRule& GoodsPointsRule();
// 折扣: 0 to 1, at most two places.
const values::NumberRule& GoodsDiscountRule();
// Stock quantities keep three decimals: a stock document line takes no more, and every stock
// summed from the lines is rounded to them, so no binary tail of the adding stands.
inline constexpr int StockQuantityDecimals = values::QuantityDecimals;
// v to the stock's decimals, half away from zero; never "-0".
double RoundStockQuantity(double v);
// 数量 of a stock document line: not 0 (negative where the document takes stock out), at most
// 99999 pieces either way, at most three decimals.
const values::NumberRule& StockQuantityRule();

// The refusal of a barcode SPSJ does not have ("条码必须是已有的商品条码，没有“…”这个商品条码");
// empty when it has it.
QString CheckGoodsBarcodeExists(const QString& field, const QString& barcode);

// The goods boxes of a window. discount is null where the window has none (the stock document).
struct GoodsBoxes {
  QLineEdit* barcode = nullptr;
  QLineEdit* articleNumber = nullptr;
  QLineEdit* name = nullptr;
  QComboBox* salePrice = nullptr;
  QLineEdit* costPrice = nullptr;
  QLineEdit* discount = nullptr;
  QLineEdit* points = nullptr;
};

// Every text box stops at its column's length.
void LimitGoodsBoxes(const GoodsBoxes& boxes);

// The numbers of the boxes once they pass.
struct GoodsNumbers {
  double salePrice = 0, costPrice = 0, discount = 1, points = 0;
};

// A box of a goods item, to say a refusal at.
enum class GoodsBox { Barcode, ArticleNumber, Name, SalePrice, CostPrice, Discount, Points, Season, Variety, Colour, Size };
struct GoodsRefusal {
  GoodsBox box;
  QString message;
};

// The texts of the goods boxes. discount: none where the window has no such box.
struct GoodsTexts {
  QString barcode, articleNumber, name, salePrice, costPrice, points;
  std::optional<QString> discount;
};
// The texts checked in the form's order: their numbers, or the first that breaks its rule.
// newItem: the barcode is a new goods item's, so 13 digits.
struct GoodsTextsCheck {
  GoodsNumbers numbers;
  std::optional<GoodsRefusal> refusal;
};
GoodsTextsCheck CheckGoodsTexts(const GoodsTexts& texts, bool newItem);

// Checks the boxes in the form's order; the first that breaks its rule is refused at its box
// and nothing is returned. newItem: the barcode is a new goods item's, so 13 digits.
std::optional<GoodsNumbers> GoodsBoxesPass(const GoodsBoxes& boxes, bool newItem);

// A new item's barcode of 13 digits whose last is not its check digit: asks whether to keep it
// (No by default); not kept, the focus goes back to the barcode box. True for any other barcode.
bool BarcodeCheckDigitAccepted(QWidget* window, QLineEdit* barcodeBox);
// The same for the barcode the box shows for a document.
bool BarcodeCheckDigitAccepted(QWidget* window, QLineEdit* barcodeBox, const QString& barcode);

}  // namespace sk::stock
