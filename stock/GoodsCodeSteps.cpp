/*
 * Turns the texts of the code boxes, the article number and the cost price into an article number,
 * a barcode or decoded names, without touching any widget. Each step returns either its text or a
 * GoodsRefusal that names the box to blame and the message. Checks run in a fixed order, and the
 * first failure stops the step. GoodsCodeOf maps a text back to its code, and decoding keeps only
 * the names that map back this way.
 */
#include "stock/GoodsCodeSteps.h"

#include "platform/text/TypedValues.h"

#include <QStringList>
#include <cmath>

namespace sk::stock {

namespace {

// A list's text without a code (nothing chosen, or a stored text of an older list): the
// refusal; nothing when it has one.
std::optional<GoodsRefusal> missingCode(GoodsBox box, const QList<GoodsCode>& table, const QString& text,
                                        const char* field) {
  if (!GoodsCodeOf(table, text).isEmpty()) return std::nullopt;
  const QString name = QString::fromUtf8(field);
  // An empty text takes its message from CheckText; a text missing from the table gets the
  // choose-from-list message.
  if (text.isEmpty()) return GoodsRefusal{box, values::CheckText(name, {}, 0, true)};
  return GoodsRefusal{box, name + QStringLiteral("必须从列表中选：“") + text + QStringLiteral("”没有条码代码")};
}

GoodsCodeStep refused(const GoodsRefusal& why) { return {QString(), why}; }

}  // namespace

QString GoodsCodeOf(const QList<GoodsCode>& table, const QString& text) {
  if (text.isEmpty()) return {};
  // The text must match exactly; the code comes back as decimal text, so 其他 in ColourCodes gives
  // "0".
  for (const GoodsCode& c : table)
    if (c.text == text) return QString::number(c.code);
  return {};
}

GoodsCodeStep ProposeArticleNumber(const GoodsCodeTexts& codes, const QList<UnsavedGoods>& unsaved) {
  // Season is checked before variety, so when both lack a code the refusal names the season box.
  if (auto why = missingCode(GoodsBox::Season, SeasonCodes(), codes.season, "季节")) return refused(*why);
  if (auto why = missingCode(GoodsBox::Variety, VarietyCodes(), codes.variety, "品种")) return refused(*why);
  QString error;
  const QString number = NextArticleNumber(GoodsCodeOf(SeasonCodes(), codes.season),
                                           GoodsCodeOf(VarietyCodes(), codes.variety), &error,
                                           QDate::currentDate(), unsaved);
  if (number.isEmpty()) return refused({GoodsBox::ArticleNumber, error});
  return {number, std::nullopt};
}

GoodsCodeStep ComposeBarcode(const GoodsCodeTexts& codes, const QString& article, const QString& costPrice) {
  // The order decides the box that is blamed: article number, cost price, price bound, colour,
  // then size.
  if (article.size() != 6 || !IsAllDigits(article))
    return refused({GoodsBox::ArticleNumber, QString::fromUtf8(kArticleNumberError)});
  const values::NumberCheck cost = values::CheckNumber(QStringLiteral("进价"), costPrice, GoodsMoneyRule());
  if (!cost.ok) return refused({GoodsBox::CostPrice, cost.message});
  // The price bound is tested here so that the refusal lands at the cost box rather than the
  // barcode box.
  if (std::trunc(cost.value) + 50 >= 1000) return refused({GoodsBox::CostPrice, QString::fromUtf8(kPriceTooHighError)});
  if (auto why = missingCode(GoodsBox::Colour, ColourCodes(), codes.colour, "颜色")) return refused(*why);
  if (auto why = missingCode(GoodsBox::Size, SizeCodes(), codes.size, "尺码")) return refused(*why);
  QString error;
  const QString code = ComposeGoodsBarcode(article, GoodsCodeOf(ColourCodes(), codes.colour),
                                           (QStringLiteral("0") + GoodsCodeOf(SizeCodes(), codes.size)).right(2),
                                           costPrice, &error);
  if (code.isEmpty()) return refused({GoodsBox::Barcode, error});
  return {code, std::nullopt};
}

DecodedGoodsBarcode DecodeGoodsBarcode(const QString& text) {
  DecodedGoodsBarcode out;
  const QString barcode = text.trimmed();
  const values::BarcodeCheck digits = values::CheckBarcode13(QStringLiteral("条码"), barcode);
  // Only the NotThirteenDigits problem stops decoding; any other problem CheckBarcode13 reports
  // lets decoding go on.
  if (digits.problem == values::BarcodeCheck::NotThirteenDigits) {
    out.refusal = GoodsRefusal{GoodsBox::Barcode, digits.message};
    return out;
  }
  // A price code below 050, such as 049, decodes to -1 and is refused.
  if (PurchasePriceFromBarcode(barcode).toInt() < 0) {
    out.refusal = GoodsRefusal{GoodsBox::Barcode, QString::fromUtf8(kPriceCodeError)};
    return out;
  }
  struct Part {
    QString* into;
    QString name;
    const char* field;
    const char* digits;  // where the code stands, and what it may be
    const char* codes;
    QString code;
  };
  const Part parts[] = {
      {&out.codes.season, SeasonFromBarcode(barcode), "季节", "第2位", "1到4", barcode.mid(1, 1)},
      {&out.codes.variety, VarietyFromBarcode(barcode), "品种", "第3位", "1到6", barcode.mid(2, 1)},
      {&out.codes.colour, ColourFromBarcode(barcode), "颜色", "第7位", "0到9", barcode.mid(6, 1)},
      {&out.codes.size, SizeFromBarcode(barcode), "尺码", "第8、9位", "01到08或24到38", barcode.mid(7, 2)}};
  const QList<GoodsCode>* tables[] = {&SeasonCodes(), &VarietyCodes(), &ColourCodes(), &SizeCodes()};
  QStringList unread;
  for (int i = 0; i < 4; ++i) {
    const Part& p = parts[i];
    // A name is kept only when it maps back to a code. A season digit 5 gives no name, and size
    // digits 40 come back as "40", which SizeCodes lacks; both go to unread.
    if (!GoodsCodeOf(*tables[i], p.name).isEmpty()) {
      *p.into = p.name;
      continue;
    }
    unread << QStringLiteral("条码") + QString::fromUtf8(p.digits) + QStringLiteral("“") + p.code +
                  QStringLiteral("”不是") + QString::fromUtf8(p.field) + QStringLiteral("代码（") +
                  QString::fromUtf8(p.codes) + QStringLiteral("），") + QString::fromUtf8(p.field) +
                  QStringLiteral("没有读出");
  }
  out.unread = unread.join(QStringLiteral("；"));
  out.costPrice = PurchasePriceFromBarcode(barcode);
  return out;
}

}  // namespace sk::stock
