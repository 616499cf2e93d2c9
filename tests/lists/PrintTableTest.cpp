/*
 * Builds print tables from a print job and a source of columns and rows, and checks each cell's
 * text, merge, font, alignment, edges, background and size that comes out. BuildPrintTable stacks
 * a title row, a header row and the column titles over the data. It then adds a totals row, footer
 * rows and a remark block where the job asks for them. Every fixture test installs
 * ScriptedPrompts, so a warning raised while building is recorded rather than shown. The last
 * tests drive PrintTable's own row, column and merge operations and the MergeIndex built over its
 * merges.
 */
#include "lists/PrintPaging.h"
#include "lists/PrintTableBuilder.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "ui/ReportList.h"

#include <gtest/gtest.h>

namespace sk::lists {
namespace {

// A source of the given column titles (100 px wide, left-aligned) and rows.
PrintSource source(const QStringList& titles, const std::vector<QStringList>& rows) {
  // Every column gets the same source width of 100 and alignment 0, so any width or alignment a
  // test expects is derived from these.
  PrintSource s;
  for (const QString& t : titles) s.columns.push_back({t, 100, 0});
  s.rows = rows;
  return s;
}

// Row i holds a name built from i and the number i itself, so the last data row of a table shows
// which source row landed there.
std::vector<QStringList> numberedRows(int n) {
  std::vector<QStringList> rows;
  for (int i = 1; i <= n; ++i) rows.push_back({QString("货%1").arg(i), QString::number(i)});
  return rows;
}

// A title, a title font size and a single header part, with no totals, footers, remark, colours or
// row numbers.
ListPrintJob plainJob() {
  ListPrintJob job;
  job.title = "商品列表";
  job.titleFont.size = 50;
  job.headerParts = QStringList{"女装"};
  return job;
}

// Columns are counted from 1, as are rows, in every PrintTable accessor these tests use.
QStringList rowTexts(const PrintTable& t, int row) {
  QStringList out;
  for (int c = 1; c <= t.columnCount(); ++c) out << t.text(row, c);
  return out;
}

// Installing the scripted answers for the whole test lets an assertion on records prove that no
// prompt was raised.
class PrintTableTest : public ::testing::Test {
 protected:
  prompts::ScriptedPrompts answers;
  prompts::ScopedPrompts scoped{&answers};
};

TEST_F(PrintTableTest, PlainList) {
  const BuiltPrintTable b = BuildPrintTable(plainJob(), source({"名称", "数量"}, numberedRows(4)));
  const PrintTable& t = b.table;
  ASSERT_EQ(t.columnCount(), 2);
  // The title row, the header row and the column titles come first, so the 4 data rows are rows 4
  // to 7.
  ASSERT_EQ(t.rowCount(), 7);
  EXPECT_EQ(t.text(1, 1), "商品列表");
  EXPECT_EQ(t.mergeAt(1, 2), (CellRange{1, 1, 1, 2}));
  EXPECT_EQ(t.cell(1, 1).fontSize, 50);
  // With title font size 50 the title row is 150 high.
  EXPECT_EQ(t.rowHeight(1), 150);
  EXPECT_EQ(t.text(2, 1), "女装");
  EXPECT_EQ(t.cell(2, 1).align, BottomCentre);
  EXPECT_EQ(rowTexts(t, 3), (QStringList{"名称", "数量"}));
  EXPECT_TRUE(t.cell(3, 1).bold);
  EXPECT_EQ(rowTexts(t, 7), (QStringList{"货4", "4"}));
  EXPECT_EQ(t.cell(4, 1).align, 4);  // middle, left as the list column
  // The source width of 100 comes out as 250.
  EXPECT_EQ(t.columnWidth(1), 250);
  // Two columns of 250 give 500; HeaderPartsSpreadOverTheWidth relies on this same width.
  EXPECT_EQ(b.totalWidth, 500);
  EXPECT_EQ(t.rowHeight(3), 51);
  EXPECT_EQ(t.rowHeight(4), 45);
  // The title, header and column-title rows are counted as fixed rows.
  EXPECT_EQ(t.fixedRows(), 3);
  // Style 1 frames every cell from the column titles down, and nothing above.
  for (int r = 3; r <= 7; ++r)
    for (int c = 1; c <= 2; ++c) EXPECT_EQ(t.cell(r, c).edges, LeftEdge | TopEdge | RightEdge | BottomEdge);
  EXPECT_EQ(t.cell(1, 1).edges, 0);
  EXPECT_EQ(t.cell(2, 1).edges, 0);
  // A header that fits raises no prompt.
  EXPECT_TRUE(answers.records.empty());
}

TEST_F(PrintTableTest, RowNumbersAndListAlignment) {
  ListPrintJob job = plainJob();
  job.rowNumbers = true;
  PrintSource s = source({"名称", "数量"}, numberedRows(3));
  s.columns[1].align = 2;  // right
  const PrintTable t = BuildPrintTable(job, s).table;
  // Row numbers add a leading column in front of the two source columns.
  ASSERT_EQ(t.columnCount(), 3);
  EXPECT_EQ(rowTexts(t, 3), (QStringList{"序号", "名称", "数量"}));
  // The numbering column is 100 wide, against 250 for a source column.
  EXPECT_EQ(t.columnWidth(1), 100);
  EXPECT_EQ(rowTexts(t, 6), (QStringList{"3", "货3", "3"}));
  // Numbers are centred, while the list's right alignment (2) becomes middle-right (6).
  EXPECT_EQ(t.cell(4, 1).align, MiddleCentre);
  EXPECT_EQ(t.cell(4, 3).align, 6);  // middle, right
}

TEST_F(PrintTableTest, OnlyTickedItemsOfAListWithCheckBoxes) {
  QWidget window;
  auto* list = new ui::ReportList(&window);
  list->setCheckBoxes(true);
  list->addColumn("编号", 40);
  list->addColumn("名称", 80, ui::ReportList::Align::Centre);
  for (int i = 0; i < 10; ++i) list->addRow({QString::number(i), QString("项%1").arg(i)});
  for (int i : {7, 2, 5}) list->setChecked(i, true);

  // Only column index 1 is read; only ticked rows come back, in list order and not in ticking
  // order, which is why row 2 comes first and row 7 last.
  PrintSource s = ReadPrintSource(list, {1});
  ASSERT_EQ(s.columns.size(), 1);
  EXPECT_EQ(s.columns[0].title, "名称");
  EXPECT_EQ(s.columns[0].width, 80);
  // Centre alignment of the list reads as 1.
  EXPECT_EQ(s.columns[0].align, 1);
  ASSERT_EQ(s.rows.size(), 3u);
  EXPECT_EQ(s.rows[0], QStringList{"项2"});
  EXPECT_EQ(s.rows[2], QStringList{"项7"});

  for (int i : {7, 2, 5}) list->setChecked(i, false);
  ListPrintJob job = plainJob();
  job.totals = TotalsMode::Count;
  const PrintTable t = BuildPrintTable(job, ReadPrintSource(list, {0, 1})).table;
  // With boxes shown and none ticked, no rows are read, so only the three heading rows and the
  // count row remain.
  EXPECT_EQ(t.rowCount(), 4);
  EXPECT_EQ(t.text(4, 1), " 合计共 0 条记录");
}

TEST_F(PrintTableTest, CountRow) {
  ListPrintJob job = plainJob();
  job.totals = TotalsMode::Count;
  const PrintTable t = BuildPrintTable(job, source({"名称", "数量"}, numberedRows(12))).table;
  // Three heading rows, 12 data rows and the count row give 16.
  ASSERT_EQ(t.rowCount(), 16);
  EXPECT_EQ(t.text(16, 1), " 合计共 12 条记录");
  // A CellRange reads row, column, row count, column count: the count row spans 1 row and both
  // columns.
  EXPECT_EQ(t.mergeAt(16, 2), (CellRange{16, 1, 1, 2}));
  EXPECT_EQ(t.cell(16, 1).align, MiddleCentre);
  EXPECT_FALSE(t.cell(16, 1).bold);
  // The count row is as high as the column-title row (51 in PlainList).
  EXPECT_EQ(t.rowHeight(16), t.rowHeight(3));
}

TEST_F(PrintTableTest, StatisticsRow) {
  ListPrintJob job = plainJob();
  job.totals = TotalsMode::Statistics;
  job.statisticsColumns = {"金额", "无此列"};
  const PrintSource s = source({"名称", "金额", "数量"}, {{"甲", "12", "1"}, {"乙", "3.5", "x"}, {"丙", "赠品", "2"}});
  // Three data rows sit in rows 4 to 6, so the statistics row is row 7; 12 + 3.5 is shown with two
  // decimals as 15.50.
  PrintTable t = BuildPrintTable(job, s).table;
  // A cell that is no number adds nothing; a title that matches no column adds nothing.
  EXPECT_EQ(rowTexts(t, 7), (QStringList{"统计", "15.50", "-----"}));

  // A title matched by two columns sums both; a sum in column 1 replaces "统计".
  job.statisticsColumns = {"数量"};
  job.statisticsDecimals = 0;
  // With statisticsDecimals 0 the sums of the two columns sharing a title show as 1 + 3 = 4 and 2
  // + 4 = 6.
  t = BuildPrintTable(job, source({"数量", "名称", "数量"}, {{"1", "甲", "2"}, {"3", "乙", "4"}})).table;
  EXPECT_EQ(rowTexts(t, 6), (QStringList{"4", "-----", "6"}));
}

TEST_F(PrintTableTest, ComputedColumns) {
  ListPrintJob job = plainJob();
  job.rowNumbers = true;
  job.computedColumns = {{"金额", "[单价]*[数量]"}, {"错", "[单价]*[折扣]"}, {"序乘", "[序号]*10"}};
  const PrintSource s = source({"单价", "数量"}, {{"20", "3"}, {"1,000", "abc"}});
  PrintTable t = BuildPrintTable(job, s).table;
  // Row numbers, two source columns and three computed columns make six.
  ASSERT_EQ(t.columnCount(), 6);
  EXPECT_EQ(rowTexts(t, 3), (QStringList{"序号", "单价", "数量", "金额", "错", "序乘"}));
  // A column not printed, and a cell that is no number, give 0.
  EXPECT_EQ(rowTexts(t, 4), (QStringList{"1", "20", "3", "60.00", "0.00", "10.00"}));
  // A comma makes "1,000" no number, so the product is 0; the row number column still feeds the
  // last formula: 2 × 10 = 20.
  EXPECT_EQ(rowTexts(t, 5), (QStringList{"2", "1,000", "abc", "0.00", "0.00", "20.00"}));
  EXPECT_EQ(t.cell(4, 4).align, MiddleCentre);
  // Computed columns have no source width, so they take the table's default width.
  EXPECT_EQ(t.columnWidth(4), PrintTable::DefaultColumnWidth);

  job.computedDecimals = 0;
  job.computedColumns = {{"金额", "[单价]*[数量]"}};
  job.totals = TotalsMode::Statistics;
  job.statisticsColumns = {"金额"};
  t = BuildPrintTable(job, source({"单价", "数量"}, {{"20", "3"}, {"2.5", "2"}})).table;
  // computedDecimals 0 shows 20 × 3 as 60; the second row's 2.5 × 2 shows as 5.
  EXPECT_EQ(t.text(4, 4), "60");
  // The sum row keeps the two decimals of statistics formatting even though the column itself is
  // shown without decimals: 60 + 5 = 65.00.
  EXPECT_EQ(t.text(6, 4), "65.00");  // the sum of the computed column
}

TEST_F(PrintTableTest, HeaderPartsSpreadOverTheWidth) {
  // Two columns of 100 px: 500 wide, room for 29 bytes.
  ListPrintJob job = plainJob();
  job.headerParts = {"AB", "CD", "EF"};
  PrintTable t = BuildPrintTable(job, source({"a", "b"}, {})).table;
  // Three parts of 2 bytes leave 29 − 6 = 23 spaces for two gaps; each gap gets 11 and the odd
  // space is dropped.
  EXPECT_EQ(t.text(2, 1), "AB" + QString(11, ' ') + "CD" + QString(11, ' ') + "EF");
  // Each wide character counts as 2 bytes, so 29 − 4 leaves 25 spaces for the single gap.
  EXPECT_EQ(SpreadHeaderText({"左", "右"}, 500), "左" + QString(25, ' ') + "右");
  EXPECT_EQ(SpreadHeaderText({}, 500), "");
  EXPECT_TRUE(answers.records.empty());

  // Too long: warned, and cut at a character boundary (29 bytes hold 14 characters).
  job.headerParts = {QString(10, QChar(0x5E97)), QString(10, QChar(0x94FA))};
  t = BuildPrintTable(job, source({"a", "b"}, {})).table;
  // The 40 bytes of the two parts are cut after 14 wide characters, the first 10 and 4 of the
  // second.
  EXPECT_EQ(t.text(2, 1), QString(10, QChar(0x5E97)) + QString(4, QChar(0x94FA)));
  // Only the overlong header of the second build raises the warning, and it raises it once.
  ASSERT_EQ(answers.messageTexts(), QStringList{"页眉长度超过了列宽，页眉将会打印不完全！"});
  EXPECT_EQ(answers.records[0].title, "提示");
}

TEST_F(PrintTableTest, LineStylesWithATotalsRow) {
  ListPrintJob job = plainJob();
  job.totals = TotalsMode::Count;
  const PrintSource s = source({"名称", "数量"}, numberedRows(3));
  const int all = LeftEdge | TopEdge | RightEdge | BottomEdge;

  job.lineStyle = 2;  // frame and the line under the column titles
  // Row 7 is the count row here (three heading rows, rows 4 to 6 of data).
  PrintTable t = BuildPrintTable(job, s).table;
  EXPECT_EQ(t.cell(3, 1).edges, LeftEdge | TopEdge | BottomEdge);
  EXPECT_EQ(t.cell(3, 2).edges, TopEdge | RightEdge | BottomEdge);
  EXPECT_EQ(t.cell(4, 1).edges, LeftEdge | TopEdge);
  EXPECT_EQ(t.cell(6, 2).edges, RightEdge);  // no line above the totals row
  EXPECT_EQ(t.cell(7, 1).edges, LeftEdge | BottomEdge);

  job.lineStyle = 3;  // lines between rows
  t = BuildPrintTable(job, s).table;
  EXPECT_EQ(t.cell(5, 1).edges, LeftEdge | TopEdge | BottomEdge);
  EXPECT_EQ(t.cell(5, 2).edges, TopEdge | RightEdge | BottomEdge);

  job.lineStyle = 4;  // lines between columns, none across
  t = BuildPrintTable(job, s).table;
  EXPECT_EQ(t.cell(3, 1).edges, LeftEdge | TopEdge | RightEdge);
  EXPECT_EQ(t.cell(5, 2).edges, LeftEdge | RightEdge);

  job.lineStyle = 0;
  t = BuildPrintTable(job, s).table;
  EXPECT_EQ(t.cell(5, 2).edges, 0);

  job.lineStyle = 1;
  t = BuildPrintTable(job, s).table;
  EXPECT_EQ(t.cell(7, 2).edges, all);
}

TEST_F(PrintTableTest, ColourModes) {
  ListPrintJob job = plainJob();
  job.totals = TotalsMode::Count;
  job.colours = {2, 0x111111, 0x222222, 0x333333};
  PrintTable t = BuildPrintTable(job, source({"a", "b"}, numberedRows(5))).table;
  EXPECT_EQ(t.cell(3, 2).background, 0x111111);
  // In mode 2 data rows alternate: odd data rows take the second colour, even ones the third.
  for (int p = 1; p <= 5; ++p) EXPECT_EQ(t.cell(p + 3, 2).background, p % 2 ? 0x222222 : 0x333333) << p;
  // The totals row (row 9, after five data rows) takes the column-title colour.
  EXPECT_EQ(t.cell(9, 1).background, 0x111111);
  // The title row keeps −1, the value for no background.
  EXPECT_EQ(t.cell(1, 1).background, -1);

  job.totals = TotalsMode::None;
  job.colours = {3, 0x111111, 0x222222, 0x333333};
  // Mode 3 alternates by column instead of by row: odd columns take the second colour, even ones
  // the third.
  t = BuildPrintTable(job, source({"a", "b", "c", "d"}, {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}})).table;
  EXPECT_EQ(t.cell(3, 4).background, 0x111111);
  for (int k = 1; k <= 4; ++k)
    for (int r : {4, 5}) EXPECT_EQ(t.cell(r, k).background, k % 2 ? 0x222222 : 0x333333) << k;

