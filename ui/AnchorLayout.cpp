#include "ui/AnchorLayout.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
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

namespace {

// A control's extent along one axis as a function of the parent's extent P: start(P), end(P).
struct Span {
  int from = 0, length = 0, gap = 0;  // as measured: start, length, distance to the far edge
  bool nearEdge = false, farEdge = false;
  int start(int P) const { return nearEdge ? from : P - length - gap; }
  int end(int P) const { return nearEdge && farEdge ? P - gap : start(P) + length; }
};

// As layOut places them: a control anchored on neither side keeps its left, but follows the bottom.
Span horizontal(const AnchorEntry& e) {
  return {e.left, e.width, e.rightGap, e.anchorLeft || !e.anchorRight, e.anchorLeft && e.anchorRight};
}
Span vertical(const AnchorEntry& e) { return {e.top, e.height, e.bottomGap, e.anchorTop, e.anchorBottom}; }

bool explicitlyHidden(const QWidget* w) {
  return w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
}

// The parent extent one axis needs: stretched controls keep their minimum, a control that moves
// with the far edge stays inside and after every control fixed to the near edge that shares
// its band on the other axis (judged at the other axis' reference extent).
int minimumExtent(const std::vector<const AnchorEntry*>& entries, const std::vector<QSize>& minima, bool alongX,
                  int otherReference) {
  int need = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const Span s = alongX ? horizontal(*entries[i]) : vertical(*entries[i]);
    const int own = alongX ? minima[i].width() : minima[i].height();
    if (s.nearEdge && s.farEdge) need = std::max(need, s.from + s.gap + own);
    if (!s.nearEdge) need = std::max(need, s.length + s.gap);
    if (s.nearEdge) continue;
    const Span band = alongX ? vertical(*entries[i]) : horizontal(*entries[i]);
    for (size_t j = 0; j < entries.size(); ++j) {
      const Span fixed = alongX ? horizontal(*entries[j]) : vertical(*entries[j]);
      if (j == i || !fixed.nearEdge || fixed.farEdge) continue;
      const Span other = alongX ? vertical(*entries[j]) : horizontal(*entries[j]);
      const bool sharesBand = std::max(band.start(otherReference), other.start(otherReference)) <
                              std::min(band.end(otherReference), other.end(otherReference));
      if (sharesBand) need = std::max(need, fixed.from + fixed.length + s.length + s.gap);
    }
  }
  return need;
}

}  // namespace

QSize AnchorLayout::placedByHand(const QWidget* w) const {
  // A plain panel (a row of conditions) whose controls stand where they were put: it needs
  // room for all of them. Other widgets place their own children (tab bars, scroll bars).
  const QMetaObject* kind = w->metaObject();
  if (w->layout() || findAnchorParent(w) > 0 ||
      (kind != &QWidget::staticMetaObject && kind != &QFrame::staticMetaObject && kind != &QGroupBox::staticMetaObject))
    return {0, 0};
  QSize need(0, 0);
  for (const QObject* o : w->children()) {
    const auto* kid = qobject_cast<const QWidget*>(o);
    if (!kid || kid->isWindow() || explicitlyHidden(kid)) continue;
    need = need.expandedTo(QSize(kid->geometry().right() + 1, kid->geometry().bottom() + 1));
  }
  return need;
}

QSize AnchorLayout::minimumSize(const QWidget* parent) const {
  QSize need(0, 0);
  const int at = findAnchorParent(parent);
  if (!parent || at < 0) return need;
  const AnchorParent& rec = parents_[at - 1];
  // As a Qt layout reads it: a minimum set wins over the hint, and an ignored size policy (a
  // picture that may be cut) asks for nothing.
  auto ownMinimum = [this](const QWidget* w) {
    const QSize set = w->minimumSize(), hint = w->minimumSizeHint();
    const QSizePolicy policy = w->sizePolicy();
    const int width = set.width() > 0 ? set.width() : policy.horizontalPolicy() == QSizePolicy::Ignored ? 0 : hint.width();
    const int height = set.height() > 0 ? set.height() : policy.verticalPolicy() == QSizePolicy::Ignored ? 0 : hint.height();
    return QSize(width, height).expandedTo(minimumSize(w)).expandedTo(placedByHand(w)).expandedTo(QSize(0, 0));
  };
  if (rec.rowTiling) {
    QSize item(0, 0);
    int n = 0;
    for (const QWidget* kid : ListChildWindows(parent)) {
      item = item.expandedTo(ownMinimum(kid));
      ++n;
    }
    if (n > 0)
      need = need.expandedTo(
          QSize(n * item.width() + rec.margin * (n + 1), rec.itemHeight != 0 ? 0 : item.height() + 2 * rec.margin));
  }
  if (rec.anchoring) {
    std::vector<const AnchorEntry*> mine;
    std::vector<QSize> minima;
    for (const AnchorEntry& e : entries_) {
      if (e.parent != parent || explicitlyHidden(e.control)) continue;
      mine.push_back(&e);
      minima.push_back(ownMinimum(e.control));
    }
    // Which controls share a band is judged at the designed size (or the present one, if larger).
    const QSize reference = parent->size().expandedTo(parent->sizeHint());
    need = need.expandedTo(QSize(minimumExtent(mine, minima, true, reference.height()),
                                 minimumExtent(mine, minima, false, reference.width())));
  }
  return need;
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
QSize AnchorMinimumSize(const QWidget* parent) { return AnchorLayout::instance().minimumSize(parent); }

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
