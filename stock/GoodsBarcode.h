#pragma once
// The goods barcode (SPSJ.TM) and the article number (SPSJ.HH), its first six characters.
//
//   positions 1-6    article number: year digit, season code, variety code, serial 001-999
//   position  7      colour code
//   positions 8-9    size code (01 XS … 08 FR; 24 … 38 stand as themselves)
//   positions 10-12  whole part of the purchase price plus 50, three digits
//   position  13     EAN-13 check digit
//
// Prices of 950 and more and serials past 999 do not fit; they are refused with a message
// instead of wrapping into another article's code.
#include <QDate>
#include <QList>
#include <QString>

namespace sk::stock {

// One entry of a code table: the text stored in SPSJ (JJ, PZ, YS, CM) and its code.
struct GoodsCode {
  QString text;
  int code;
};

// In the order the editors list them.
const QList<GoodsCode>& SeasonCodes();   // 春 1 … 冬 4
const QList<GoodsCode>& VarietyCodes();  // 男衣 1 … 其他 6
const QList<GoodsCode>& ColourCodes();   // 黑色 1 … 杂色 9, 其他 0
const QList<GoodsCode>& SizeCodes();     // 24 … 38 (codes 24-38), then XS … FR (codes 1-8)

// The texts of the two check-digit failures.
extern const char* const kBodyLengthError;  // 条码数据符必须为12位数字。
extern const char* const kBodyDigitsError;  // 条码数据符必须为全数字。
extern const char* const kPriceTooHighError;
extern const char* const kArticleNumberError;  // 码 with an article number of other than six digits
extern const char* const kPriceCodeError;      // 详 of a barcode whose price code is below 050
extern const char* const kSerialsUsedUpError;

// True when every character is 0-9 (also for an empty text).
bool IsAllDigits(const QString& text);

// The check digit of a 12-digit body, or -1 with the reason in checkDigitError.
int Ean13CheckDigit(const QString& body, QString* checkDigitError = nullptr);

// Article number as typed, colour code, size code of one or two digits, purchase price as
// typed (a text that is no number counts as 0, the fraction is dropped). Empty when no
// barcode can be made; the reason is then in checkDigitError.
QString ComposeGoodsBarcode(const QString& articleNumber, const QString& colourCode, const QString& sizeCode,
                            const QString& purchasePrice, QString* checkDigitError = nullptr);

// The next article number for a season and a variety in today's year: the year's last
// digit, the two codes, and one above the largest article number of the goods whose barcode
// begins with those three digits. Empty with a reason when the serials 001-999 are used up.
// unsaved: goods not written yet (barcode, article number), counted as if they were in SPSJ.
struct UnsavedGoods {
  QString barcode;
  QString articleNumber;
};
QString NextArticleNumber(const QString& seasonCode, const QString& varietyCode, QString* error = nullptr,
                          const QDate& today = QDate::currentDate(), const QList<UnsavedGoods>& unsaved = {});

// Decoding: the names for the codes at positions 2, 3 and 7 (empty for an unknown code);
// the size name for 01-08 at positions 8-9, other digits as they stand; the purchase price
// as text (positions 10-12 minus 50).
QString SeasonFromBarcode(const QString& barcode);
QString VarietyFromBarcode(const QString& barcode);
QString ColourFromBarcode(const QString& barcode);
QString SizeFromBarcode(const QString& barcode);
QString PurchasePriceFromBarcode(const QString& barcode);

}  // namespace sk::stock
