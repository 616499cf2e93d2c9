// Templates: the built-in ones, the shop's own in BB/, and every kind of broken file.
#include <gtest/gtest.h>

#include <QDir>

#include "platform/report/ReportObject.h"
#include "platform/report/ReportTemplate.h"
#include "tests/report/ReportFixture.h"

using sk::report::ReportObject;
using sk::report::ReportTemplate;
using sk::test::TempProgramDir;

namespace {

// A small valid template; each broken case changes one thing in it.
QByteArray minimal(const QString& detailItem = QStringLiteral(R"({"text": "{MC}", "x": 0, "y": 0, "w": 40, "h": 5})"),
                   const QString& extra = {}) {
  // Splices %1 into the detail's item list and %2 just before "detail", so an extra section must
  // end with its own comma. Paper height 0 is the roll-paper case that the labels check refuses.
  return QStringLiteral(R"({"format": "storekeeper-report", "version": 1, "paper": {"width": 80, "height": 0},
      %2 "detail": {"height": 6, "items": [%1]}})")
      .arg(detailItem, extra)
      .toUtf8();
}

// The expected text is matched with contains(), so the error may carry more around it, such as an
// item path or a prefix.
struct BrokenCase {
  const char* what;
  QByteArray json;
  const char* expected;  // part of the error
};

// Each case changes one thing in minimal() by replace(). If a replace target stopped matching the
// literal exactly, the case would parse the valid template and its EXPECT_FALSE would fail.
TEST(ReportTemplate, EveryBrokenTemplateIsRefusedWithItsReason) {
  // 3 columns × 8 rows of 63.5 × 33.9 mm. On 150 × 297 paper the width does not fit (3 × 63.5 =
  // 190.5 > 150), though 8 × 33.9 = 271.2 does. On the 80-wide paper with height 0 the check
  // expects the missing-height message.
  const QString labels = QStringLiteral(R"("labels": {"columns": 3, "rows": 8, "width": 63.5, "height": 33.9},)");
  const BrokenCase cases[] = {
      {"not JSON (a file of another report engine)", QByteArray("GRF\x01\x02binary"), "不是本程序的报表模板"},
      {"JSON of something else", QByteArray(R"({"paper": {"width": 80}})"), "不是本程序的报表模板"},
      {"a later version", minimal().replace("\"version\": 1", "\"version\": 2"), "不支持模板版本 2"},
      {"no paper", minimal().replace(R"("paper": {"width": 80, "height": 0},)", ""), "缺少“paper”"},
      {"no detail", QByteArray(R"({"format": "storekeeper-report", "version": 1, "paper": {"width": 80}})"),
       "缺少“detail”"},
      {"a misspelt key", minimal(R"({"text": "x", "x": 0, "y": 0, "widht": 40, "h": 5})"),
       "detail.items[0]：未知的键“widht”"},
      {"an unknown item type", minimal(R"({"type": "circle", "x": 0, "y": 0})"), "类型“circle”未知"},
      {"a negative position", minimal(R"({"text": "x", "x": -1, "y": 0, "w": 40, "h": 5})"), "“x”不能为负数"},
      {"a number written as text", minimal(R"({"text": "x", "x": "3", "y": 0, "w": 40, "h": 5})"), "“x”应为数字"},
      {"a text without width", minimal(R"({"text": "x", "x": 0, "y": 0, "h": 5})"), "缺少“w”"},
      {"an unknown alignment", minimal(R"({"text": "x", "x": 0, "y": 0, "w": 9, "h": 5, "align": "middle"})"),
       "对齐方式“middle”未知"},
      {"a barcode bound to no field", minimal(R"({"type": "barcode", "x": 0, "y": 0, "w": 40, "h": 15})"),
       "条码项缺少“field”"},
      {"margins wider than the paper", minimal({}, R"("margins": {"left": 50, "right": 40},)"), "左右页边距超出纸张宽度"},
      {"labels on roll paper", minimal({}, labels), "标签纸需要纸张高度"},
      {"labels that do not fit the sheet",
       minimal({}, labels).replace(R"("width": 80, "height": 0)", R"("width": 150, "height": 297)"), "排不下"},
  };
  // The error is read after the failed parse, so parse must fill it whenever it returns no value.
  for (const BrokenCase& c : cases) {
    QString error;
    EXPECT_FALSE(ReportTemplate::parse(c.json, &error).has_value()) << c.what;
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected)))
        << c.what << ": " << error.toStdString() << " lacks " << c.expected;
  }
  // The untouched minimal() must parse, so each refusal above comes from its one change alone.
  QString error;
  EXPECT_TRUE(ReportTemplate::parse(minimal(), &error).has_value()) << error.toStdString();
}

