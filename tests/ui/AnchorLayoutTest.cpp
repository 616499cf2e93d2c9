// Edge anchoring and row tiling, driven through real widget resizes.
#include "ui/AnchorLayout.h"

#include <QFrame>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace sk::ui;

namespace {

std::unique_ptr<QWidget> makeParent(int w, int h) {
  auto p = std::make_unique<QWidget>();
  p->resize(w, h);
  return p;
}

// Shown, so that resizes reach the engine at once (a hidden widget gets them when shown).
void show(std::unique_ptr<QWidget>& p) { p->show(); }

struct Case {
  bool l, t, r, b;
  QRect grown;   // after the parent goes from 400×300 to 500×360
};

TEST(AnchorLayout, EveryFlagSetInUseFollowsItsEdges) {
  // Control at (10, 20) 100×50: right gap 290, bottom gap 230.
  const Case cases[] = {
      {1, 1, 1, 1, {10, 20, 200, 110}},
      {1, 1, 0, 1, {10, 20, 100, 110}},
      {1, 1, 1, 0, {10, 20, 200, 50}},
      {1, 0, 1, 1, {10, 80, 200, 50}},
      {1, 0, 0, 1, {10, 80, 100, 50}},
      {0, 1, 1, 0, {110, 20, 100, 50}},
      {0, 0, 1, 1, {110, 80, 100, 50}},
  };
  for (const Case& c : cases) {
    auto parent = makeParent(400, 300);
    auto* control = new QWidget(parent.get());
    control->setGeometry(10, 20, 100, 50);
    AnchorControl(control, c.l, c.t, c.r, c.b);
    show(parent);
    parent->resize(500, 360);
    EXPECT_EQ(control->geometry(), c.grown) << c.l << c.t << c.r << c.b;
    parent->resize(400, 300);
    EXPECT_EQ(control->geometry(), QRect(10, 20, 100, 50)) << c.l << c.t << c.r << c.b;
  }
}

TEST(AnchorLayout, ReRegisteringReplacesTheEntryAndMeasuresAgain) {
  auto parent = makeParent(400, 300);
  auto* control = new QWidget(parent.get());
  control->setGeometry(10, 20, 100, 50);
  show(parent);
  AnchorControl(control, 1, 1, 1, 1);
  const size_t count = AnchorLayout::instance().entries().size();
  const int at = FindAnchorEntry(control);
  control->setGeometry(30, 20, 100, 50);
  AnchorControl(control, 0, 1, 1, 0);
  EXPECT_EQ(AnchorLayout::instance().entries().size(), count);
  EXPECT_EQ(FindAnchorEntry(control), at);
  parent->resize(450, 300);
  EXPECT_EQ(control->geometry(), QRect(80, 20, 100, 50));
}

TEST(AnchorLayout, TooNarrowAParentSqueezesToNothingAndGrowingBackRestores) {
  auto parent = makeParent(400, 300);
  auto* control = new QWidget(parent.get());
  control->setGeometry(10, 20, 100, 50);
  AnchorControl(control, 1, 1, 1, 0);
  show(parent);
  parent->resize(250, 300);  // narrower than left + right gap
  EXPECT_LE(control->width(), 0 + 1);
  parent->resize(400, 300);
  EXPECT_EQ(control->geometry(), QRect(10, 20, 100, 50));
}

TEST(AnchorLayout, ASplitterMovedPaneKeepsItsPlaceThroughLaterResizes) {
  auto parent = makeParent(400, 300);
  auto* tree = new QWidget(parent.get());
  auto* splitter = new QWidget(parent.get());
  auto* list = new QWidget(parent.get());
  tree->setGeometry(0, 0, 100, 300);
  splitter->setGeometry(100, 0, 3, 300);
  list->setGeometry(103, 0, 297, 300);
  AnchorControl(tree, 1, 1, 0, 1);
  AnchorControl(splitter, 1, 1, 0, 1);
  AnchorControl(list, 1, 1, 1, 1);

  show(parent);
  // The splitter is dragged 50 pixels to the right.
  splitter->move(150, 0);
  tree->resize(150, 300);
  list->setGeometry(153, 0, 247, 300);

  parent->resize(500, 320);
  EXPECT_EQ(tree->geometry(), QRect(0, 0, 150, 320));
  EXPECT_EQ(splitter->geometry(), QRect(150, 0, 3, 320));
  EXPECT_EQ(list->geometry(), QRect(153, 0, 347, 320));
  parent->resize(450, 300);
  EXPECT_EQ(list->geometry(), QRect(153, 0, 297, 300));
  EXPECT_EQ(tree->geometry(), QRect(0, 0, 150, 300));
}

TEST(AnchorLayout, APanePlacedWhileTheWindowIsBuiltKeepsItsPlaceWhenShownLarger) {
  // A window registers its controls and restores a remembered splitter position while hidden,
  // and is then sized to its frame before it is first shown.
  auto parent = makeParent(400, 300);
  auto* holder = new QFrame(parent.get());
  holder->setGeometry(0, 0, 400, 300);
  auto* splitter = new QWidget(holder);
  auto* list = new QWidget(holder);
  splitter->setGeometry(100, 0, 3, 300);
  list->setGeometry(103, 0, 297, 300);
  AnchorControl(holder, 1, 1, 1, 1);
  AnchorControl(splitter, 1, 1, 0, 1);
  AnchorControl(list, 1, 1, 1, 1);
  splitter->move(150, 0);
  list->setGeometry(153, 0, 247, 300);
  parent->resize(500, 360);
  show(parent);
  EXPECT_EQ(splitter->geometry(), QRect(150, 0, 3, 360));
  EXPECT_EQ(list->geometry(), QRect(153, 0, 347, 360));
}

TEST(AnchorLayout, RowTilingSharesTheWidthInCreationOrder) {
  auto parent = makeParent(400, 300);
  auto* row = new QFrame(parent.get());
  row->setGeometry(0, 0, 300, 100);
  QWidget* panels[3];
  for (auto*& p : panels) p = new QWidget(row);
  TileChildren(row, 0, 5, true);
  show(parent);
  row->resize(300, 101);  // any resize tiles
  // w = (300 − 5 × 4) / 3 = 93; the remainder stays at the right.
  EXPECT_EQ(panels[0]->geometry(), QRect(5, 5, 93, 91));
  EXPECT_EQ(panels[1]->geometry(), QRect(103, 5, 93, 91));
  EXPECT_EQ(panels[2]->geometry(), QRect(201, 5, 93, 91));
}

TEST(AnchorLayout, TilingHonoursItemHeightAndTheDefaultMargin) {
  auto parent = makeParent(400, 300);
  auto* row = new QFrame(parent.get());
  row->setGeometry(0, 0, 200, 100);
  auto* a = new QWidget(row);
  auto* b = new QWidget(row);
  TileChildren(row, 40, 0, false);  // margin not given → 5
  show(parent);
  row->resize(215, 100);
  EXPECT_EQ(a->geometry(), QRect(5, 5, 100, 40));
  EXPECT_EQ(b->geometry(), QRect(110, 5, 100, 40));
}

TEST(AnchorLayout, AnEmptyTilingContainerMovesNothing) {
  auto parent = makeParent(400, 300);
  auto* row = new QFrame(parent.get());
  row->setGeometry(0, 0, 200, 100);
  TileChildren(row, 0, 5, true);
  show(parent);
  row->resize(300, 120);
  EXPECT_EQ(row->size(), QSize(300, 120));
}

TEST(AnchorLayout, TheFirstRoleOfAParentStays) {
  auto parent = makeParent(400, 300);
  auto* row = new QFrame(parent.get());
  row->setGeometry(0, 0, 200, 100);
  auto* a = new QWidget(row);
  TileChildren(row, 0, 5, true);
  AnchorControl(a, 1, 1, 1, 1);  // stored, never applied to a tiling parent
  const auto& rec = AnchorLayout::instance().parents()[FindAnchorParent(row) - 1];
  EXPECT_TRUE(rec.rowTiling);
  EXPECT_FALSE(rec.anchoring);
  show(parent);
  row->resize(310, 100);
  EXPECT_EQ(a->geometry(), QRect(5, 5, 300, 90));

  // And an anchoring parent never starts tiling.
  auto* holder = new QFrame(parent.get());
  auto* inner = new QWidget(holder);
  holder->setGeometry(0, 100, 100, 100);
  inner->setGeometry(10, 10, 20, 20);
  AnchorControl(inner, 1, 1, 0, 1);
  TileChildren(holder, 0, 5, true);
  EXPECT_FALSE(AnchorLayout::instance().parents()[FindAnchorParent(holder) - 1].rowTiling);
}

TEST(AnchorLayout, NestedContainersLayOutInCascade) {
  auto parent = makeParent(400, 300);
  auto* outer = new QFrame(parent.get());
  outer->setGeometry(0, 0, 400, 300);
  auto* row = new QFrame(outer);
  row->setGeometry(0, 200, 400, 100);
  auto* box = new QFrame(row);
  auto* list = new QWidget(box);
  list->setGeometry(4, 15, 100, 50);
  AnchorControl(outer, 1, 1, 1, 1);
  AnchorControl(row, 1, 0, 1, 1);
  TileChildren(row, 0, 5, true);
  box->setGeometry(5, 5, 390, 90);
  AnchorControl(list, 1, 1, 1, 1);
  show(parent);
  parent->resize(600, 400);
  EXPECT_EQ(row->geometry(), QRect(0, 300, 600, 100));
  EXPECT_EQ(box->geometry(), QRect(5, 5, 590, 90));
  // Right gap 390 − 104 = 286 and bottom gap 90 − 65 = 25 are kept.
  EXPECT_EQ(list->geometry(), QRect(4, 15, 590 - 4 - 286, 90 - 15 - 25));
}

TEST(AnchorLayout, EntriesGoAwayWithTheirWidgets) {
  auto parent = makeParent(400, 300);
  auto* control = new QWidget(parent.get());
  AnchorControl(control, 1, 1, 1, 1);
  const QWidget* raw = parent.get();
  ASSERT_GT(FindAnchorEntry(control), 0);
  delete control;
  EXPECT_EQ(FindAnchorEntry(control), -1);
  parent.reset();
  EXPECT_EQ(FindAnchorParent(raw), -1);
}

TEST(AnchorLayout, ChildWindowsAreListedTopmostFirst) {
  QWidget parent;
  auto* a = new QWidget(&parent);
  auto* b = new QWidget(&parent);
  auto* c = new QWidget(&parent);
  QList<QWidget*> list = ListChildWindows(&parent);
  EXPECT_EQ(list, (QList<QWidget*>{c, b, a}));
  ReverseWindowList(list);
  EXPECT_EQ(list, (QList<QWidget*>{a, b, c}));
}

}  // namespace

