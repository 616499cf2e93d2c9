#include "lists/PrintPainter.h"
#include "lists/PrintTableBuilder.h"
#include "tests/support/TempProgramDir.h"
#include "ui/ReportList.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace sk::test {
namespace {

QString pdfText(const QString& path, const QStringList& extra = {}) {
  QProcess p;
  p.start("pdftotext", extra + QStringList{"-layout", path, "-"});
  EXPECT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& path) {
  QProcess p;
  p.start("pdfinfo", {path});
  p.waitForFinished(60000);
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return 0;
}

TEST(ListPrintPdf, PrintedListReadsBack) {
  TempProgramDir dir;
  QWidget window;
  auto* list = new ui::ReportList(&window);
  list->addColumn("条码", 100);
  list->addColumn("名称", 120);
  list->addColumn("数量", 60, ui::ReportList::Align::Right);
  list->addRow({"6900000000017", "男士衬衫", "3"});
  list->addRow({"6900000000024", "牛仔裤", "5"});
  list->addRow({"6900000000031", "金色长门帘", "2"});  // characters a CJK font draws like radicals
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
  EXPECT_TRUE(first.contains("金色长门帘")) << first.toStdString();
  EXPECT_TRUE(first.contains("第1页/共2页"));
  // The heading repeats on the last page, which ends with the totals row.
  const QString last = pdfText(path, {"-f", "2", "-l", "2"});
  EXPECT_TRUE(last.contains("商品列表"));
  EXPECT_TRUE(last.contains("数量"));
  EXPECT_TRUE(last.contains("合计共 63 条记录")) << last.toStdString();
  EXPECT_FALSE(last.contains("男士衬衫"));
}

}  // namespace
}  // namespace sk::test
