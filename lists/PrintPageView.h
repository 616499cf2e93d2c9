#pragma once
// The pages of a list printout one under another, as the preview shows them. Only the pages in
// view are drawn, each when it comes into view, straight from the table: a printout of many
// thousand pages costs no more to show than one of a few, in time and in memory.
#include "lists/PrintPaging.h"
#include "lists/PrintTable.h"

#include <QAbstractScrollArea>
#include <memory>

namespace sk::lists {

class PrintPageView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  // The pages of layout of a fitted table, as set up.
  PrintPageView(std::shared_ptr<const PrintTable> table, std::shared_ptr<const PrintLayout> layout,
                const PrintPageSetup& setup, QWidget* parent = nullptr);

  int pageCount() const { return int(layout_->pages.size()); }
  // The page in the middle of the view, from 0.
  int currentPage() const;
  // Brings page (from 0) to the top of the view.
  void showPage(int page);

  // The size on the screen: 1 is the paper's own size.
  double zoom() const { return zoom_; }
  void setZoom(double zoom);
  static constexpr double kMinZoom = 0.1;
  static constexpr double kMaxZoom = 4;
  // The zoom follows the view's size until it is set: the page's width, or the whole page.
  void fitWidth();
  void fitPage();

 signals:
  // A page was drawn (from 0).
  void pagePainted(int page);
  void currentPageChanged(int page);
  void zoomChanged(double zoom);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  enum class Fit { None, Width, Page };
  // Screen pixels per tenth of a millimetre at the zoom.
  double pixelsPerUnit() const;
  QSize pagePixels() const;
  int pageTop(int page) const;  // in the scrolled content
  void applyFit();
  void changeZoom(double zoom, Fit fit);
  void updateScrollBars();
  void tellPage();

  std::shared_ptr<const PrintTable> table_;
  std::shared_ptr<const PrintLayout> layout_;
  PrintPageSetup setup_;
  QSize paper_;  // tenths of a millimetre
  double zoom_ = 1;
  Fit fit_ = Fit::Width;
  int toldPage_ = -1;
};

}  // namespace sk::lists
