#include "ui/AnchorLayout.h"

#include <QEvent>
#include <QResizeEvent>
#include <QWidget>
#include <algorithm>

namespace sk::ui {

AnchorLayout& AnchorLayout::instance() {
  static AnchorLayout* layout = new AnchorLayout;  // lives to the end of the program
  return *layout;
}

void AnchorLayout::measure(AnchorEntry& e, QSize parentSize) const {
  const QRect g = e.control->geometry();  // already in the parent's client coordinates
  const QSize client = parentSize.isValid() ? parentSize : e.parent->size();
  e.left = g.x();
  e.top = g.y();
  e.rightGap = client.width() - (g.x() + g.width());
  e.bottomGap = client.height() - (g.y() + g.height());
  e.width = g.width();
  e.height = g.height();
  e.placed = g;
}

void AnchorLayout::watchDestruction(QWidget* w) {
  if (watched_.contains(w)) return;
  watched_.append(w);
  connect(w, &QObject::destroyed, this, [this](QObject* o) { forget(o); });
}

void AnchorLayout::forget(QObject* gone) {
  watched_.removeAll(gone);
  std::erase_if(entries_, [gone](const AnchorEntry& e) {
    return e.control == gone || e.parent == gone;
  });
  std::erase_if(parents_, [gone](const AnchorParent& p) { return p.parent == gone; });
}

void AnchorLayout::anchorControl(QWidget* control, bool left, bool top, bool right, bool bottom) {
  if (!control || !control->parentWidget()) return;
  QWidget* parent = control->parentWidget();
  AnchorEntry e;
  e.parent = parent;
  e.control = control;
  e.anchorLeft = left;
  e.anchorTop = top;
  e.anchorRight = right;
  e.anchorBottom = bottom;
  measure(e);
  const int at = findAnchorEntry(control);
  if (at > 0) {
    entries_[at - 1] = e;
  } else {
    entries_.push_back(e);
    control->installEventFilter(this);
    watchDestruction(control);
  }
  if (findAnchorParent(parent) < 0) {
    AnchorParent p;
    p.parent = parent;
    p.anchoring = true;
    p.laidOut = parent->size();
    parents_.push_back(p);
    parent->installEventFilter(this);
    watchDestruction(parent);
  }
}

void AnchorLayout::tileChildren(QWidget* container, int itemHeight, int margin, bool marginGiven) {
  if (!container || findAnchorParent(container) > 0) return;
  AnchorParent p;
  p.parent = container;
  p.itemHeight = itemHeight;
  p.margin = marginGiven ? margin : 5;
  p.rowTiling = true;
  p.laidOut = container->size();
  parents_.push_back(p);
  container->installEventFilter(this);
  watchDestruction(container);
}

int AnchorLayout::findAnchorEntry(const QWidget* control) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].control == control) return int(i) + 1;
  return -1;
}

int AnchorLayout::findAnchorParent(const QWidget* window) const {
  for (size_t i = 0; i < parents_.size(); ++i)
    if (parents_[i].parent == window) return int(i) + 1;
  return -1;
}

void AnchorLayout::layOut(QWidget* parent, QSize previousSize) {
  const int at = findAnchorParent(parent);
  if (at < 0) return;
  const AnchorParent rec = parents_[at - 1];
  const int cw = parent->width();
  const int ch = parent->height();
  // A resize that reached a hidden parent arrives when it is shown, without the old size; the
  // controls moved meanwhile (a restore while the window was built) were placed for the size
  // of the last layout.
  const QSize before = previousSize.isValid() ? previousSize : rec.laidOut;
  ++applying_;
  if (rec.rowTiling) {
    QList<QWidget*> kids = ListChildWindows(parent);
    ReverseWindowList(kids);
    const int n = int(kids.size());
    if (n > 0) {
      const int m = rec.margin;
      const int w = (cw - m * (n + 1)) / n;
      const int h = rec.itemHeight != 0 ? rec.itemHeight : ch - 2 * m;
      for (int i = 1; i <= n; ++i) kids[i - 1]->setGeometry(m * i + w * (i - 1), m, w, h);
    }
  }
  if (rec.anchoring) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].parent != parent) continue;
      AnchorEntry& stored = entries_[i];
      // Moved by a splitter or a restore since we last placed it (unseen, as it was hidden):
      // its new place is the design, taken at the size the parent had then.
      if (stored.control->geometry() != stored.placed) measure(stored, before);
      AnchorEntry e = stored;
      if (e.anchorRight && e.anchorLeft) e.width = cw - e.left - e.rightGap;
      else if (e.anchorRight) e.left = cw - e.width - e.rightGap;
      if (e.anchorTop && e.anchorBottom) e.height = ch - e.top - e.bottomGap;
      else if (!e.anchorTop) e.top = ch - e.height - e.bottomGap;
      QWidget* c = e.control;
      c->setGeometry(e.left, e.top, e.width, e.height);
      // The entry may have gone if a nested resize destroyed something; look it up again.
      const int again = findAnchorEntry(c);
      if (again > 0) entries_[again - 1].placed = c->geometry();
    }
  }
  --applying_;
  const int again = findAnchorParent(parent);
  if (again > 0) parents_[again - 1].laidOut = parent->size();
}

bool AnchorLayout::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (t != QEvent::Resize && t != QEvent::Move) return false;
  auto* w = static_cast<QWidget*>(watched);
  // A resize delivered late (the widget was hidden) carries no previous size.
  if (t == QEvent::Resize && findAnchorParent(w) > 0) layOut(w, static_cast<QResizeEvent*>(event)->oldSize());
  if (applying_ == 0) {
    // Someone other than the engine moved or sized an anchored control: measure it afresh.
    const int at = findAnchorEntry(w);
    if (at > 0 && w->geometry() != entries_[at - 1].placed) measure(entries_[at - 1]);
  }
  return false;
}

void AnchorControl(QWidget* control, bool left, bool top, bool right, bool bottom) {
  AnchorLayout::instance().anchorControl(control, left, top, right, bottom);
}

void TileChildren(QWidget* container, int itemHeight, int margin, bool marginGiven) {
  AnchorLayout::instance().tileChildren(container, itemHeight, margin, marginGiven);
}

int FindAnchorEntry(const QWidget* control) { return AnchorLayout::instance().findAnchorEntry(control); }
int FindAnchorParent(const QWidget* window) { return AnchorLayout::instance().findAnchorParent(window); }

QList<QWidget*> ListChildWindows(const QWidget* window) {
  QList<QWidget*> out;
  if (!window) return out;
  // Qt keeps siblings bottom-most first; the window system reports topmost first.
  const QObjectList& kids = window->children();
  for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
    QObject* o = *it;
    if (!o->isWidgetType()) continue;
    auto* w = static_cast<QWidget*>(o);
    if (w->isWindow()) continue;
    out.append(w);
  }
  return out;
}

void ReverseWindowList(QList<QWidget*>& list) { std::reverse(list.begin(), list.end()); }

}  // namespace sk::ui
