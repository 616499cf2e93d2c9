#include "lists/PrintPainter.h"
#include "lists/PrintTableBuilder.h"
#include "tests/support/Shots.h"
#include "tests/support/PdfPages.h"
#include "tests/support/TempProgramDir.h"
#include "ui/ReportList.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace sk::test {
namespace {

QString pdfText(const QString& path, const QStringList& extra = {}) {
  QProcess p;
  p.start("pdftotext", extra + QStringList{"-layout", path, "-"});
  EXPECT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The words of page 1 with their boxes in tenths of a millimetre from the paper's corner.
struct PdfWord {
  QString text;
  QRectF box;
};
QList<PdfWord> pdfWords(const QString& path) {
  const QString html = pdfText(path, {"-bbox", "-f", "1", "-l", "1"});
  static const QRegularExpression word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  QList<PdfWord> words;
  const double unit = 254.0 / 72;  // a point in tenths of a millimetre
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) * unit,
                                        QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()) * unit)});
  }
  return words;
}

// Page 1 at 254 dots per inch: a pixel is a tenth of a millimetre, the table's unit.
QImage pdfPicture(const QString& path) {
  QProcess p;
  p.start("pdftoppm", {"-gray", "-r", "254", "-f", "1", "-l", "1", "-singlefile", path, path + ".page"});
  EXPECT_TRUE(p.waitForFinished(60000));
  return QImage(path + ".page.pgm");
}

// The dark pixels of a part of the picture, as the rectangle around them (empty: none).
QRect inkBounds(const QImage& image, const QRect& area) {
  QRect ink;
  const QRect r = area.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(image.pixel(x, y)) < 160) ink |= QRect(x, y, 1, 1);
  return ink;
}

// The totals of a list are wider than their columns (the column widths come from the list):
// each is printed whole inside its cell, smaller, or in two lines in a row that grows.
TEST(ListPrintPdf, TotalsWiderThanTheirColumnsPrintWholeInsideTheirCells) {
  TempProgramDir dir;
  lists::PrintSource source;
  source.columns = {{"名称", 80, 0}, {"报价", 44, 2}, {"数量", 30, 2}};
  for (int i = 0; i < 5; ++i) source.rows.push_back({"男士衬衫", "250.00", "200"});
  lists::ListPrintJob job;
  job.title = "打印统计";
  job.chosenColumns = {0, 1, 2};
  job.totals = lists::TotalsMode::Statistics;
  job.statisticsColumns = {"报价", "数量"};
  job.lineStyle = 0;  // no lines: every dark pixel is text
  job.paper = 2;
  const lists::BuiltPrintTable built = lists::BuildPrintTable(job, source);
  const lists::PrintPageSetup setup = lists::pageSetupFor(job, built.totalWidth, false);
  const lists::PrintTable fitted = lists::fitRowsToText(built.table);
  const int totalsRow = 4 + 5;
  ASSERT_EQ(built.table.text(totalsRow, 2), "1250.00");
  ASSERT_EQ(built.table.text(totalsRow, 3), "1000.00");
  // 1000.00 does not fit its column even at the smallest size: its row grows; no other does.
  for (int r = 1; r <= fitted.rowCount(); ++r)
    EXPECT_EQ(fitted.rowHeight(r) > built.table.rowHeight(r), r == totalsRow) << "row " << r;

  const QString path = dir.file("打印统计.pdf");
  ASSERT_TRUE(lists::PrintTableToPdf(built.table, setup, path));
  const QImage page = pdfPicture(path);
  ASSERT_FALSE(page.isNull());
  saveShot(page.copy(QRect(setup.leftMargin - 50, setup.topMargin - 50, built.totalWidth + 100, 800)), "print-totals.png");
  std::vector<int> x{setup.leftMargin}, y{setup.topMargin};
  for (int c = 1; c <= fitted.columnCount(); ++c) x.push_back(x.back() + fitted.columnWidth(c));
  for (int r = 1; r <= fitted.rowCount(); ++r) y.push_back(y.back() + fitted.rowHeight(r));
  auto cellRect = [&](int r, int c) { return QRect(x[size_t(c - 1)], y[size_t(r - 1)], x[size_t(c)] - x[size_t(c - 1)], y[size_t(r)] - y[size_t(r - 1)]); };

  // From the column titles down, each cell's words in the text layer read its whole text, lie
  // across inside the cell, and the picture's ink in the cell spans them: nothing is cut off
  // (the text layer keeps what a clipped drawing loses) and nothing runs over the cell's edges.
  const QList<PdfWord> words = pdfWords(path);
  for (int r = 3; r <= fitted.rowCount(); ++r) {
    for (int c = 1; c <= fitted.columnCount(); ++c) {
      SCOPED_TRACE(QString("cell %1,%2 %3").arg(r).arg(c).arg(fitted.text(r, c)).toStdString());
      const QRect cell = cellRect(r, c);
      QString read;
      QRectF glyphs;
      for (const PdfWord& w : words) {
        if (!QRectF(cell).contains(w.box.center())) continue;
        read += w.text;
        glyphs |= w.box;
      }
      EXPECT_EQ(read.toStdString(), fitted.text(r, c).toStdString());
      EXPECT_GE(glyphs.left(), cell.left());
      EXPECT_LE(glyphs.right(), cell.right() + 1);
      const QRect ink = inkBounds(page, cell);
      EXPECT_NEAR(ink.left(), glyphs.left(), 10);
      EXPECT_NEAR(ink.right(), glyphs.right(), 10);
    }
  }
}

