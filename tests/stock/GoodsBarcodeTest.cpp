// The goods barcode: composing, the check digit, decoding, and the next article number.
#include "StockFixture.h"
#include "stock/GoodsBarcode.h"

namespace sk::test {
namespace {

using namespace sk::stock;

struct ComposeCase {
  const char* article;
  const char* colour;
  const char* size;
  const char* price;
  const char* barcode;  // empty: refused with error
  const char* error;
};

TEST(GoodsBarcode, ComposeTable) {
  const QString length = QString::fromUtf8(kBodyLengthError);
  const QString digits = QString::fromUtf8(kBodyDigitsError);
  const QString tooHigh = QString::fromUtf8(kPriceTooHighError);
  const ComposeCase cases[] = {
      // The two worked examples.
      {"601001", "1", "03", "35", "6010011030853", ""},
      {"635001", "5", "05", "120.6", "6350015051707", ""},
      // The fraction is dropped; a one-digit size code is padded.
      {"601001", "1", "3", "35.8", "6010011030853", ""},
      // A price that is no number counts as 0: price part 050.
      {"601001", "1", "03", "abc", "6010011030501", ""},
      {"601001", "1", "03", "", "6010011030501", ""},
      // A small negative price still has three digits (-5 + 50 = 045) …
      {"601001", "1", "03", "-5", "6010011030457", ""},
      // … one below -50 has none.
      {"601001", "1", "03", "-60", "", "digits"},
      // 949 is the highest price three digits hold; 950 and beyond are refused, not wrapped.
      {"601001", "1", "03", "949", "6010011039993", ""},
      {"601001", "1", "03", "950", "", "high"},
      {"601001", "1", "03", "1234", "", "high"},
      // An article number of other than six digits.
      {"60100", "1", "03", "35", "", "length"},
      {"60100A", "1", "03", "35", "", "digits"},
      {"601001", "1", "103", "35", "6010011030853", ""},  // the last two of the size code
  };
  for (const ComposeCase& c : cases) {
    QString error = QStringLiteral("stale");
    const QString got = ComposeGoodsBarcode(c.article, c.colour, c.size, QString::fromUtf8(c.price), &error);
    const std::string what = std::string(c.article) + "/" + c.colour + "/" + c.size + "/" + c.price;
    EXPECT_EQ(got, QString::fromUtf8(c.barcode)) << what;
    const std::string e = c.error;
    const QString expected = e == "length" ? length : e == "digits" ? digits : e == "high" ? tooHigh : QString();
    EXPECT_EQ(error, expected) << what;
  }
}

TEST(GoodsBarcode, CheckDigitAndItsMessages) {
  QString error;
  EXPECT_EQ(Ean13CheckDigit("601001103085", &error), 3);
  EXPECT_TRUE(error.isEmpty());
  EXPECT_EQ(Ean13CheckDigit("400638133393", &error), 1);  // a published EAN-13: 4006381333931
  EXPECT_EQ(Ean13CheckDigit("000000000000", &error), 0);
  EXPECT_EQ(Ean13CheckDigit("60100110308", &error), -1);
  EXPECT_EQ(error, "条码数据符必须为12位数字。");
  EXPECT_EQ(Ean13CheckDigit("6010011030853", &error), -1);
  EXPECT_EQ(error, "条码数据符必须为12位数字。");
  EXPECT_EQ(Ean13CheckDigit("60100110308A", &error), -1);
  EXPECT_EQ(error, "条码数据符必须为全数字。");
  EXPECT_EQ(Ean13CheckDigit("６０１００１１０３０８５", &error), -1);  // full-width digits are no digits
  EXPECT_EQ(error, "条码数据符必须为全数字。");
  EXPECT_TRUE(IsAllDigits(""));
  EXPECT_FALSE(IsAllDigits(" 1"));
}

TEST(GoodsBarcode, DecodingGivesBackWhatWasComposed) {
  struct Case {
    const char* barcode;
    const char* season;
    const char* variety;
    const char* colour;
    const char* size;
    const char* price;
  } cases[] = {
      {"6350015051707", "秋", "女裙", "红色", "XL", "120"},
      // Season digit 0 is no season.
      {"6010011030853", "", "男衣", "黑色", "M", "35"},
      {"6416000271458", "冬", "男衣", "其他", "27", "95"},
      {"6216009089999", "夏", "男衣", "杂色", "FR", "949"},
      // Unknown codes: a season 5 gives nothing, a size 09 stands as it is.
      {"6516009090507", "", "男衣", "杂色", "09", "0"},
      // Too short to hold a price: no number, -50.
      {"63", "秋", "", "", "", "-50"},
  };
  for (const Case& c : cases) {
    const QString b = QString::fromUtf8(c.barcode);
    EXPECT_EQ(SeasonFromBarcode(b), QString::fromUtf8(c.season)) << c.barcode;
    EXPECT_EQ(VarietyFromBarcode(b), QString::fromUtf8(c.variety)) << c.barcode;
    EXPECT_EQ(ColourFromBarcode(b), QString::fromUtf8(c.colour)) << c.barcode;
    EXPECT_EQ(SizeFromBarcode(b), QString::fromUtf8(c.size)) << c.barcode;
    EXPECT_EQ(PurchasePriceFromBarcode(b), QString::fromUtf8(c.price)) << c.barcode;
  }
}

using NextArticleNumberTest = StockFixture;

TEST_F(NextArticleNumberTest, OneAboveTheLargestOfThePrefix) {
  const QDate in2026(2026, 5, 1);
  QString error;
  // Nothing yet: serial 001; the year digit, the season and the variety lead.
  EXPECT_EQ(NextArticleNumber("3", "2", &error, in2026), "632001");
  addGoods("6320011030853", "甲");
  addGoods("6320071030853", "乙");
  addGoods("6330501030853", "别的品种");
  EXPECT_EQ(NextArticleNumber("3", "2", &error, in2026), "632008");
  // A goods item whose barcode has the prefix counts with its article number as typed.
  exec("insert into SPSJ (TM, HH, MC) values ('6320991030853', '632040', '手输')");
  EXPECT_EQ(NextArticleNumber("3", "2", &error, in2026), "632041");
  // Ten years on, the same digit: one sequence.
  EXPECT_EQ(NextArticleNumber("3", "2", &error, QDate(2016, 1, 1)), "632041");
  EXPECT_EQ(NextArticleNumber("3", "2", &error, QDate(2030, 1, 1)), "032001");
  EXPECT_TRUE(error.isEmpty());
}

TEST_F(NextArticleNumberTest, SerialsPastNineHundredNinetyNineAreRefused) {
  const QDate in2026(2026, 5, 1);
  exec("insert into SPSJ (TM, HH, MC) values ('6119991030853', '611999', '最后一个')");
  QString error;
  EXPECT_EQ(NextArticleNumber("1", "1", &error, in2026), "");
  EXPECT_EQ(error, QString::fromUtf8(kSerialsUsedUpError));
  // An article number that is no number counts as 0.
  exec("insert into SPSJ (TM, HH, MC) values ('6129991030853', 'ABCDEF', '怪货号')");
  EXPECT_EQ(NextArticleNumber("1", "2", &error, in2026), "612001");
  EXPECT_TRUE(error.isEmpty());
}

}  // namespace
}  // namespace sk::test