  // With no colours set, both the column titles and the data keep no background.
  job.colours = {};
  t = BuildPrintTable(job, source({"a"}, numberedRows(1))).table;
  EXPECT_EQ(t.cell(3, 1).background, -1);
  EXPECT_EQ(t.cell(4, 1).background, -1);
}

TEST_F(PrintTableTest, RemarkBlockStaysInsideTheTable) {
  ListPrintJob job = plainJob();
  job.remark = "备注：以上价格含税";
  PrintTable t = BuildPrintTable(job, source({"a", "b", "c"}, numberedRows(2))).table;
  // Two data rows in rows 4 and 5, a blank row 6, then the remark in rows 7 and 8.
  ASSERT_EQ(t.rowCount(), 8);
  EXPECT_EQ(rowTexts(t, 6), (QStringList{"", "", ""}));
  EXPECT_EQ(t.text(7, 1), job.remark);
  EXPECT_EQ(t.cell(7, 1).align, TopCentre);
  // The remark merge spans 2 rows and 2 columns of the 3 and starts at row 7, which is why row 8
  // reports it.
  EXPECT_EQ(t.mergeAt(8, 1), (CellRange{7, 1, 2, 2}));
  // The second row of the remark is 150 high.
  EXPECT_EQ(t.rowHeight(8), 150);
  // Every merge must end inside the table, or a later lookup would reach cells that do not exist.
  for (const CellRange& m : t.merges()) {
    EXPECT_LE(m.lastRow(), t.rowCount());
    EXPECT_LE(m.lastColumn(), t.columnCount());
  }
}

TEST_F(PrintTableTest, FootersEveryTenRowsOfTwentyFive) {
  ListPrintJob job = plainJob();
  job.rowsPerPage = 10;
  job.footerParts = {"制表人", "审核"};
  PrintTable t = BuildPrintTable(job, source({"名称", "数量"}, numberedRows(25))).table;
  // 3 heading rows, 25 data rows and 3 footer rows give 31.
  ASSERT_EQ(t.rowCount(), 31);
  // The first part takes 6 bytes and the second 4, so the gap gets 29 − 10 = 19 spaces.
  const QString footer = "制表人" + QString(29 - 10, ' ') + "审核";
  QList<int> footerRows;
  for (int r = 1; r <= t.rowCount(); ++r)
    if (t.text(r, 1) == footer) footerRows << r;
  // Rows 4 to 13 hold ten data rows, footer 14; rows 15 to 24 hold ten, footer 25; the last five
  // rows (26 to 30) get the closing footer at 31.
  EXPECT_EQ(footerRows, (QList<int>{14, 25, 31}));
  EXPECT_EQ(t.text(13, 1), "货10");
  EXPECT_EQ(t.text(24, 1), "货20");
  EXPECT_EQ(t.text(30, 1), "货25");
  for (int f : footerRows) {
    EXPECT_EQ(t.mergeAt(f, 2), (CellRange{f, 1, 1, 2}));
    EXPECT_EQ(t.cell(f, 1).align, TopCentre);
    EXPECT_EQ(t.cell(f, 1).edges & (LeftEdge | RightEdge | BottomEdge), 0);
    EXPECT_NE(t.cell(f - 1, 1).edges & BottomEdge, 0);  // the part above is closed
  }
  // Only footers inside the table end a page; the closing footer at 31 does not.
  EXPECT_TRUE(t.endsPage(14));
  EXPECT_TRUE(t.endsPage(25));
  EXPECT_FALSE(t.endsPage(31));

  // Pages follow the footers.
  const PrintLayout layout = layoutPages(t, pageSetupFor(job, 500, false), QSize(2100, 2970));
  // Each page starts at row 4 because the heading rows are fixed rows, and ends at its footer row.
  ASSERT_EQ(layout.pages.size(), 3u);
  EXPECT_EQ(layout.pages[0].front(), 4);
  EXPECT_EQ(layout.pages[0].back(), 14);
  EXPECT_EQ(layout.pages[2].back(), 31);

  // Rows per page without footer parts: no footer rows.
  job.footerParts.clear();
  t = BuildPrintTable(job, source({"名称", "数量"}, numberedRows(25))).table;
  // Without footer parts the page size adds no rows: 3 + 25.
  EXPECT_EQ(t.rowCount(), 28);
}

TEST_F(PrintTableTest, AutomaticFootersFollowThePaper) {
  ListPrintJob job = plainJob();
  job.footerParts = {"页脚"};
  job.paper = 2;  // A4 portrait, 2970 high
  // Title 150, header row 50, column titles 51: (2970 − 360 − 150 − 50 − 51) / 45 = 52, less 4.
  PrintTable t = BuildPrintTable(job, source({"名称", "数量"}, numberedRows(100))).table;
  QList<int> footerRows;
  for (int r = 4; r <= t.rowCount(); ++r)
    if (t.text(r, 1) == "页脚") footerRows << r;
  // Each page holds 48 rows, the footer included: 47 data rows in rows 4 to 50 and the footer at
  // 51, 47 more and the footer at 99, and the last 6 rows with the closing footer at 106.
  EXPECT_EQ(footerRows, (QList<int>{51, 99, 106}));
  EXPECT_EQ(t.text(50, 1), "货47");

  // A page that cannot hold the heading gets only the closing footer; no rows, no division by zero.
  job.titleFont.size = 2000;
  t = BuildPrintTable(job, source({"名称", "数量"}, numberedRows(30))).table;
  // 3 heading rows, all 30 data rows and the closing footer only.
  EXPECT_EQ(t.rowCount(), 34);
  EXPECT_EQ(t.text(34, 1), "页脚");
  t = BuildPrintTable(job, source({"名称", "数量"}, {})).table;
  // With no data the closing footer still follows the three heading rows.
  EXPECT_EQ(t.rowCount(), 4);
}

TEST(PrintTableOps, MergesFollowInsertedAndDeletedColumns) {
  PrintTable t = PrintTable::fromTemplate();
  // The template's two columns become five, which the merge over columns 1 to 5 needs.
  t.insertColumns(2, 3);  // 5 columns
  t.merge({1, 1, 1, 5});
  t.merge({2, 2, 5, 2});  // clipped to the 3 rows
  EXPECT_EQ(t.merges()[1], (CellRange{2, 2, 2, 2}));
  // Deleting columns 2 and 3 drops the merge wholly inside them and shrinks the title merge from 5
  // columns to 3.
  t.deleteColumns(2, 2);
  EXPECT_EQ(t.merges().size(), 1u);
  EXPECT_EQ(t.merges()[0], (CellRange{1, 1, 1, 3}));
  // Inserting in front of column 1 moves the merge one column right without changing its size.
  t.insertColumns(1, 1);
  EXPECT_EQ(t.merges()[0], (CellRange{1, 2, 1, 3}));
  t.insertRow(1);
  EXPECT_EQ(t.merges()[0], (CellRange{2, 2, 1, 3}));
  t.insertRow(9);  // past the end: nothing
  EXPECT_EQ(t.rowCount(), 4);
  // A merge starting past the last row is dropped and not clipped.
  t.merge({9, 1, 2, 2});  // wholly outside
  EXPECT_EQ(t.merges().size(), 1u);
}

// Rows inserted together stand where one-by-one insertion puts them, texts and merges alike
// (a merge they fall inside grows over them).
TEST(PrintTableOps, RowsInsertedTogetherStandAsInsertedOneByOne) {
  auto table = [] {
    PrintTable t = PrintTable::fromTemplate();
    t.appendRows(7);  // 10 rows
    for (int r = 1; r <= 10; ++r) t.setText(r, 1, QString::number(r));
    t.merge({1, 1, 1, 2});
    t.merge({3, 1, 3, 1});
    t.merge({6, 2, 2, 1});
    t.merge({10, 1, 1, 2});
    return t;
  };
  // The cases include rows past the end (11, 14), unsorted-looking positions that count rows
  // already inserted, and an empty list that must change nothing.
  const std::vector<std::vector<int>> cases = {{1}, {4, 5}, {2, 5, 9, 14}, {11}, {3, 12, 13, 14}, {}};
  for (const std::vector<int>& rows : cases) {
    PrintTable together = table(), oneByOne = table();
    together.insertRowsAt(rows);
    // Each position is taken as it stands after the earlier insertions; a row past the end is
    // appended because insertRow ignores it.
    for (int r : rows) {
      if (r > oneByOne.rowCount()) oneByOne.appendRows(1);
      else oneByOne.insertRow(r);
    }
    ASSERT_EQ(together.rowCount(), oneByOne.rowCount());
    for (int r = 1; r <= together.rowCount(); ++r) EXPECT_EQ(rowTexts(together, r), rowTexts(oneByOne, r)) << r;
    EXPECT_EQ(together.merges(), oneByOne.merges());
  }
}

// The merge index answers for every cell as a look through every merge does, on a table with a
// footer on each page and a remark block.
TEST_F(PrintTableTest, TheMergeIndexAnswersAsEveryMergeDoes) {
  ListPrintJob job = plainJob();
  job.rowsPerPage = 3;
  job.footerParts = {"页脚"};
  job.totals = TotalsMode::Count;
  job.remark = "备注";
  const PrintTable t = BuildPrintTable(job, source({"名称", "数量"}, numberedRows(20))).table;
  ASSERT_GT(t.merges().size(), 8u);
  const MergeIndex index(t);
  // Rows 0 and rowCount()+1 and the matching columns check that out-of-range cells answer as
  // mergeAt does.
  for (int r = 0; r <= t.rowCount() + 1; ++r) {
    int joined = r;
    for (const CellRange& m : t.merges())
      if (m.row == r) joined = std::max(joined, m.lastRow());
    EXPECT_EQ(index.lastRowJoined(r), joined) << r;
    for (int c = 0; c <= t.columnCount() + 1; ++c) EXPECT_EQ(index.at(r, c), t.mergeAt(r, c)) << r << "," << c;
  }
}

}  // namespace
}  // namespace sk::lists