#ifdef Q_OS_UNIX
// A printed PDF gets the mode any new file gets from the umask.
TEST(ListPrintPdf, PdfGetsTheModeOfANewFile) {
  TempProgramDir dir;
  lists::PrintSource source;
  source.columns = {{"名称", 80, 0}};
  source.rows.push_back({"男士衬衫"});
  lists::ListPrintJob job;
  job.chosenColumns = {0};
  const lists::BuiltPrintTable built = lists::BuildPrintTable(job, source);
  for (const mode_t mask : {mode_t(022), mode_t(027)}) {
    const QString path = dir.file(QString("列表%1.pdf").arg(mask, 0, 8));
    const mode_t before = ::umask(mask);
    EXPECT_TRUE(lists::PrintTableToPdf(built.table, lists::pageSetupFor(job, built.totalWidth, false), path));
    ::umask(before);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << QString::number(st.st_mode & 0777, 8).toStdString();
  }
}
#endif

TEST(ListPrintPdf, PrintedListReadsBack) {
  TempProgramDir dir;
  QWidget window;
  auto* list = new ui::ReportList(&window);
  list->addColumn("条码", 100);
  list->addColumn("名称", 120);
  list->addColumn("数量", 60, ui::ReportList::Align::Right);
  list->addRow({"6900000000017", "男士衬衫", "3"});
  list->addRow({"6900000000024", "牛仔裤", "5"});
  list->addRow({"6900000000031", "金色长门帘一对", "2"});  // characters a CJK font draws like radicals
  // Eleven glyphs drawn first in a run (the digits are drawn already), all shared with radicals.
  list->addRow({"6900000000048", "丨丶丿乙亅", "1"});
  list->addRow({"6900000000062", "二亠人儿入八", "1"});
  list->addRow({"6900000000055", "笑脸😀袜子", "1"});  // beyond the basic plane
  for (int i = 0; i < 60; ++i) list->addRow({QString("69%1").arg(i, 11, 10, QChar('0')), "袜子", "1"});

  lists::ListPrintJob job;
  job.title = "商品列表";
  job.headerParts = {"全部商品"};
  job.chosenColumns = {0, 1, 2};
  job.totals = lists::TotalsMode::Count;
  job.paper = 2;
  const lists::BuiltPrintTable built = lists::BuildPrintTable(job, lists::ReadPrintSource(list, job.chosenColumns));
  ASSERT_FALSE(lists::tableTooWide(job, built.totalWidth));
  const lists::PrintPageSetup setup = lists::pageSetupFor(job, built.totalWidth, false);

  const QString path = dir.file("商品列表.pdf");
  ASSERT_TRUE(lists::PrintTableToPdf(built.table, setup, path));
  const int pages = pdfPages(path);
  EXPECT_EQ(pages, 2);
  const QString first = pdfText(path, {"-f", "1", "-l", "1"});
  EXPECT_TRUE(first.contains("商品列表")) << first.toStdString();
  EXPECT_TRUE(first.contains("全部商品"));
  EXPECT_TRUE(first.contains("条码"));
  EXPECT_TRUE(first.contains("名称"));
  EXPECT_TRUE(first.contains("男士衬衫")) << first.toStdString();
  EXPECT_TRUE(first.contains("6900000000024"));
  EXPECT_TRUE(first.contains("金色长门帘一对")) << first.toStdString();
  EXPECT_TRUE(first.contains("丨丶丿乙亅")) << first.toStdString();
  EXPECT_TRUE(first.contains("二亠人儿入八")) << first.toStdString();
  EXPECT_TRUE(first.contains("笑脸😀袜子")) << first.toStdString();
  EXPECT_TRUE(first.contains("第1页/共2页"));
  // The heading repeats on the last page, which ends with the totals row.
  const QString last = pdfText(path, {"-f", "2", "-l", "2"});
  EXPECT_TRUE(last.contains("商品列表"));
  EXPECT_TRUE(last.contains("数量"));
  EXPECT_TRUE(last.contains("合计共 66 条记录")) << last.toStdString();
  EXPECT_FALSE(last.contains("男士衬衫"));
}

}  // namespace
}  // namespace sk::test
