/*
 * Turns a template and its filled data into pages of band placements, and paints them.
 * layOutReport chooses a label grid or a flowing list; both give each band a millimetre origin on
 * a page. paintReport walks the pages and hands each placement to a Painter, which converts
 * millimetres to device units and draws text, lines and EAN-13 barcodes. Template texts are
 * expanded per record by expandText, while the named boxes the program filled are drawn as given.
 */
#include "platform/report/ReportPainter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include "platform/report/Ean13Symbol.h"
#include "platform/report/TextFit.h"
#include "platform/text/NumberText.h"

namespace sk::report {

namespace {

// Tolerance in millimetres, so a band that ends on the bottom margin up to rounding still counts
// as fitting.
const double kEpsilon = 0.01;

// 300.5, 300 (not 300.00), -2; sums of amounts are rounded to cents first.
QString formatSum(double value) { return values::NumberText(values::RoundHalfAway(value, values::MoneyDecimals)); }

QFont qtFont(const ReportFont& f) {
  QFont font(f.family);
  font.setPointSizeF(f.size);
  font.setBold(f.bold);
  // Glyphs straight from the character map: a PDF's text layer is built from that map, so
  // glyphs that shaping substitutes (digits after Latin letters in CJK fonts) lose their text.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

class Painter {
 public:
  // Scales come from the device's logical DPI: at 600 dpi one millimetre is 600 / 25.4 ≈ 23.6
  // units, so a 10 mm box is about 236 units wide.
  Painter(QPainter& painter, const ReportData& data)
      : p_(painter),
        data_(data),
        xPerMm_(painter.device()->logicalDpiX() / 25.4),
        yPerMm_(painter.device()->logicalDpiY() / 25.4) {}

  void band(const BandPlacement& at) {
    for (const ReportItem& item : at.band->items) {
      const QRectF r = toDevice(item.rect.translated(at.origin));
      switch (item.kind) {
        case ReportItem::Kind::Text: text(item, r, at.record); break;
        case ReportItem::Kind::Line: line(item, r); break;
        case ReportItem::Kind::Barcode: barcode(item, r, at.record); break;
      }
    }
  }

 private:
  QRectF toDevice(const QRectF& mm) const {
    return {mm.x() * xPerMm_, mm.y() * yPerMm_, mm.width() * xPerMm_, mm.height() * yPerMm_};
  }

  void text(const ReportItem& item, const QRectF& r, int record) {
    // A box the program filled shows its text as given; braces in it are no placeholders.
    QString shown = !item.name.isEmpty() && data_.hasBoxText(item.name) ? data_.boxText(item.name)
                                                                        : expandText(item.text, data_, record);
    if (shown.isEmpty()) return;
    // Without wrapping, line breaks become spaces so the text stays on one line.
    if (!item.wrap) shown.replace('\n', ' ');
    // Never cut: a number too wide for its box is drawn smaller, or in lines that reach below
    // the box; only a text without digits is shortened.
    const report::FittedText fit = fitText(shown, qtFont(item.font), r.size(), int(item.align | Qt::AlignVCenter),
                                           item.wrap, MinimumReadableMm * 72 / 25.4, p_.device());
    QRectF box = r;
    // The box grows downward to the fitted height, and TextDontClip lets lines that reach below
    // the box still show.
    if (fit.size.height() > box.height()) box.setHeight(fit.size.height());
    p_.setFont(fit.font);
    p_.setPen(Qt::black);
    p_.drawText(box, fit.flags | Qt::TextDontClip, fit.text);
  }

  void line(const ReportItem& item, const QRectF& r) {
    // The width is the item's millimetres in device units; Qt measures dash patterns in pen
    // widths, so dashes are 4 and gaps 3 line widths long.
    QPen pen(Qt::black, item.lineWidth * yPerMm_, Qt::SolidLine, Qt::FlatCap);
    if (item.dashed) pen.setDashPattern({4, 3});
    p_.setPen(pen);
    // The line runs corner to corner of its rect: a zero height gives a horizontal line and a zero
    // width a vertical one.
    p_.drawLine(r.topLeft(), r.bottomRight());
  }

  void barcode(const ReportItem& item, const QRectF& r, int record) {
    const QString digits = data_.field(record, item.field).trimmed();
    if (!digits.isEmpty()) paintEan13(p_, r, digits, qtFont(item.font), item.digits, xPerMm_);
  }

  QPainter& p_;
  const ReportData& data_;
  double xPerMm_;
  double yPerMm_;
};

void layOutLabels(const ReportTemplate& t, const ReportData& data, ReportPages& out) {
  const LabelGrid& grid = *t.labels;
  // Trailing blank records are dropped so they add no empty page, while blank records before the
  // last filled one still take their slot.
  int last = data.recordCount() - 1;
  while (last >= 0 && data.isBlank(last)) --last;
  for (int i = 0; i <= last; ++i) {
    // Example: with 3 columns × 2 rows (6 per page), record 7 lands on page 1, slot 1.
    const int page = i / grid.perPage();
    // i grows by one, so page is never more than one past the last existing page.
    if (page >= out.pages.size()) out.pages.emplaceBack();
    if (!data.isBlank(i)) out.pages[page].append({&t.detail, i, grid.origin(i % grid.perPage(), t.margins)});
  }
}

void layOutList(const ReportTemplate& t, const ReportData& data, ReportPages& out) {
  const double bottom = t.paper.height() - t.margins.bottom();
  double y = t.margins.top();
  out.pages.emplaceBack();
  auto place = [&](const ReportBand& band, int record) {
    // A band with neither height nor items, such as an absent header or footer, takes no space.
    if (band.height <= 0 && band.items.isEmpty()) return;
    // A band that would cross the bottom margin starts a new page unless y is still at the page
    // top, so an overtall band is placed instead of opening empty pages without end; roll paper
    // never breaks.
    if (!t.rollPaper() && y + band.height > bottom + kEpsilon && y > t.margins.top() + kEpsilon) {
      out.pages.emplaceBack();
      y = t.margins.top();
    }
    // Blank records are not drawn but still advance y, leaving their height empty.
    if (record < 0 || !data.isBlank(record)) out.pages.last().append({&band, record, QPointF(t.margins.left(), y)});
    y += band.height;
  };
  place(t.header, -1);
  for (int i = 0; i < data.recordCount(); ++i) place(t.detail, i);
  place(t.footer, -1);
  // Example: 5 mm top and bottom margins, a 20 mm header, three 10 mm details and a 15 mm footer
  // end at y = 70, so the roll is 75 mm long.
  if (t.rollPaper()) out.paper.setHeight(y + t.margins.bottom());
}

}  // namespace

QString expandText(const QString& text, const ReportData& data, int record) {
  if (!text.contains('{')) return text;
  QString out;
  int i = 0;
  while (i < text.size()) {
    const int open = text.indexOf('{', i);
    const int close = open < 0 ? -1 : text.indexOf('}', open + 1);
    // An unmatched '{' and everything after it are copied unchanged.
    if (open < 0 || close < 0) {
      out += text.mid(i);
      break;
    }
    out += text.mid(i, open - i);
    const QString name = text.mid(open + 1, close - open - 1).trimmed();
    if (name.compare(QLatin1String("count"), Qt::CaseInsensitive) == 0) out += QString::number(data.filledCount());
    else if (name.startsWith(QLatin1String("sum:"), Qt::CaseInsensitive)) out += formatSum(data.sum(name.mid(4)));
    else if (!name.isEmpty() && !name.contains('{')) out += data.field(record, name);
    else out += text.mid(open, close - open + 1);
    i = close + 1;
  }
  return out;
}

ReportPages layOutReport(const ReportTemplate& report, const ReportData& data) {
  ReportPages out;
  out.paper = report.paper;
  if (report.labels) layOutLabels(report, data, out);
  else layOutList(report, data, out);
  return out;
}

QString contentProblem(const ReportTemplate& report, const ReportData& data) {
  // Only detail items are checked, over the barcode field of every posted record; empty fields are
  // skipped and the first invalid one gives the message.
  for (const ReportItem& item : report.detail.items) {
    if (item.kind != ReportItem::Kind::Barcode) continue;
    for (int i = 0; i < data.recordCount(); ++i) {
      const QString digits = data.field(i, item.field).trimmed();
      if (digits.isEmpty()) continue;
      const QString problem = ean13Problem(digits);
      if (!problem.isEmpty()) return problem;
    }
  }
  return {};
}

void preparePage(QPagedPaintDevice& device, const QSizeF& paperMm) {
  const bool landscape = paperMm.width() > paperMm.height();
  // The size is always given in portrait, with the orientation set apart: 100 × 60 mm becomes 60 ×
  // 100 mm landscape; ExactMatch keeps the custom size rather than a nearby standard one.
  const QSizeF portrait = landscape ? paperMm.transposed() : paperMm;
  device.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                   landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
}

bool paintReport(QPagedPaintDevice& device, const ReportData& data, const ReportPages& pages) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  Painter paint(painter, data);
  for (int i = 0; i < pages.pages.size(); ++i) {
    // newPage runs only between pages, so no empty page comes first.
    if (i > 0) device.newPage();
    for (const BandPlacement& at : pages.pages[i]) paint.band(at);
  }
  // end()'s result is returned so a failure when finishing on the device is reported as well.
  return painter.end();
}

}  // namespace sk::report
