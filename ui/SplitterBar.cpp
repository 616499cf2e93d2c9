/*
 * Implements the hand-placed splitter strip. A left press records where in the bar the pointer
 * went down and the position at that moment. Each move places the bar at the pointer minus that
 * grab offset, kept inside the parent. The release reports the old and new position once through
 * moved. dragTo does the same in one step for callers.
 */
#include "ui/SplitterBar.h"

#include <QMouseEvent>
#include <algorithm>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace sk::ui {

SplitterBar::SplitterBar(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation) {
  setCursor(orientation == Qt::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
  if (orientation == Qt::Vertical) resize(3, 100);
  else resize(100, 3);
}

// Keeps high at least low so std::clamp gets a valid range. With a 300-pixel parent, a 3-pixel bar
// and minimum 40, the range is 40..257. With a 60-pixel parent, low = min(40, 30) = 30 and high =
// max(30, 17) = 30, so the bar stays at 30.
int SplitterBar::clamp(int position) const {
  const QWidget* p = parentWidget();
  if (!p) return position;
  const int extent = orientation_ == Qt::Vertical ? p->width() : p->height();
  const int thickness = orientation_ == Qt::Vertical ? width() : height();
  const int low = std::min(minimum_, extent / 2);
  const int high = std::max(low, extent - minimum_ - thickness);
  return std::clamp(position, low, high);
}

void SplitterBar::place(int position) {
  if (orientation_ == Qt::Vertical) move(position, y());
  else move(x(), position);
}

void SplitterBar::dragTo(int position) {
  const int old = this->position();
  const int now = clamp(position);
  place(now);
  if (now != old) emit moved(old, now);
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  grab_ = along(event->position().toPoint());
  start_ = position();
  raise();
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
  // Moves with no left press in progress (start_ is -1) are ignored, and a drag's moves emit
  // nothing until the release.
  if (start_ < 0) return;
  const QPoint inParent = mapToParent(event->position().toPoint());
  place(clamp(along(inParent) - grab_));
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
  if (start_ < 0 || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const int old = start_;
  // Cleared before the signal, so the bar no longer counts as dragging while the handler runs.
  start_ = -1;
  const int now = position();
  if (now != old) emit moved(old, now);
}

void SplitterBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QStyleOption opt;
  opt.initFrom(this);
  // Qt's splitter style describes the panes' layout, so a vertical bar between side-by-side panes
  // draws as a horizontal splitter.
  if (orientation_ == Qt::Vertical) opt.state |= QStyle::State_Horizontal;
  style()->drawControl(QStyle::CE_Splitter, &opt, &p, this);
}

}  // namespace sk::ui
