#pragma once
// Keeps controls on the edges of their parent when the parent is resized, and tiles the
// panels of a container in a row. Runs as an event filter on each parent, so the controls
// are laid out before the parent's own resize handling sees the event.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace sk::ui {

struct AnchorEntry {
  QWidget* parent = nullptr;
  QWidget* control = nullptr;
  int left = 0, top = 0, rightGap = 0, bottomGap = 0, width = 0, height = 0;
  bool anchorLeft = false, anchorTop = false, anchorRight = false, anchorBottom = false;
  QRect placed;  // geometry after the engine's last move; anything else means someone else moved it
};

struct AnchorParent {
  QWidget* parent = nullptr;
  int itemHeight = 0;  // row tiling: panel height, 0 = client height less twice the margin
  int itemWidth = 0;   // column tiling (never set)
  int margin = 0;
  bool anchoring = false;
  bool rowTiling = false;
  bool columnTiling = false;
  QSize laidOut;  // the parent's size when it was registered or last laid out
};

class AnchorLayout : public QObject {
  Q_OBJECT
 public:
  static AnchorLayout& instance();

  void anchorControl(QWidget* control, bool left, bool top, bool right, bool bottom);
  void tileChildren(QWidget* container, int itemHeight, int margin, bool marginGiven);

  // 1-based positions, -1 when there is none.
  int findAnchorEntry(const QWidget* control) const;
  int findAnchorParent(const QWidget* window) const;
  const std::vector<AnchorEntry>& entries() const { return entries_; }
  const std::vector<AnchorParent>& parents() const { return parents_; }

  // Lays out one parent's tiled panels and anchored controls for its current size.
  // previousSize: the parent's size before this resize, when known (else the size of the last
  // layout); a control moved by someone else since the last layout is measured against it.
  void layOut(QWidget* parent, QSize previousSize = {});

  // The smallest client size at which the parent's anchored controls and tiled panels keep
  // their own minimum sizes and no bottom- (right-) anchored control rises over (runs into) a
  // top- (left-) anchored one; nested anchored panels count with their own minimum.
  QSize minimumSize(const QWidget* parent) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  AnchorLayout() = default;
  void measure(AnchorEntry& e, QSize parentSize = {}) const;
  QSize placedByHand(const QWidget* w) const;
  void forget(QObject* gone);
  void watchDestruction(QWidget* w);

  std::vector<AnchorEntry> entries_;
  std::vector<AnchorParent> parents_;
  QList<QObject*> watched_;
  int applying_ = 0;
};

// The registration routines as the windows call them.
void AnchorControl(QWidget* control, bool left, bool top, bool right, bool bottom);
void TileChildren(QWidget* container, int itemHeight, int margin, bool marginGiven);
int FindAnchorEntry(const QWidget* control);
int FindAnchorParent(const QWidget* window);
QSize AnchorMinimumSize(const QWidget* parent);
// The direct child widgets in window-system order (topmost first), and the reversal.
QList<QWidget*> ListChildWindows(const QWidget* window);
void ReverseWindowList(QList<QWidget*>& list);

}  // namespace sk::ui
