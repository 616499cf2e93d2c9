/*
 * Paints a print table onto a preview, a printer or a PDF. fitRowsToText first grows rows to their
 * texts. layoutPages then splits the rows by the device's paper, and PaintPrintPage draws one
 * page: its page number in the margin, then the heading rows and the page's rows in tenths of a
 * millimetre from the margin corner, backgrounds and texts before lines. PaintFittedTable loops
 * over the pages of a paged device and checks for a stop request before each one. Shared state is
 * the font family cache, which is locked because both the preview and a printout written beside
 * the window thread use it.
 */
#include "lists/PrintPainter.h"

#include "lists/PrintTable.h"
#include "platform/db/BesideWork.h"
#include "platform/report/PdfFile.h"
#include "platform/report/TextFit.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSet>
#include <cmath>
#include <memory>
#include <mutex>

namespace sk::lists {

namespace {

// The value holds red in the low byte, then green, then blue: 0x0000FF is red and 0xFF0000 is
// blue.
QColor windowsColour(int v) { return QColor(v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff); }

QFont cellFont(const QString& face, int size, bool bold) {
  QFont f(printFontFamily(face));
  // The pixel size equals the size in table units and is at least 1; with no hinting, glyphs are
  // not adjusted to the device's pixel grid.
  f.setPixelSize(std::max(1, size));
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

int alignmentFlags(int code) {
  // code is h + 4 × v, where h is 1 for centre, 2 for right and anything else for left, and v is 1
  // for middle, 2 for bottom and anything else for top. So 5 is centred both ways and 6 is right
  // and middle.
  const int h = code % 4, v = code / 4;
  const int horizontal = h == 1 ? Qt::AlignHCenter : h == 2 ? Qt::AlignRight : Qt::AlignLeft;
  const int vertical = v == 1 ? Qt::AlignVCenter : v == 2 ? Qt::AlignBottom : Qt::AlignTop;
  return horizontal | vertical;
}

constexpr double CellPadding = 8;
constexpr double LineWidth = 2;
// Lengths are tenths of a millimetre, so a font's pixel size is its height in them.
constexpr double MinimumFontSize = report::MinimumReadableMm * 10;

// The cell's text as it is drawn inside `inner`: never cut (see TextFit).
report::FittedText fitCell(const PrintTable& t, int r, int c, const std::optional<CellRange>& m, const QSizeF& inner) {
  const PrintCell& cell = t.cell(r, c);
  // The text wraps when it has a line break or when its merge spans more than one row.
  const bool wrap = cell.text.contains(QLatin1Char('\n')) || (m && m->rows > 1);
  return report::fitText(cell.text, cellFont(cell.fontFace, cell.fontSize, cell.bold), inner, alignmentFlags(cell.align),
                         wrap, MinimumFontSize);
}

// The fonts of a walk over many cells, each made once (cells in a row mostly share one).
class CellFonts {
 public:
  struct Font {
    QFont font;
    QFontMetricsF metrics;
    double lineHeight;  // what one line takes, at the most
    QHash<QString, double> widths;  // of texts seen, which repeat down a column
    double width(const QString& text) {
      if (auto it = widths.constFind(text); it != widths.constEnd()) return *it;
      const double w = metrics.horizontalAdvance(text);
      // Widths are kept for up to 65536 texts, so a long column of distinct values cannot grow the
      // cache without bound; after that, new texts are measured on every call.
      if (widths.size() < 65536) widths.insert(text, w);
      return w;
    }
  };
  Font& of(const PrintCell& cell) {
    // Consecutive cells mostly share a font, so the last one is compared before a key is built.
    if (last_ && lastSize_ == cell.fontSize && lastBold_ == cell.bold && lastFace_ == cell.fontFace) return *last_;
    const QString key = QStringLiteral("%1|%2|%3").arg(cell.fontFace).arg(cell.fontSize).arg(cell.bold);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
      const QFont f = cellFont(cell.fontFace, cell.fontSize, cell.bold);
      const QFontMetricsF m(f);
      // The Font is held by shared_ptr, so last_ stays valid when the hash grows and moves its
      // values; lineHeight is the larger of height and line spacing.
      it = fonts_.insert(key, std::make_shared<Font>(Font{f, m, std::max(m.height(), m.lineSpacing()), {}}));
    }
    last_ = it->get();
    lastFace_ = cell.fontFace;
    lastSize_ = cell.fontSize;
    lastBold_ = cell.bold;
    return *last_;
  }

 private:
  QHash<QString, std::shared_ptr<Font>> fonts_;
  Font* last_ = nullptr;
  QString lastFace_;
  int lastSize_ = 0;
  bool lastBold_ = false;
};

double spanWidth(const PrintTable& t, int c, int columns) {
  double w = 0;
  // Sums the widths of columns c to c + columns - 1.
  for (int i = c; i < c + columns; ++i) w += t.columnWidth(i);
  return w;
}

void paintPageNumber(QPainter& p, int position, int n, int count, QSize paper, const PrintPageSetup& s) {
  if (position < 1 || position > 6) return;
  const bool top = position <= 3;
  // Positions 1 to 3 draw in the top margin and 4 to 6 in the bottom one; h of 0, 1 and 2 means
  // left, centre and right, so 5 is bottom centre.
  const int h = (position - 1) % 3;
  // The band lies between the side margins, in paper units, because it is drawn before the painter
  // moves to the table's corner.
  const QRectF band(s.leftMargin, top ? 0 : paper.height() - s.bottomMargin,
                    paper.width() - s.leftMargin - s.rightMargin, top ? s.topMargin : s.bottomMargin);
  p.setFont(cellFont(PrintTable::TemplateFace, 30, false));
  p.setPen(Qt::black);
  p.drawText(band, Qt::AlignVCenter | (h == 0 ? Qt::AlignLeft : h == 1 ? Qt::AlignHCenter : Qt::AlignRight),
             pageNumberText(n, count));
}

// The merges that reach into the rows of one page, looked up by cell.
class PageMerges {
 public:
  PageMerges(const PrintTable& t, const std::vector<int>& rows) {
    if (rows.empty()) return;
    // The heading rows come first and the page's rows follow in ascending order, so first and last
    // bound every row painted, and any merge touching that span is kept.
    const int first = rows.front(), last = rows.back();
    for (const CellRange& m : t.merges())
      if (m.lastRow() >= first && m.row <= last) merges_.push_back(m);
  }
  std::optional<CellRange> at(int r, int c) const {
    for (const CellRange& m : merges_)
      if (m.contains(r, c)) return m;
    return std::nullopt;
  }

