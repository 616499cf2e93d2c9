/*
 * Shows the printout's pages stacked in one scroll area and paints only the sheets that meet the
 * exposed rectangle, each through PaintPrintPage with the painter scaled from tenths of a
 * millimetre to screen pixels. Every position comes from the zoom: pagePixels gives a sheet's size
 * and pageTop its place, so page i starts at Gap + i × (height + Gap). Zoom changes, fits and
 * resizes all pass through changeZoom and updateScrollBars. tellPage signals the page under the
 * view's middle only when that page changes.
 */
#include "lists/PrintPageView.h"

#include "lists/PrintPainter.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cmath>

namespace sk::lists {

namespace {

// Room around and between the pages, in screen pixels.
constexpr int Gap = 12;

}  // namespace

// Without a paper size in the layout, 2100 × 2970 (A4 portrait) is used.
PrintPageView::PrintPageView(std::shared_ptr<const PrintTable> table, std::shared_ptr<const PrintLayout> layout,
                             const PrintPageSetup& setup, QWidget* parent)
    : QAbstractScrollArea(parent), table_(std::move(table)), layout_(std::move(layout)), setup_(setup),
      paper_(layout_->paper.isEmpty() ? QSize(2100, 2970) : layout_->paper) {
  setObjectName(QStringLiteral("页面"));
  viewport()->setBackgroundRole(QPalette::Dark);
  viewport()->setAutoFillBackground(true);
  verticalScrollBar()->setSingleStep(Gap * 4);
  horizontalScrollBar()->setSingleStep(Gap * 4);
  updateScrollBars();
}

// 254 tenths of a millimetre make an inch: at 96 dpi and zoom 1 a unit is about 0.378 pixels, so a
// width of 2100 becomes 794 pixels.
double PrintPageView::pixelsPerUnit() const { return zoom_ * logicalDpiX() / 254.0; }

QSize PrintPageView::pagePixels() const {
  const double k = pixelsPerUnit();
  // At least one pixel each way, so the page step that currentPage and paintEvent divide by is
  // never zero.
  return QSize(std::max(1, int(std::lround(paper_.width() * k))), std::max(1, int(std::lround(paper_.height() * k))));
}

int PrintPageView::pageTop(int page) const {
  // Computed in 64 bits and capped at INT_MAX, so a very long printout at a large zoom cannot
  // overflow an int.
  const qint64 top = Gap + qint64(page) * (pagePixels().height() + Gap);
  return int(std::min<qint64>(top, INT_MAX));
}

void PrintPageView::updateScrollBars() {
  const QSize page = pagePixels();
  const qint64 height = Gap + qint64(pageCount()) * (page.height() + Gap);
  const int width = page.width() + 2 * Gap;
  const QSize view = viewport()->size();
  verticalScrollBar()->setPageStep(view.height());
  // The content is every sheet with a Gap above it and one more below the last; the range is what
  // exceeds the view, never below 0.
  verticalScrollBar()->setRange(0, int(std::clamp<qint64>(height - view.height(), 0, INT_MAX)));
  horizontalScrollBar()->setPageStep(view.width());
  horizontalScrollBar()->setRange(0, std::max(0, width - view.width()));
}

int PrintPageView::currentPage() const {
  const int step = pagePixels().height() + Gap;
  // The content point at the view's middle, less the first Gap: with a step of 1135, a scroll
  // value of 2000 and a 600-pixel view it is 2288, which is page 2.
  const qint64 middle = qint64(verticalScrollBar()->value()) + viewport()->height() / 2 - Gap;
  return int(std::clamp<qint64>(middle / step, 0, std::max(0, pageCount() - 1)));
}

void PrintPageView::showPage(int page) {
  page = std::clamp(page, 0, std::max(0, pageCount() - 1));
  // pageTop(page) - Gap is page × step, so the Gap above the sheet shows at the view's top.
  verticalScrollBar()->setValue(pageTop(page) - Gap);
  // setValue may leave the value unchanged and then calls no scrollContentsBy, so the page is told
  // here as well.
  tellPage();
}

void PrintPageView::changeZoom(double zoom, Fit fit) {
  // The fit is stored before the early return, so setZoom ends fitting even when the zoom stays
  // the same.
  fit_ = fit;
  zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  if (std::abs(zoom - zoom_) < 1e-9) return;
  // The page in view stays in view, at the same place on it.
  const int page = currentPage();
  const int step = pagePixels().height() + Gap;
  // The fraction of a page step scrolled past this page's start; 0.4 of the old step becomes 0.4
  // of the new one.
  const double within = double(verticalScrollBar()->value() - (pageTop(page) - Gap)) / step;
  zoom_ = zoom;
  // The range must grow before setValue, which would otherwise clamp to the old range.
  updateScrollBars();
  const int newStep = pagePixels().height() + Gap;
  verticalScrollBar()->setValue(pageTop(page) - Gap + int(std::lround(within * newStep)));
  viewport()->update();
  emit zoomChanged(zoom_);
  tellPage();
}

void PrintPageView::setZoom(double zoom) { changeZoom(zoom, Fit::None); }

void PrintPageView::fitWidth() {
  fit_ = Fit::Width;
  applyFit();
}

void PrintPageView::fitPage() {
  fit_ = Fit::Page;
  applyFit();
}

void PrintPageView::applyFit() {
  // Pixels per unit at zoom 1, with a Gap left on each side: an 818-pixel-wide view at 96 dpi fits
  // a 2100-wide paper at (818 - 24) / 793.7, about 1.0; changeZoom clamps the result.
  const double unit = logicalDpiX() / 254.0;
  const QSize view = viewport()->size();
  const double byWidth = (view.width() - 2.0 * Gap) / (paper_.width() * unit);
  const double byHeight = (view.height() - 2.0 * Gap) / (paper_.height() * unit);
  // With Fit::None neither branch runs, so a zoom set by hand survives resizes.
  const Fit fit = fit_;
  if (fit == Fit::Width) changeZoom(byWidth, fit);
  else if (fit == Fit::Page) changeZoom(std::min(byWidth, byHeight), fit);
}

void PrintPageView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The page steps follow the viewport's size, and applyFit may return without updating the scroll
  // bars when the zoom does not change.
  updateScrollBars();
  applyFit();
}

