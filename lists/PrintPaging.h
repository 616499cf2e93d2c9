#pragma once
// Paging of the list print table: paper sizes, the page set-up, page footer rows and the
// split of the rows into pages. Lengths are tenths of a millimetre.
#include "lists/ListPrintJob.h"

#include <QPageSize>
#include <QSize>
#include <QString>
#include <vector>

namespace sk::lists {

class PrintTable;

// The 纸张 choices: 0 the default printer's paper (A4 without a printer), then A3, A4, A5, B4,
// B5, 四开, 十六开 and 三十二开.
QPageSize printPaperSize(int paper);
// Width and height of the paper in the orientation (0 portrait, 1 landscape).
QSize paperExtent(int paper, int orientation);

struct PrintPageSetup {
  int paper = 0;
  int orientation = 0;
  int leftMargin = 100;
  int rightMargin = 100;
  int topMargin = 180;
  int bottomMargin = 180;
  int rowsPerPage = 0;          // 0: as many as fit
  int pageNumberPosition = 6;   // 0 none, 1-3 top left/centre/right, 4-6 bottom
  int scale = 100;              // -1: shrunk to the page width
  bool operator==(const PrintPageSetup&) const = default;
};

// The usable width of a set-up: the paper's width less the left and right margins.
int usableWidth(const PrintPageSetup& setup);

// True when a table of width totalWidth is wider than the job's paper allows.
bool tableTooWide(const ListPrintJob& job, int totalWidth);
// The set-up of a printout: with shrink, the template's with the job's paper and orientation
// shrunk to the page width; otherwise the job's paper, orientation, rows per page and page
// numbers, margins of 180 and the table centred when the job asks for it.
PrintPageSetup pageSetupFor(const ListPrintJob& job, int totalWidth, bool shrink);
// The same two for the job's paper as paperExtent gave it (the default printer's paper is asked
// on the window thread; these run beside it).
bool tableTooWide(const ListPrintJob& job, int totalWidth, QSize paper);
PrintPageSetup pageSetupFor(const ListPrintJob& job, int totalWidth, bool shrink, QSize paper);

// Space on a page for the rows of an automatic page break: the paper height, its top and
// bottom margins and the height of the title row.
struct FooterPageSpace {
  int paperHeight = 2970;
  int topMargin = 180;
  int bottomMargin = 180;
  int titleHeight = 90;
};
FooterPageSpace footerPageSpace(const ListPrintJob& job);

// Puts a footer row after every rowsPerPage-th data row (0: as many as fit the page) and one
// at the end of the table. Each footer row is merged over all columns, holds text and draws
// only its top edge; those at page ends end their page.
void InsertPageFooterRows(PrintTable& table, int bodyFontSize, const QString& text, int rowsPerPage,
                          const FooterPageSpace& space);

// The rows after the heading rows, page by page.
struct PrintLayout {
  QSize paper;       // its width and height as it is printed
  double scale = 1;  // of the table on the paper
  std::vector<std::vector<int>> pages;
};
// paper: the paper's width and height as it is printed.
PrintLayout layoutPages(const PrintTable& table, const PrintPageSetup& setup, QSize paper);

// The page number text of page n of count.
QString pageNumberText(int n, int count);

}  // namespace sk::lists
