// The receipt as the till fills it, read back from its PDF; printing with and without a printer.
#include <gtest/gtest.h>

#include <QObject>

#include "platform/report/ReportObject.h"
#include "tests/report/ReportFixture.h"
#include "tests/support/PrintCapture.h"

using sk::report::PrintMode;
using sk::report::ReportData;
using sk::report::ReportObject;
using sk::test::TempProgramDir;

namespace {

// All columns are passed as text, exactly as they are to be printed.
struct Line {
  QString barcode, name, price, discount, quantity, amount;
};

// Fills the receipt the way the ticket window does.
void fillReceipt(ReportData& d, const QList<Line>& lines) {
  // The named boxes are set before any line is appended.
  d.append();
  d.setBoxText("MemoBox2", "NO.42");
  d.setBoxText("MemoBox4", "张三 ☆☆☆[3·300]");
  d.setBoxText("MemoBox5", "2024-05-01 14:03:22");
  d.setBoxText("MemoBox10", "李四");
  d.setBoxText("MemoBox11", "系统管理员");
  for (const Line& l : lines) {
    d.append();
    d.setField("TM", l.barcode);
    d.setField("MC", l.name);
    d.setField("DJ", l.price);
    d.setField("ZK", l.discount);
    d.setField("SL", l.quantity);
    d.setField("JE", l.amount);
    d.post();
  }
}

const QList<Line> kTwoLines = {
    {"1000010121508", "衬衫", "100", "0.9", "2", "180"},
    {"1000020231807", "长裤", "150", "0.8", "1", "120"},
};

TEST(ReceiptReport, PdfShowsTheNamedBoxesTheLinesInOrderAndTheTotals) {
  TempProgramDir dir;
  QObject window;
  ReportObject report;
  ASSERT_TRUE(report.loadTemplate("BB/XSD.grf")) << report.errorText().toStdString();
  report.bindFill(&window, [](ReportData& d) { fillReceipt(d, kTwoLines); });
  const auto result = report.writePdf(dir.file("receipt.pdf"));
  ASSERT_TRUE(result.ok()) << result.error.toStdString();

  const QString text = sk::test::pdfText(dir.file("receipt.pdf"));
  // 长, 金 and the digits after "NO." are the characters a PDF's text layer loses most easily.
  for (const char* shown : {"NO.42", "张三 ☆☆☆[3·300]", "2024-05-01 14:03:22", "李四", "系统管理员", "金额"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << " missing in:\n" << text.toStdString();
  // Each line: name and barcode, then price, discount, quantity and amount, in list order.
  const QRegularExpression first(QStringLiteral("衬衫\\s+1000010121508\\s+100\\s+0\\.9\\s+2\\s+180"));
  const QRegularExpression second(QStringLiteral("长裤\\s+1000020231807\\s+150\\s+0\\.8\\s+1\\s+120"));
  const auto a = first.match(text), b = second.match(text);
  ASSERT_TRUE(a.hasMatch() && b.hasMatch()) << text.toStdString();
  EXPECT_LT(a.capturedStart(), b.capturedStart());
  const QRegularExpression totals(QStringLiteral("共2项\\s+数量 3\\s+合计 300"));
  // The totals are searched for only after the second line's match, so they must follow both
  // lines.
  EXPECT_TRUE(totals.match(text, b.capturedEnd()).hasMatch()) << text.toStdString();
}

TEST(ReceiptReport, RollPaperIsOneStripAsLongAsTheTicket) {
  TempProgramDir dir;
  QObject window;
  ReportObject report;
  ASSERT_TRUE(report.loadTemplate("BB/XSD.grf"));
  QList<Line> many;
  for (int i = 1; i <= 40; ++i)
    many.append({"6901234567892", QStringLiteral("商品%1").arg(i), "10", "1", "1", "10"});
  // The same report is filled twice, once with 2 lines and once with 40, to compare the page
  // heights.
  for (const auto& [lines, file] : {std::pair{kTwoLines, QStringLiteral("short.pdf")}, std::pair{many, QStringLiteral("long.pdf")}}) {
    // The list is copied into the lambda so that the fill owns it once this loop step ends.
    report.bindFill(&window, [lines = lines](ReportData& d) { fillReceipt(d, lines); });
    ASSERT_TRUE(report.writePdf(dir.file(file)).ok());
  }
  const auto shortInfo = sk::test::pdfInfo(dir.file("short.pdf"));
  const auto longInfo = sk::test::pdfInfo(dir.file("long.pdf"));
  EXPECT_EQ(1, shortInfo.pages);
  EXPECT_EQ(1, longInfo.pages);
  // Roll paper is 58 mm wide whatever the ticket's length.
  EXPECT_NEAR(58, shortInfo.pageMm.width(), 0.5);
  // 38 more lines of 9 mm each.
  EXPECT_NEAR(38 * 9, longInfo.pageMm.height() - shortInfo.pageMm.height(), 0.5);
  const QString text = sk::test::pdfText(dir.file("long.pdf"));
  // Forty lines at an amount of 10 each total 400.
  EXPECT_TRUE(text.contains("商品40") && text.contains("合计 400")) << text.toStdString();
}

// Printing without a printer fails before the fill is called, so fills stays 0 through both modes.
// The preview and the PDF then call it once each, for a count of 2.
TEST(ReceiptReport, WithoutAPrinterPrintingFailsClearlyAndFillsNothing) {
  TempProgramDir dir;
  QObject window;
  ReportObject report;
  ASSERT_TRUE(report.loadTemplate("BB/XSD.grf"));
  int fills = 0;
  report.bindFill(&window, [&](ReportData& d) {
    ++fills;
    fillReceipt(d, kTwoLines);
  });
  // The capture is set up with no printer.
  sk::test::PrintCapture noPrinter({}, false);
  for (PrintMode mode : {PrintMode::AskFirst, PrintMode::Direct}) {
    const auto result = report.print(mode);
    EXPECT_TRUE(result.failed());
    EXPECT_TRUE(result.error.contains("没有找到可用的打印机")) << result.error.toStdString();
  }
  EXPECT_EQ(0, fills);
  EXPECT_EQ(0, noPrinter.count());
  // A preview and a PDF need no printer.
  EXPECT_TRUE(report.preview().ok());
  EXPECT_TRUE(report.writePdf(dir.file("receipt.pdf")).ok());
  EXPECT_EQ(2, fills);
}

TEST(ReceiptReport, PrintsReachTheRedirectWithTheirModeAndData) {
  TempProgramDir dir;
  QObject window;
  ReportObject report;
  ASSERT_TRUE(report.loadTemplate("BB/XSD.grf"));
  report.bindFill(&window, [](ReportData& d) { fillReceipt(d, kTwoLines); });
  sk::test::PrintCapture capture(dir.file("printed.pdf"));

  // The capture records each job's mode and data.
  ASSERT_TRUE(report.print(PrintMode::Direct).ok());
  EXPECT_EQ(1, capture.count());
  EXPECT_EQ(PrintMode::Direct, capture.lastMode());
  EXPECT_EQ(2, capture.lastData().recordCount());
  EXPECT_EQ("NO.42", capture.lastData().boxText("MemoBox2"));
  EXPECT_TRUE(sk::test::pdfText(dir.file("printed.pdf")).contains("长裤"));

  ASSERT_TRUE(report.print(PrintMode::AskFirst).ok());
  EXPECT_EQ(PrintMode::AskFirst, capture.lastMode());
  // A preview also reaches the capture, raising the count to 3, but it carries no mode.
  ASSERT_TRUE(report.preview().ok());
  EXPECT_EQ(3, capture.count());
  EXPECT_FALSE(capture.lastMode().has_value());
}

TEST(ReceiptReport, BindingEndsWithTheWindowAndIsReplacedByTheNextOne) {
  TempProgramDir dir;
  ReportObject report;
  ASSERT_TRUE(report.loadTemplate("BB/XSD.grf"));
  sk::test::PrintCapture capture;
  {
    QObject closedWindow;
    report.bindFill(&closedWindow, [](ReportData& d) { fillReceipt(d, kTwoLines); });
  }
  // The fill's window is gone, so its fill is not called. The print still succeeds with 0 records.
  ASSERT_TRUE(report.print(PrintMode::Direct).ok());  // no call into the closed window
  EXPECT_EQ(0, capture.lastData().recordCount());

  QObject first, second;
  report.bindFill(&first, [](ReportData& d) { d.setBoxText("MemoBox2", "first"); });
  // A second bindFill replaces the first fill rather than adding to it, so only "second" is
  // printed.
  report.bindFill(&second, [](ReportData& d) { d.setBoxText("MemoBox2", "second"); });
  ASSERT_TRUE(report.print(PrintMode::Direct).ok());
  EXPECT_EQ("second", capture.lastData().boxText("MemoBox2"));
}

TEST(ReceiptReport, AFileThatCannotBeWrittenIsReported) {
  TempProgramDir dir;
  ReportObject report;
  ASSERT_TRUE(report.loadTemplate("BB/XSD.grf"));
  const QString path = dir.file("no such folder/receipt.pdf");
  const auto result = report.writePdf(path);
  EXPECT_TRUE(result.failed());
  EXPECT_TRUE(result.error.startsWith("无法写入文件")) << result.error.toStdString();
  // The error names the path in the platform's native separators.
  EXPECT_TRUE(result.error.contains(QDir::toNativeSeparators(path)));
}

}  // namespace

namespace {

// Amounts too wide for their boxes print whole inside them (smaller); a name may be shortened.
TEST(ReceiptReport, AmountsTooWideForTheirBoxesPrintWholeInsideThem) {
  TempProgramDir dir;
  QObject window;
  ReportObject report;
  ASSERT_TRUE(report.loadTemplate("BB/XSD.grf"));
  // The amount is too wide for its box at the normal size. Printed twice, it totals 197530864.20,
  // which appears as "197530864.2".
  const Line big{"1000010121508", "男士加厚羊毛呢子长款大衣", "98765432.10", "1", "1", "98765432.10"};
  report.bindFill(&window, [&](ReportData& d) { fillReceipt(d, {big, big}); });
  const QString pdf = dir.file("receipt.pdf");
  ASSERT_TRUE(report.writePdf(pdf).ok());

  const QString html = sk::test::runTool("pdftotext", {"-bbox", pdf, "-"});
  static const QRegularExpression word(
      R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
  // Item boxes across, in millimetres from the paper's edge (the margin is 3).
  const struct {
    QString text;
    double left, right;
    int count;
  } expected[] = {{"98765432.10", 3 + 0, 3 + 14, 2},       // 单价
                  {"98765432.10", 3 + 35, 3 + 52, 2},      // 金额
                  {"197530864.2", 3 + 30, 3 + 52, 1}};     // 合计
  for (const auto& e : expected) {
    int found = 0;
    for (auto it = word.globalMatch(html); it.hasNext();) {
      const auto m = it.next();
      // pdftotext -bbox gives positions in points; × 25.4 / 72 turns them into millimetres, so 72
      // pt becomes 25.4 mm.
      const double left = m.captured(1).toDouble() * 25.4 / 72, right = m.captured(2).toDouble() * 25.4 / 72;
      // A word counts only if its whole box, within a 0.2 mm tolerance, lies inside the expected
      // box.
      if (m.captured(3) != e.text || left < e.left - 0.2 || right > e.right + 0.2) continue;
      ++found;
    }
    EXPECT_EQ(found, e.count) << e.text.toStdString() << " in " << e.left << "–" << e.right << " mm:\n"
                              << html.toStdString();
  }
  // No digit may be followed by an ellipsis, so no amount is shortened to fit.
  EXPECT_FALSE(QRegularExpression(QStringLiteral("\\d…")).match(html).hasMatch());
}

}  // namespace
