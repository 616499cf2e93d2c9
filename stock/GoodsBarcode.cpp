/*
 * Builds and reads the 13-digit goods barcode from fixed code tables. Each table is built once, on
 * first use, and returned by reference; codes() numbers its texts consecutively from a starting
 * code. ComposeGoodsBarcode pads the size and price fields and appends the EAN-13 check digit
 * through Ean13CheckDigit. NextArticleNumber derives the next serial from SPSJ and the unsaved
 * goods, and the *FromBarcode functions map positions back through the same tables.
 */
#include "stock/GoodsBarcode.h"

#include "frame/App.h"
#include "lists/PrefixMatch.h"
#include "platform/text/TypedValues.h"

#include <cmath>

namespace sk::stock {

const char* const kBodyLengthError = "条码数据符必须为12位数字。";
const char* const kBodyDigitsError = "条码数据符必须为全数字。";
const char* const kPriceTooHighError = "进价必须低于950元才能编入条码！请纠正！";
const char* const kArticleNumberError = "货号必须是6位数字才能编入条码！请纠正！";
const char* const kPriceCodeError = "条码第10到12位（进价加50）不能小于050，读不出进价！请纠正！";
const char* const kSerialsUsedUpError = "这个季节和品种今年的货号已经编到999，不能再自动编号！请手工输入货号。";

namespace {

QList<GoodsCode> codes(std::initializer_list<const char*> texts, int firstCode) {
  QList<GoodsCode> out;
  int code = firstCode;
  for (const char* t : texts) out.append({QString::fromUtf8(t), code++});
  return out;
}

// Only a single-character numeric code is looked up, so a position that is empty or missing (a
// short barcode) yields an empty name.
QString nameOf(const QList<GoodsCode>& table, const QString& codeText) {
  bool ok = false;
  const int code = codeText.toInt(&ok);
  if (!ok || codeText.size() != 1) return {};
  for (const GoodsCode& c : table)
    if (c.code == code) return c.text;
  return {};
}

void setError(QString* error, const char* text) {
  if (error) *error = QString::fromUtf8(text);
}

}  // namespace

const QList<GoodsCode>& SeasonCodes() {
  static const QList<GoodsCode> table = codes({"春", "夏", "秋", "冬"}, 1);
  return table;
}

const QList<GoodsCode>& VarietyCodes() {
  static const QList<GoodsCode> table = codes({"男衣", "男裤", "女衣", "女裤", "女裙", "其他"}, 1);
  return table;
}

const QList<GoodsCode>& ColourCodes() {
  static const QList<GoodsCode> table = [] {
    QList<GoodsCode> t = codes({"黑色", "灰色", "白色", "蓝色", "红色", "黄色", "紫色", "条纹", "杂色"}, 1);
    t.append({QStringLiteral("其他"), 0});
    return t;
  }();
  return table;
}

const QList<GoodsCode>& SizeCodes() {
  static const QList<GoodsCode> table = [] {
    QList<GoodsCode> t;
    // Sizes 24 to 38 fill indexes 0 to 14, so XS … FR sit at indexes 15 to 22; SizeFromBarcode
    // relies on this.
    for (int n = 24; n <= 38; ++n) t.append({QString::number(n), n});
    t.append(codes({"XS", "S", "M", "L", "XL", "XXL", "XXXL", "FR"}, 1));
    return t;
  }();
  return table;
}

bool IsAllDigits(const QString& text) {
  for (QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

int Ean13CheckDigit(const QString& body, QString* checkDigitError) {
  if (checkDigitError) checkDigitError->clear();
  if (body.size() != 12) {
    setError(checkDigitError, kBodyLengthError);
    return -1;
  }
  if (!IsAllDigits(body)) {
    setError(checkDigitError, kBodyDigitsError);
    return -1;
  }
  return values::Ean13CheckDigit(body);
}

QString ComposeGoodsBarcode(const QString& articleNumber, const QString& colourCode, const QString& sizeCode,
                            const QString& purchasePrice, QString* checkDigitError) {
  if (checkDigitError) checkDigitError->clear();
  // A one-digit size code gets a leading zero: "7" becomes "07".
  const QString sizePart = (QStringLiteral("00") + sizeCode).right(2);
  const double whole = std::trunc(values::ParseTypedNumber(purchasePrice).value_or(0));
  // Three digits hold 0 … 999: a price of 950 or more would lose its leading digit and a
  // price below -50 has no digits at all.
  if (whole + 50 >= 1000) {
    setError(checkDigitError, kPriceTooHighError);
    return {};
  }
  if (whole + 50 < 0) {
    setError(checkDigitError, kBodyDigitsError);
    return {};
  }
  // Example: a price of 120.7 truncates to 120, and adding 50 gives "170"; a price of -50 gives
  // "000".
  const QString pricePart = (QStringLiteral("000") + QString::number(qint64(whole) + 50)).right(3);
  const QString body = articleNumber + colourCode + sizePart + pricePart;
  // The body has 12 digits only when the article number has six characters and the colour code
  // one; any other length reports the length error.
  const int digit = Ean13CheckDigit(body, checkDigitError);
  if (digit < 0) return {};
  return body + QString::number(digit);
}

QString NextArticleNumber(const QString& seasonCode, const QString& varietyCode, QString* error, const QDate& today,
                          const QList<UnsavedGoods>& unsaved) {
  if (error) error->clear();
  const QString prefix = QString::number(today.year() % 10) + seasonCode + varietyCode;
  QVariantList args;
  const QString begins = lists::beginsWithCondition(QStringLiteral("TM"), lists::ColumnKind::BinaryText, prefix, args);
  long long largest = 0;
  if (!begins.isEmpty()) {
    bool ok = false;
    // This is the largest HH among goods whose barcode begins with the prefix; a null or
    // non-numeric result counts as 0.
    largest = app().DbConnection.query("select max(HH) from SPSJ where " + begins, args).scalar().toString().trimmed().toLongLong(&ok);
    if (!ok) largest = 0;
  }
  for (const UnsavedGoods& g : unsaved) {
    if (!g.barcode.startsWith(prefix)) continue;
    bool ok = false;
    const long long n = g.articleNumber.trimmed().toLongLong(&ok);
    if (ok && n > largest) largest = n;
  }
  // Example: a largest number of 512041 gives serial "042". A largest number of 512999 gives
  // 513000, whose last three digits "000" mean the serials are used up. No match at all gives
  // "001".
  const QString serial = (QStringLiteral("000") + QString::number(largest + 1)).right(3);
  if (serial == QStringLiteral("000")) {
    setError(error, kSerialsUsedUpError);
    return {};
  }
  return prefix + serial;
}

QString SeasonFromBarcode(const QString& barcode) { return nameOf(SeasonCodes(), barcode.mid(1, 1)); }
QString VarietyFromBarcode(const QString& barcode) { return nameOf(VarietyCodes(), barcode.mid(2, 1)); }
QString ColourFromBarcode(const QString& barcode) { return nameOf(ColourCodes(), barcode.mid(6, 1)); }

QString SizeFromBarcode(const QString& barcode) {
  const QString code = barcode.mid(7, 2);
  static const QStringList named = {"01", "02", "03", "04", "05", "06", "07", "08"};
  const qsizetype i = named.indexOf(code);
  if (i < 0) return code;
  // "03" is at index 2 of named, so it reads SizeCodes()[17], which is M.
  return SizeCodes()[15 + int(i)].text;
}

QString PurchasePriceFromBarcode(const QString& barcode) {
  bool ok = false;
  const int n = barcode.mid(9, 3).toInt(&ok);
  // A non-numeric price field counts as 0, which gives "-50".
  return QString::number((ok ? n : 0) - 50);
}

}  // namespace sk::stock