namespace {

// A toolbar, a filter row of hand-placed boxes, a list that stretches and a detail pane kept at
// the bottom: the parent's minimum is where the list reaches its own minimum (the detail pane then
// still clear of the row above), and as wide as the row's last box.
TEST(AnchorLayout, TheMinimumKeepsControlsApartAndStretchedOnesAtTheirOwnMinimum) {
  auto parent = makeParent(600, 400);
  auto* bar = new QWidget(parent.get());
  bar->setGeometry(0, 0, 600, 30);
  auto* row = new QFrame(parent.get());
  row->setGeometry(0, 30, 600, 20);
  auto* box = new QWidget(row);
  box->setGeometry(200, 0, 80, 20);  // stands at 200..279 whatever the row's width
  auto* list = new QWidget(parent.get());
  list->setGeometry(0, 50, 600, 180);
  auto* detail = new QWidget(parent.get());
  detail->setGeometry(0, 240, 600, 150);  // 10 above the bottom
  AnchorControl(bar, true, true, true, false);
  AnchorControl(row, true, true, true, false);
  AnchorControl(list, true, true, true, true);
  AnchorControl(detail, true, false, true, true);
  EXPECT_EQ(AnchorMinimumSize(parent.get()), QSize(280, 400 - 180));
  list->setMinimumHeight(40);
  EXPECT_EQ(AnchorMinimumSize(parent.get()), QSize(280, 400 - 140));
  list->setMinimumWidth(700);
  EXPECT_EQ(AnchorMinimumSize(parent.get()).width(), 700);
}

}  // namespace
