/*
 * Turns a print job's paper choice into a paper size in tenths of a millimetre, derives the page
 * set-up from the job, inserts footer rows into the table and splits the body rows into pages.
 * layoutPages takes the set-up and the printed paper size and gives the rows each page paints
 * under the repeated heading rows. The page ends set by InsertPageFooterRows take precedence in
 * layoutPages over any rows-per-page count.
 */
#include "lists/PrintPaging.h"

#include "lists/PrintTable.h"

#include <QPrinterInfo>
#include <algorithm>
#include <cmath>

namespace sk::lists {

namespace {

QPageSize custom(double w, double h, const QString& name) {
  // ExactMatch keeps the given millimetres instead of letting Qt match the size to a nearby
  // standard one.
  return QPageSize(QSizeF(w, h), QPageSize::Millimeter, name, QPageSize::ExactMatch);
}

}  // namespace

QPageSize printPaperSize(int paper) {
  switch (paper) {
    case 1: return QPageSize(QPageSize::A3);
    case 2: return QPageSize(QPageSize::A4);
    case 3: return QPageSize(QPageSize::A5);
    case 4: return QPageSize(QPageSize::B4);
    case 5: return QPageSize(QPageSize::JisB5);  // 182 × 257, as the choice says
    case 6: return custom(215, 275, QStringLiteral("四开"));
    case 7: return custom(146, 215, QStringLiteral("十六开"));
    case 8: return custom(97, 151, QStringLiteral("三十二开"));
    default: break;
  }
  // 0 and any value outside 1 to 8 come here: the default printer's paper, or A4 when there is
  // none.
  const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
  if (!printer.isNull() && printer.defaultPageSize().isValid()) return printer.defaultPageSize();
  return QPageSize(QPageSize::A4);
}

QSize paperExtent(int paper, int orientation) {
  const QSizeF mm = printPaperSize(paper).size(QPageSize::Millimeter);
  // Millimetres to tenths, rounded: A4 gives 2100 × 2970.
  const int w = int(std::lround(mm.width() * 10)), h = int(std::lround(mm.height() * 10));
  // Orientation 1 puts the longer side across (2970 × 2100); any other value puts the shorter side
  // across.
  return orientation == 1 ? QSize(std::max(w, h), std::min(w, h)) : QSize(std::min(w, h), std::max(w, h));
}

int usableWidth(const PrintPageSetup& setup) {
  return paperExtent(setup.paper, setup.orientation).width() - setup.leftMargin - setup.rightMargin;
}

bool tableTooWide(const ListPrintJob& job, int totalWidth) {
  return tableTooWide(job, totalWidth, paperExtent(job.paper, job.orientation));
}

bool tableTooWide(const ListPrintJob& job, int totalWidth, QSize paper) {
  // Measured against the default margins of 100 each, not the job's: on portrait A4 a table up to
  // 1900 wide fits.
  const PrintPageSetup s;
  return totalWidth > paper.width() - s.leftMargin - s.rightMargin;
}

PrintPageSetup pageSetupFor(const ListPrintJob& job, int totalWidth, bool shrink) {
  return pageSetupFor(job, totalWidth, shrink, paperExtent(job.paper, job.orientation));
}

PrintPageSetup pageSetupFor(const ListPrintJob& job, int totalWidth, bool shrink, QSize paper) {
  PrintPageSetup s;  // the template's
  s.paper = job.paper;
  s.orientation = job.orientation;
  if (shrink) {
    // A shrunk printout keeps the default margins, 0 rows per page and the page number at 6;
    // layoutPages reads -1 as fitting the table to the width.
    s.scale = -1;
    return s;
  }
  const int u = paper.width() - s.leftMargin - s.rightMargin;
  // u plus the two margins is the paper's width, so centring gives (paper width - totalWidth) / 2:
  // 300 for a 1500-wide table on 2100.
  s.leftMargin = job.centre ? (u + s.leftMargin + s.rightMargin - totalWidth) / 2 : 180;
  s.topMargin = 180;
  s.bottomMargin = 180;
  s.scale = 100;
  s.rowsPerPage = job.rowsPerPage;
  s.pageNumberPosition = job.pageNumberPosition;
  return s;
}

FooterPageSpace footerPageSpace(const ListPrintJob& job) {
  FooterPageSpace f;
  f.paperHeight = paperExtent(job.paper, job.orientation).height();
  // The title row is taken as three times the title font size; the top and bottom margins stay at
  // 180.
  f.titleHeight = 3 * int(job.titleFont.size);
  return f;
}

void InsertPageFooterRows(PrintTable& table, int bodyFontSize, const QString& text, int rowsPerPage,
                          const FooterPageSpace& space) {
  // The row count before any footer goes in.
  const int r = table.rowCount();
  // Where the footers stand once inserted. Each goes after the ones before it, so the rows are
  // found first (as numbered with the earlier footers in) and go in together.
  std::vector<int> footers;
  auto insertBefore = [&](int row) {
    // Positions past the end, counting the footers already taken, are refused and leave the end to
    // the closing footer; only accepted footers add to the shift k.
    if (row > r + int(footers.size())) return false;  // past the end: the closing footer ends the table
    footers.push_back(row);
    return true;
  };
  if (rowsPerPage > 0) {
    // After every rowsPerPage-th data row (data row i is table row i + 3, moved down by the
    // footers before it).
    int k = 0;
    for (int i = 1; i <= r; ++i)
      if ((i % rowsPerPage == 0 || i == r) && insertBefore(i + k + 4)) ++k;
  } else {
    // The height of row 2 and the height of row 4, the first data row, set how many rows a page
    // holds.
    const int e = table.rowHeight(2);
    const int h = table.rowHeight(4);
    const int s = int(space.paperHeight - space.topMargin - space.bottomMargin - space.titleHeight - e -
                      1.7 * bodyFontSize);
    // A page that cannot hold the heading rows and a few data rows gets no page footers.
    const int l = h > 0 ? s / h - 4 : 0;
    // With paper 2970, margins of 180, a title of 90, row 2 at 60 and a body font of 30, s is
    // 2409. Rows of 60 then give 40 - 4 = 36 rows per page and at most r / 36 footers, at table
    // rows 39, 75 and so on.
    if (l > 0) {
      const int m = r / l;
      int j = 0;
      for (int i = l; i <= r; i += l)
        if (j != m && insertBefore(i + 3)) ++j;
    }
  }
  // All footers go in at once, at positions numbered as they will stand afterwards; then one row
  // is appended for the closing footer, which ends no page.
  table.insertRowsAt(footers);
  table.appendRows(1);
  const int closing = table.rowCount();
  for (int f : footers) table.setEndsPage(f, true);
  footers.push_back(closing);
  const int n = table.columnCount();
  for (int f : footers) {
    const CellRange row{f, 1, 1, n};
    table.merge(row);
    table.setText(f, 1, text);
    table.setAlignment(row, TopCentre);
    table.setFontSize(row, 30);
    // Only the top edge stays, so the footer shows as a line under the rows above it.
    table.clearBorders(row, LeftEdge | RightEdge | BottomEdge);
  }
}

PrintLayout layoutPages(const PrintTable& table, const PrintPageSetup& setup, QSize paper) {
  PrintLayout layout;
  layout.paper = paper;
  const int g = table.totalWidth();
  const int usable = paper.width() - setup.leftMargin - setup.rightMargin;
  // With -1 the table shrinks to the usable width: 1900 usable over a 2500-wide table gives 0.76.
  // An empty table, or no usable width, keeps 1.
  layout.scale = setup.scale == -1 ? (g > 0 && usable > 0 ? double(usable) / g : 1.0) : setup.scale / 100.0;
  if (layout.scale <= 0) layout.scale = 1;

  // The heading rows repeat on every page, so their height comes off each page's room.
  const int fixed = std::min(table.fixedRows(), table.rowCount());
  const MergeIndex merges(table);
  double heading = 0;
  for (int r = 1; r <= fixed; ++r) heading += table.rowHeight(r);
  // The room is in table units, the page height over the scale: at 0.76 on A4, 2610 / 0.76 is
  // about 3434, less the heading.
  const double room = (paper.height() - setup.topMargin - setup.bottomMargin) / layout.scale - heading;
  bool explicitEnds = false;
  // Any page end among the body rows turns rowsPerPage off.
  for (int r = fixed + 1; r <= table.rowCount(); ++r) explicitEnds = explicitEnds || table.endsPage(r);

  std::vector<int> page;
  double used = 0;
  int counted = 0;
  auto closePage = [&]() {
    if (page.empty()) return;
    layout.pages.push_back(std::move(page));
    // The moved-from vector is cleared so the next page starts empty.
    page.clear();
    used = 0;
    counted = 0;
  };
  int first = fixed + 1;
  while (first <= table.rowCount()) {
    // Rows joined by a merge stay on one page.
    int last = merges.lastRowJoined(first);
    // The group widens until no row in it belongs to a merge that reaches further down.
    for (int r = first + 1; r <= last; ++r) last = std::max(last, merges.lastRowJoined(r));
    double height = 0;
    for (int r = first; r <= last; ++r) height += table.rowHeight(r);
    // Only a page that already has rows is closed, so a group taller than the room still gets a
    // page to itself; 1e-6 absorbs rounding.
    if (!page.empty() && used + height > room + 1e-6) closePage();
    for (int r = first; r <= last; ++r) page.push_back(r);
    used += height;
    counted += last - first + 1;
    // counted can pass rowsPerPage when a merged group straddles it; the page then closes after
    // the whole group.
    if (table.endsPage(last) || (!explicitEnds && setup.rowsPerPage > 0 && counted >= setup.rowsPerPage)) closePage();
    first = last + 1;
  }
  closePage();
  // There is always at least one page, so the heading prints even with no body rows and
  // PaintPrintPage has an index 0.
  if (layout.pages.empty()) layout.pages.emplace_back();  // the heading alone
  return layout;
}

QString pageNumberText(int n, int count) { return QStringLiteral("第%1页/共%2页").arg(n).arg(count); }

}  // namespace sk::lists
