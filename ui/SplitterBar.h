#pragma once
// A splitter bar placed by hand among absolutely placed controls: a thin strip the user drags.
// The bar moves with the mouse; on release it reports its old and new position (left edge of
// a vertical bar, top edge of a horizontal one) and leaves the panes to the window's moved
// handler, which lays them out and stores the position.
#include <QWidget>

namespace sk::ui {

class SplitterBar : public QWidget {
  Q_OBJECT
 public:
  // Vertical: a bar between a left and a right pane, dragged sideways.
  SplitterBar(Qt::Orientation orientation, QWidget* parent = nullptr);

  Qt::Orientation orientation() const { return orientation_; }
  int position() const { return orientation_ == Qt::Vertical ? x() : y(); }
  // Keeps a drag at least this far from the parent's edges.
  void setMinimumDistance(int pixels) { minimum_ = pixels; }
  // Moves the bar as a drag to position would, and reports it.
  void dragTo(int position);

 signals:
  void moved(int oldPosition, int newPosition);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int clamp(int position) const;
  int along(const QPoint& p) const { return orientation_ == Qt::Vertical ? p.x() : p.y(); }
  void place(int position);

  Qt::Orientation orientation_;
  int minimum_ = 40;
  int grab_ = 0;    // where in the bar the mouse went down
  int start_ = -1;  // position when the drag began; -1 while not dragging
};

}  // namespace sk::ui