 private:
  std::vector<CellRange> merges_;
};

// One page of the table: the heading rows, then rows, from the table's top-left corner.
void paintRows(QPainter& p, const PrintTable& t, const std::vector<int>& rows) {
  const PageMerges merges(t, rows);
  const int cols = t.columnCount();
  std::vector<double> x(size_t(cols) + 2, 0);
  // x[c] is the left side of column c and x[cols + 1] the table's right edge, so x[c + colSpan]
  // stays in range for a merge that reaches the last column.
  for (int c = 1; c <= cols; ++c) x[size_t(c + 1)] = x[size_t(c)] + t.columnWidth(c);
  QHash<int, double> y;  // top of each row on this page
  double at = 0;
  for (int r : rows) {
    y.insert(r, at);
    at += t.rowHeight(r);
  }
  auto rectOf = [&](int r, int c, int rowSpan, int colSpan) {
    double h = 0;
    // Rows of a merge that are not on this page add nothing, so a merge split by a page end is cut
    // to the rows that are on it.
    for (int i = r; i < r + rowSpan; ++i)
      if (y.contains(i)) h += t.rowHeight(i);
    return QRectF(x[size_t(c)], y.value(r), x[size_t(c + colSpan)] - x[size_t(c)], h);
  };

  // Backgrounds and texts, a merged range once from its top-left cell.
  for (int r : rows) {
    for (int c = 1; c <= cols; ++c) {
      const auto m = merges.at(r, c);
      // Cells covered by a merge, other than its top-left cell, are drawn as part of it.
      if (m && (m->row != r || m->column != c)) continue;
      const PrintCell& cell = t.cell(r, c);
      const QRectF rect = m ? rectOf(r, c, m->rows, m->columns) : rectOf(r, c, 1, 1);
      // A negative background means no fill.
      if (cell.background >= 0) p.fillRect(rect, windowsColour(cell.background));
      if (cell.text.isEmpty()) continue;
      // Padding applies only at the sides; the fitted alignment flags place the text vertically.
      QRectF inner = rect.adjusted(CellPadding, 0, -CellPadding, 0);
      const report::FittedText fit = fitCell(t, r, c, m, inner.size());
      // Rows have grown to their texts (fitRowsToText); a row split by a page end has not.
      if (fit.size.height() > inner.height()) inner.setHeight(fit.size.height());
      p.setFont(fit.font);
      p.setPen(windowsColour(cell.fontColour));
      // TextDontClip lets text that has grown run past its cell rather than be cut.
      p.drawText(inner, fit.flags | Qt::TextDontClip, fit.text);
    }
  }

  // Lines: each cell draws its own edges, none inside a merged range.
  QPen pen(Qt::black, LineWidth);
  // Square caps make lines that meet at a corner close it.
  pen.setCapStyle(Qt::SquareCap);
  p.setPen(pen);
  auto sameMerge = [&](int r1, int c1, int r2, int c2) {
    const auto m = merges.at(r1, c1);
    return m && m->contains(r2, c2);
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = rows[i];
    const double top = y.value(r), bottom = top + t.rowHeight(r);
    for (int c = 1; c <= cols; ++c) {
      const int e = t.cell(r, c).edges;
      if (!e) continue;
      const double left = x[size_t(c)], right = x[size_t(c + 1)];
      // An edge is skipped when the neighbour across it lies in the same merge, so no line crosses
      // a merged range; neighbours are table rows, which may be on another page.
      if ((e & LeftEdge) && !(c > 1 && sameMerge(r, c, r, c - 1))) p.drawLine(QPointF(left, top), QPointF(left, bottom));
      if ((e & RightEdge) && !(c < cols && sameMerge(r, c, r, c + 1)))
        p.drawLine(QPointF(right, top), QPointF(right, bottom));
      if ((e & TopEdge) && !(r > 1 && sameMerge(r, c, r - 1, c))) p.drawLine(QPointF(left, top), QPointF(right, top));
      if ((e & BottomEdge) && !(r < t.rowCount() && sameMerge(r, c, r + 1, c)))
        p.drawLine(QPointF(left, bottom), QPointF(right, bottom));
    }
  }
}

}  // namespace

// Takes the table by copy and returns it with rows grown to their cells' texts. A stop request,
// checked every 1024 rows, returns the table fitted only up to that point.
PrintTable fitRowsToText(PrintTable fitted) {
  const MergeIndex merges(fitted);
  CellFonts fonts;
  for (int r = 1; r <= fitted.rowCount(); ++r) {
    if (r % 1024 == 0 && db::WorkStopRequested()) break;
    for (int c = 1; c <= fitted.columnCount(); ++c) {
      const auto m = merges.at(r, c);
      const PrintCell& cell = fitted.cell(r, c);
      if ((m && (m->row != r || m->column != c)) || cell.text.isEmpty()) continue;
      // A merge running past the table's end counts only the rows that exist.
      const int rows = m ? std::min(m->rows, fitted.rowCount() - r + 1) : 1;
      double height = 0;
      for (int i = r; i < r + rows; ++i) height += fitted.rowHeight(i);
      // The width inside the padding of 8 on each side.
      const double width = spanWidth(fitted, c, m ? m->columns : 1) - 2 * CellPadding;
      // A line that fits whole at its size needs no more height than one line (most cells).
      if (rows == 1 && !cell.text.contains(QLatin1Char('\n'))) {
        CellFonts::Font& f = fonts.of(cell);
        // The slack of 1 keeps a text that only just fits off this fast path, so fitText measures
        // it.
        if (f.lineHeight <= height && f.width(cell.text) <= width - 1) continue;
      }
      // The text is measured inside the whole span; fitText decides the wrapping and font size,
      // down to MinimumFontSize.
      const report::FittedText fit = fitCell(fitted, r, c, m, QSizeF(width, height));
      // The last row of the cell takes what is missing.
      if (fit.size.height() > height + 0.5) {
        const int last = r + rows - 1;
        // The shortfall is rounded up: a 60-high row whose text needs 73.2 grows by 14 to 74, and
        // shortfalls up to 0.5 are ignored.
        fitted.setRowHeight(last, fitted.rowHeight(last) + int(std::ceil(fit.size.height() - height)));
      }
    }
  }
  return fitted;
}

QString printFontFamily(const QString& face) {
  // Asked by the preview's pages and by a printout written beside the window thread.
  static std::mutex lock;
  // Maps each face to its family and is filled once per face for the life of the program; the
  // mutex also covers reads, because an insert can rehash.
  static QHash<QString, QString> resolved;
  std::lock_guard guard(lock);
  auto found = resolved.constFind(face);
  if (found != resolved.constEnd()) return *found;
  QString family = face;
  // A face the system has keeps its name. A missing face in the song list tries Noto Serif CJK SC
  // and then Noto Sans CJK SC, and any other missing face tries only the Sans; if none is present,
  // the face is kept as given.
  if (!QFontDatabase::hasFamily(face)) {
    static const QStringList song = {QStringLiteral("宋体"), QStringLiteral("新宋体"), QStringLiteral("SimSun"),
                                     QStringLiteral("NSimSun")};
    const QStringList candidates = song.contains(face, Qt::CaseInsensitive)
                                       ? QStringList{QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")}
                                       : QStringList{QStringLiteral("Noto Sans CJK SC")};
    for (const QString& c : candidates)
      if (QFontDatabase::hasFamily(c)) {
        family = c;
        break;
      }
  }
  resolved.insert(face, family);
  return family;
}

QStringList printTextFamilies(const PrintTable& t) {
  // Text a face lacks falls back to the application's font, which the PDF's text map takes in too.
  QSet<QString> faces{PrintTable::TemplateFace};
  const QString* last = nullptr;
  for (int r = 1; r <= t.rowCount(); ++r)
    for (int c = 1; c <= t.columnCount(); ++c) {
      const QString& face = t.cell(r, c).fontFace;
      // Runs of one face are common, so a face equal to the previous cell's face is not inserted
      // again.
      if (last && *last == face) continue;
      faces.insert(face);
      last = &face;
    }
  QStringList families;
  for (const QString& face : faces) {
    const QString family = printFontFamily(face);
    // Several faces can map to one family, which is listed only once; the order follows the set
    // and is not fixed.
    if (!families.contains(family)) families << family;
  }
  return families;
}

void preparePrinter(QPrinter* printer, const PrintPageSetup& setup) {
  // With the full page, the painter's origin is the paper's corner and PaintPrintPage places the
  // margins itself.
  printer->setFullPage(true);
  printer->setPageSize(printPaperSize(setup.paper));
  printer->setPageOrientation(setup.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QSize paperOf(const QPagedPaintDevice& device) {
  const QRectF mm = device.pageLayout().fullRect(QPageLayout::Millimeter);
  // Converts the full page in millimetres to tenths, the units that layoutPages and the painter
  // use.
  return QSize(int(std::lround(mm.width() * 10)), int(std::lround(mm.height() * 10)));
}

void PaintPrintPage(QPainter& p, const PrintTable& table, const PrintLayout& layout, const PrintPageSetup& setup,
                    int index) {
  const int count = int(layout.pages.size());
  // An index out of range paints nothing.
  if (index < 0 || index >= count) return;
  p.save();
  // Page numbers count from 1.
  paintPageNumber(p, setup.pageNumberPosition, index + 1, count, layout.paper, setup);
  // After the page number, the painter moves to the margin corner and scales the table; restore
  // gives the caller back its transform for the next page.
  p.translate(setup.leftMargin, setup.topMargin);
  p.scale(layout.scale, layout.scale);
  std::vector<int> rows;
  // Heading rows first, then the page's own rows.
  for (int r = 1; r <= std::min(table.fixedRows(), table.rowCount()); ++r) rows.push_back(r);
  rows.insert(rows.end(), layout.pages[size_t(index)].begin(), layout.pages[size_t(index)].end());
  paintRows(p, table, rows);
  p.restore();
}

bool PaintFittedTable(const PrintTable& table, const PrintPageSetup& setup, QPagedPaintDevice* device) {
  const QSize paper = paperOf(*device);
  // The layout uses the paper the device really has, which can differ from the set-up's choice.
  const PrintLayout layout = layoutPages(table, setup, paper);
  QPainter p;
  if (!p.begin(device)) return false;
  // Lines are drawn without antialiasing and text with it.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  // With the whole paper to paint on, the painter starts at the paper's corner.
  const double unit = device->logicalDpiX() / 254.0;
  p.scale(unit, unit);
  const int count = int(layout.pages.size());
  for (int i = 0; i < count; ++i) {
    // A stop request ends the painter and returns false; pages already painted remain on the
    // device.
    if (db::WorkStopRequested()) {
      p.end();
      return false;
    }
    // newPage is called only between pages, so no blank page comes first.
    if (i > 0) device->newPage();
    PaintPrintPage(p, table, layout, setup, i);
  }
  return p.end();
}

void PaintPrintTable(const PrintTable& source, const PrintPageSetup& setup, QPrinter* printer) {
  // Rows are grown first, so the table that is painted is the same one whose fonts go to the PDF.
  const PrintTable table = fitRowsToText(source);
  // A painting that failed or was stopped is not finished as a PDF.
  if (!PaintFittedTable(table, setup, printer)) return;
  // Printed to a PDF file: Chinese that copies, searches and reads back as written.
  report::finishPrintedPdf(*printer, printTextFamilies(table));
}

bool WriteFittedTablePdf(const PrintTable& table, const PrintPageSetup& setup, const QPageLayout& paper,
                         const QString& path, const QString& title) {
  return report::writePdfFile(path, title, printTextFamilies(table), [&](QPdfWriter& writer) {
    // At 1200 dpi, the scale in PaintFittedTable is about 4.72 pixels per unit.
    writer.setResolution(1200);
    writer.setPageLayout(paper);
    return PaintFittedTable(table, setup, &writer);
  });
}

bool PrintTableToPdf(const PrintTable& table, const PrintPageSetup& setup, const QString& path) {
  // The set-up's paper with zero margins; PaintPrintPage paints the set-up's own margins.
  QPageLayout paper(printPaperSize(setup.paper),
                    setup.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
  // Rows are fitted here because WriteFittedTablePdf paints the table as given; the title is
  // empty.
  return WriteFittedTablePdf(fitRowsToText(table), setup, paper, path, QString());
}

}  // namespace sk::lists
