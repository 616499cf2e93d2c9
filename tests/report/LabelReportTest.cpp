// Label sheets: barcodes a scanner reads, leading blank labels, sheets that run over, bad codes.
#include <gtest/gtest.h>

#include <QObject>

#include "platform/report/ReportObject.h"
#include "tests/report/ReportFixture.h"

using sk::report::ReportData;
using sk::report::ReportObject;
using sk::test::TempProgramDir;

namespace {

// Both codes carry a valid EAN-13 check digit. The fill picks each label's name and price by which
// of the two codes it holds.
const QString kShirt = QStringLiteral("6010011030853");
const QString kTrousers = QStringLiteral("6901234567892");

// The label run's way: n blank records, then the labels.
void fillLabels(ReportData& d, int blanks, const QStringList& barcodes) {
  // Each blank record is appended and posted with no fields. It takes up one label slot, so the
  // printed labels start further along the sheet.
  for (int i = 0; i < blanks; ++i) {
    d.append();
    d.post();
  }
  for (const QString& code : barcodes)
    sk::test::addRecord(d, {{"TM", code},
                            {"MC", code == kShirt ? "衬衫" : "长裤"},
                            {"BJ", code == kShirt ? "89" : "209"},
                            {"DM", "东门服饰"},
                            {"DZ", "地址:人民路18号"}});
}

// The template is loaded in the constructor, so each test starts from a loaded report writing into
// its own temporary directory.
struct LabelRun {
  TempProgramDir dir;
  QObject window;
  ReportObject report;

  LabelRun() { EXPECT_TRUE(report.loadTemplate("BB/TM.grf")) << report.errorText().toStdString(); }
  sk::report::ReportResult write(int blanks, const QStringList& barcodes, const QString& file = "labels.pdf") {
    // The lambda captures by value, so it owns its counts and codes after write returns. Each call
    // replaces the fill bound before.
    report.bindFill(&window, [=](ReportData& d) { fillLabels(d, blanks, barcodes); });
    return report.writePdf(dir.file(file));
  }
};

TEST(LabelReport, LeadingBlanksSkipLabelsAndEveryBarcodeScans) {
  LabelRun run;
  const auto result = run.write(3, {kShirt, kShirt, kTrousers, kTrousers});
  ASSERT_TRUE(result.ok()) << result.error.toStdString();
  EXPECT_EQ(1, sk::test::pdfInfo(run.dir.file("labels.pdf")).pages);

  // Each of the first nine labels cut out of the printed sheet, then read by a scanner.
  const int dpi = 300;
  const QImage sheet = sk::test::renderPage(run.dir.file("labels.pdf"), 1, dpi, run.dir.file("sheet"));
  ASSERT_FALSE(sheet.isNull());
  const auto* t = run.report.reportTemplate();
  // Millimetres convert to pixels at 300 dpi with rounding: 25.4 mm gives 300 px, and 10 mm gives
  // 118.1 + 0.5, which truncates to 118.
  const auto px = [&](double mm) { return int(mm * dpi / 25.4 + 0.5); };
  QStringList pictures;
  QList<int> ink;
  for (int slot = 0; slot < 9; ++slot) {
    // Each slot's area comes from the template's label layout, so the crops follow the template
    // rather than fixed numbers.
    const QPointF at = t->labels->origin(slot, t->margins);
    const QRect area(px(at.x()), px(at.y()), px(t->labels->size.width()), px(t->labels->size.height()));
    pictures << run.dir.file(QStringLiteral("label%1.png").arg(slot));
    ASSERT_TRUE(sheet.copy(area).save(pictures.last()));
    ink << sk::test::inkIn(sheet, area);
  }
  // Three blanks leave slots 0–2 empty, the four codes fill slots 3–6, and slots 7–8 stay empty.
  EXPECT_EQ(QStringList({"", "", "", kShirt, kShirt, kTrousers, kTrousers, "", ""}), sk::test::decodeBarcodes(pictures));
  // Blank labels must print no ink at all, not even an empty barcode frame.
  for (int slot : {0, 1, 2, 7, 8}) EXPECT_EQ(0, ink[slot]) << "label " << slot << " should stay empty";

  const QString text = sk::test::pdfText(run.dir.file("labels.pdf"));
  for (const char* shown : {"东门服饰", "衬衫", "￥89", "长裤", "￥209", "地址:人民路18号"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << " missing in:\n" << text.toStdString();
}

// Three blanks plus 22 labels make 25 records. With 24 slots on a sheet, only the last label, the
// trousers, lands on page 2.
TEST(LabelReport, ARunLongerThanASheetGoesOnTheNextSheet) {
  LabelRun run;
  // 3 blanks and 22 labels: 24 fit on the first sheet, the 25th starts the second.
  QStringList codes;
  for (int i = 0; i < 21; ++i) codes << kShirt;
  codes << kTrousers;
  ASSERT_TRUE(run.write(3, codes).ok());
  EXPECT_EQ(2, sk::test::pdfInfo(run.dir.file("labels.pdf")).pages);
  EXPECT_FALSE(sk::test::pdfText(run.dir.file("labels.pdf"), 1).contains("长裤"));
  EXPECT_TRUE(sk::test::pdfText(run.dir.file("labels.pdf"), 2).contains("长裤"));

  // Exactly one full sheet needs no second one.
  ASSERT_TRUE(run.write(0, codes.mid(0, 24) + QStringList(24 - codes.mid(0, 24).size(), kShirt), "full.pdf").ok());
  // Twenty-four labels with no blanks fill exactly one sheet.
  EXPECT_EQ(1, sk::test::pdfInfo(run.dir.file("full.pdf")).pages);
}

TEST(LabelReport, ABarcodeThatIsNoEan13StopsTheRunAndNamesTheCode) {
  LabelRun run;
  ASSERT_TRUE(run.write(0, {kShirt}).ok());
  const QByteArray before = sk::test::readAll(run.dir.file("labels.pdf"));
  const struct {
    QString code;
    const char* reason;
  } cases[] = {
      {"6010011030854", "的校验位不对"},  // the last digit must be 3
      {"601001103085", "不是13位数字"},
      {"60100110308530", "不是13位数字"},
      {"60100A1030853", "不是13位数字"},
  };
  for (const auto& c : cases) {
    const auto result = run.write(2, {kShirt, c.code});
    EXPECT_TRUE(result.failed()) << c.code.toStdString();
    // The last character of the error is dropped before comparing, so only the sentence naming the
    // code and its fault is checked.
    EXPECT_EQ(QStringLiteral("条码“%1”%2").arg(c.code, QString::fromUtf8(c.reason)), result.error.chopped(1));
    // A failed run leaves the earlier file byte for byte as it was.
    EXPECT_EQ(before, sk::test::readAll(run.dir.file("labels.pdf"))) << "the earlier sheet stays as it was";
  }
}

// With no labels, the run fails with "nothing to print" whether or not blanks come first, and no
// file is created.
TEST(LabelReport, OnlyBlankLabelsPrintNothing) {
  LabelRun run;
  for (int blanks : {0, 5}) {
    const auto result = run.write(blanks, {});
    EXPECT_TRUE(result.failed());
    EXPECT_EQ("没有要打印的内容。", result.error);
  }
  EXPECT_FALSE(QFile::exists(run.dir.file("labels.pdf")));
}

}  // namespace
