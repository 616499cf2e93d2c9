#pragma once
// The 算, 码 and 详 steps on the texts of a goods item's boxes, without widgets: the goods
// editor and the stock document's fields both run them, each saying a refusal at its own box.
#include "stock/GoodsBarcode.h"
#include "stock/GoodsRules.h"

#include <QList>
#include <QString>
#include <optional>

namespace sk::stock {

// The texts chosen in the season, variety, colour and size lists.
struct GoodsCodeTexts {
  QString season, variety, colour, size;
};

// The code of an item of a code table, as decimal text; empty for a text the table lacks.
QString GoodsCodeOf(const QList<GoodsCode>& table, const QString& text);

// A step's text, or why there is none and at which box to say it.
struct GoodsCodeStep {
  QString text;
  std::optional<GoodsRefusal> refusal;
};

// 算: the next article number for the season and variety chosen. Refused at the season or
// variety box when it holds a text without a code, at the article number box when the serials
// are used up.
GoodsCodeStep ProposeArticleNumber(const GoodsCodeTexts& codes, const QList<UnsavedGoods>& unsaved = {});
// 码: the barcode of the article number, the colour and size chosen and the purchase price.
// Refused at the box of what cannot go into a barcode (an article number of other than six
// digits, a purchase price that is no price to the fen or whose code would not fit, no colour or
// size with a code), else at the barcode box when no barcode results.
GoodsCodeStep ComposeBarcode(const GoodsCodeTexts& codes, const QString& articleNumber, const QString& costPrice);

// 详: what a barcode holds. Refused (nothing read) for a barcode of other than 13 digits or
// whose price code is below 050; otherwise the parts it names, empty where a digit names no
// item, with what could not be read.
struct DecodedGoodsBarcode {
  std::optional<GoodsRefusal> refusal;
  GoodsCodeTexts codes;
  QString unread;
  QString costPrice;
};
DecodedGoodsBarcode DecodeGoodsBarcode(const QString& barcode);

}  // namespace sk::stock