// Sheets are placed from the scroll values, so the whole viewport is repainted rather than its
// pixels shifted.
void PrintPageView::scrollContentsBy(int, int) {
  viewport()->update();
  tellPage();
}

void PrintPageView::tellPage() {
  const int page = currentPage();
  if (page == toldPage_) return;
  toldPage_ = page;
  emit currentPageChanged(page);
}

void PrintPageView::paintEvent(QPaintEvent* event) {
  QPainter p(viewport());
  const QSize page = pagePixels();
  const int step = page.height() + Gap;
  // The sheet starts at Gap and scrolls when it is wider than the view; otherwise it is centred.
  const int x = horizontalScrollBar()->maximum() > 0 ? Gap - horizontalScrollBar()->value()
                                                     : (viewport()->width() - page.width()) / 2;
  const qint64 scrolled = verticalScrollBar()->value();
  const QRect area = event->rect();
  // The first and last pages whose steps the exposed rectangle reaches; the loop still skips a
  // sheet that misses it, as when only a Gap is exposed.
  const int first = int(std::max<qint64>(0, (scrolled + area.top() - Gap) / step));
  const int last = int(std::min<qint64>(pageCount() - 1, (scrolled + area.bottom()) / step));
  const double k = pixelsPerUnit();
  for (int i = first; i <= last; ++i) {
    const QRect sheet(x, int(pageTop(i) - scrolled), page.width(), page.height());
    if (!sheet.intersects(area)) continue;
    p.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 60));
    p.fillRect(sheet, Qt::white);
    p.save();
    p.setClipRect(sheet);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // From here PaintPrintPage draws in tenths of a millimetre from the paper's corner; restore
    // drops the transform and clip before the next sheet.
    p.translate(sheet.topLeft());
    p.scale(k, k);
    PaintPrintPage(p, *table_, *layout_, setup_, i);
    p.restore();
    emit pagePainted(i);
  }
}

}  // namespace sk::lists
