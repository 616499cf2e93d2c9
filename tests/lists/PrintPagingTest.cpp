#include "lists/PrintPaging.h"
#include "lists/PrintTable.h"

#include <gtest/gtest.h>

namespace sk::lists {
namespace {

TEST(PrintPaging, PaperSizes) {
  struct Case {
    int paper;
    QSize portrait;
  } cases[] = {{1, {2970, 4200}}, {2, {2100, 2970}}, {3, {1480, 2100}}, {4, {2500, 3530}},
               {5, {1820, 2570}}, {6, {2150, 2750}}, {7, {1460, 2150}}, {8, {970, 1510}}};
  for (const Case& c : cases) {
    EXPECT_EQ(paperExtent(c.paper, 0), c.portrait) << c.paper;
    EXPECT_EQ(paperExtent(c.paper, 1), c.portrait.transposed()) << c.paper;
  }
  EXPECT_EQ(printPaperSize(6).name(), "四开");
  EXPECT_EQ(printPaperSize(8).name(), "三十二开");
}

TEST(PrintPaging, PageSetUpNumbers) {
  ListPrintJob job;
  job.paper = 2;  // A4: 2100 wide, 1900 usable between the template's margins of 100
  job.rowsPerPage = 25;
  job.pageNumberPosition = 2;

  EXPECT_FALSE(tableTooWide(job, 1900));
  EXPECT_TRUE(tableTooWide(job, 1901));

  PrintPageSetup s = pageSetupFor(job, 1500, false);
  EXPECT_EQ(s.leftMargin, 300);
  EXPECT_EQ(s.topMargin, 180);
  EXPECT_EQ(s.bottomMargin, 180);
  EXPECT_EQ(s.rowsPerPage, 25);
  EXPECT_EQ(s.pageNumberPosition, 2);
  EXPECT_EQ(s.scale, 100);
  EXPECT_EQ(s.paper, 2);

  job.centre = false;
  EXPECT_EQ(pageSetupFor(job, 1500, false).leftMargin, 180);

  // Landscape A4 is 2970 wide.
  job.centre = true;
  job.orientation = 1;
  EXPECT_FALSE(tableTooWide(job, 2500));
  EXPECT_EQ(pageSetupFor(job, 2500, false).leftMargin, 235);

  // Shrunk: the template's margins, rows per page and page numbers, scale -1.
  s = pageSetupFor(job, 4000, true);
  EXPECT_EQ(s.scale, -1);
  EXPECT_EQ(s.orientation, 1);
  EXPECT_EQ(s.leftMargin, 100);
  EXPECT_EQ(s.rowsPerPage, 0);
  EXPECT_EQ(s.pageNumberPosition, PrintPageSetup{}.pageNumberPosition);
}

// A table of n body rows 100 high after three heading rows of 100, 500 wide.
PrintTable bodyTable(int n) {
  PrintTable t = PrintTable::fromTemplate();
  t.appendRows(n);
  for (int r = 1; r <= t.rowCount(); ++r) t.setRowHeight(r, 100);
  t.setColumnWidth(1, 250);
  t.setColumnWidth(2, 250);
  t.setFixedRows(3);
  return t;
}

TEST(PrintPaging, RowsFillPagesUnderTheHeading) {
  PrintPageSetup s;
  s.topMargin = s.bottomMargin = 100;
  // 1000 high: 800 between the margins, 500 left under the heading.
  PrintLayout l = layoutPages(bodyTable(12), s, QSize(1000, 1000));
  ASSERT_EQ(l.pages.size(), 3u);
  EXPECT_EQ(l.pages[0], (std::vector<int>{4, 5, 6, 7, 8}));
  EXPECT_EQ(l.pages[2], (std::vector<int>{14, 15}));

  // Rows per page, when no footer row ends the pages.
  s.rowsPerPage = 4;
  l = layoutPages(bodyTable(12), s, QSize(1000, 1000));
  ASSERT_EQ(l.pages.size(), 3u);
  EXPECT_EQ(l.pages[1], (std::vector<int>{8, 9, 10, 11}));

  // Rows joined by a merge go to the next page together.
  s.rowsPerPage = 0;
  PrintTable t = bodyTable(6);
  t.merge({8, 1, 2, 2});
  l = layoutPages(t, s, QSize(1000, 1000));
  EXPECT_EQ(l.pages[0], (std::vector<int>{4, 5, 6, 7}));
  EXPECT_EQ(l.pages[1], (std::vector<int>{8, 9}));

  // Shrunk to the width: 400 usable for a table 500 wide.
  s.scale = -1;
  s.leftMargin = s.rightMargin = 100;
  l = layoutPages(bodyTable(12), s, QSize(600, 1000));
  EXPECT_DOUBLE_EQ(l.scale, 0.8);

  // A page too small for the heading still takes one row a page, never none.
  s.scale = 100;
  l = layoutPages(bodyTable(3), s, QSize(1000, 300));
  EXPECT_EQ(l.pages.size(), 3u);
  EXPECT_EQ(layoutPages(bodyTable(0), s, QSize(1000, 1000)).pages.size(), 1u);
}

}  // namespace
}  // namespace sk::lists