// The boxes and placeholders these templates carry are what the fill handlers write; see
// ReportData's tests.
TEST(ReportTemplate, BuiltInTemplatesHoldWhatTheTillAndTheLabelsFill) {
  TempProgramDir dir;
  QString error;
  const auto receipt = ReportTemplate::load("BB/XSD.grf", &error);
  ASSERT_TRUE(receipt) << error.toStdString();
  EXPECT_TRUE(receipt->rollPaper());
  // QStringList equality is ordered, so this checks the boxes' order as well as their names.
  EXPECT_EQ(QStringList({"MemoBox2", "MemoBox5", "MemoBox4", "MemoBox10", "MemoBox11"}), receipt->boxNames());

  const auto labels = ReportTemplate::load("BB/TM.grf", &error);
  ASSERT_TRUE(labels) << error.toStdString();
  ASSERT_TRUE(labels->labels);
  EXPECT_EQ(24, labels->labels->perPage());
  QString texts;
  QStringList barcodes;
  // All detail texts are joined into one string so each placeholder can be looked for anywhere.
  // Barcode items add their bound field instead.
  for (const auto& item : labels->detail.items) {
    texts += item.text;
    if (item.kind == sk::report::ReportItem::Kind::Barcode) barcodes << item.field;
  }
  for (const char* field : {"{MC}", "{BJ}", "{DM}", "{DZ}"}) EXPECT_TRUE(texts.contains(QLatin1String(field))) << field;
  EXPECT_EQ(QStringList{"TM"}, barcodes);
}

// One ReportObject goes through no template, a failed load and a good load. The error left by each
// step is checked.
TEST(ReportTemplate, MissingTemplateIsReportedByLoadAndByEveryPrint) {
  TempProgramDir dir;
  ReportObject report;
  // print() without any loaded template still returns a result, with the error in it.
  EXPECT_EQ("没有载入报表模板。", report.print(sk::report::PrintMode::Direct).error);

  EXPECT_FALSE(report.loadTemplate("BB/NONE.grf"));
  EXPECT_TRUE(report.errorText().startsWith("找不到报表模板")) << report.errorText().toStdString();
  // The message names the full path in native separators, under the program folder.
  EXPECT_TRUE(report.errorText().contains(QDir::toNativeSeparators(dir.file("BB/NONE.grf"))));
  // A write after a failed load reports that load's error and creates no file.
  const auto result = report.writePdf(dir.file("out.pdf"));
  EXPECT_TRUE(result.failed());
  EXPECT_EQ(report.errorText(), result.error);
  EXPECT_FALSE(QFile::exists(dir.file("out.pdf")));

  // A good load afterwards clears the error.
  EXPECT_TRUE(report.loadTemplate("BB/XSD.grf"));
  // The same output path now gets a file, so the earlier failure leaves nothing that blocks it.
  EXPECT_TRUE(report.writePdf(dir.file("out.pdf")).ok());
}

// The same object reloads the same name after the file appears. loadTemplate therefore looks on
// disk on every call.
TEST(ReportTemplate, TheShopsOwnTemplateWinsOverTheBuiltInOne) {
  TempProgramDir dir;
  ReportObject report;
  ASSERT_TRUE(report.loadTemplate("BB/XSD.grf"));
  ASSERT_TRUE(report.writePdf(dir.file("built-in.pdf")).ok());
  EXPECT_TRUE(sk::test::pdfText(dir.file("built-in.pdf")).contains("销售小票"));

  ASSERT_TRUE(QDir(dir.path()).mkpath("BB"));
  // The extra argument is a header section, spliced in before "detail" with its trailing comma.
  ASSERT_TRUE(sk::test::writeFile(
      dir.file("BB/XSD.grf"),
      minimal(R"({"text": "{MC}", "x": 0, "y": 0, "w": 40, "h": 5})",
              R"("header": {"height": 8, "items": [{"text": "东门店小票", "x": 0, "y": 0, "w": 60, "h": 8}]},)")));
  ASSERT_TRUE(report.loadTemplate("BB/XSD.grf")) << report.errorText().toStdString();
  ASSERT_TRUE(report.writePdf(dir.file("own.pdf")).ok());
  const QString text = sk::test::pdfText(dir.file("own.pdf"));
  EXPECT_TRUE(text.contains("东门店小票")) << text.toStdString();
  EXPECT_FALSE(text.contains("销售小票"));

  // A broken own file is not passed over silently: the shop learns which file and what to do.
  ASSERT_TRUE(sk::test::writeFile(dir.file("BB/XSD.grf"), "{ not json"));
  // A broken file in BB/ makes the load fail; it does not fall back to the built-in template.
  EXPECT_FALSE(report.loadTemplate("BB/XSD.grf"));
  EXPECT_TRUE(report.errorText().contains(QDir::toNativeSeparators(dir.file("BB/XSD.grf"))));
  EXPECT_TRUE(report.errorText().endsWith("删除或改名这个文件后，将使用程序内置的模板。")) << report.errorText().toStdString();
}

}  // namespace
