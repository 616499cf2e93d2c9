/*
 * Tests the tree reorder helpers on trees whose items are addressed by their flat index in
 * top-down order, with the root at 0. build makes a tree from level/text pairs and sets each
 * item's data to its position. shape prints each item as dashes for its level, then its text, a
 * colon and its data, so a moved subtree shows its data travelling with it. The cases check each
 * move's returned index, the resulting shape, and that a move keeps selection, current item and
 * expansion without emitting any signal.
 */
#include "ListsFixture.h"
#include "lists/CategoryTree.h"
#include "lists/TreeItems.h"
#include "lists/TreeReorder.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTreeWidget>

namespace sk::test {
namespace {

// Items as "level text data".
QStringList shape(const QTreeWidget& tree) {
  QStringList out;
  for (int i = 0; i < lists::treeItemCount(&tree); ++i) {
    const QTreeWidgetItem* it = lists::treeItemAt(&tree, i);
    // Draws one '-' per level. For example, a level 2 item "s1" with data 2 prints "--s1:2".
    out << QStringLiteral("%1%2:%3").arg(QString(lists::treeLevel(it), '-'), it->text(0)).arg(lists::treeItemData(it));
  }
  return out;
}

// Builds a tree from "level text" pairs; item data = position in the list.
void build(QTreeWidget& tree, const std::vector<std::pair<int, QString>>& items) {
  // lastAt holds the latest item added at each level, so an item of level L hangs under the most
  // recent item of level L-1. Eight slots cover levels 0 to 7.
  std::vector<QTreeWidgetItem*> lastAt(8, nullptr);
  int n = 0;
  for (const auto& [level, text] : items) {
    // Level 0 items get no parent. n++ makes each item's data its position: 0, 1, 2 and so on.
    lastAt[size_t(level)] = lists::addTreeItem(&tree, level ? lastAt[size_t(level - 1)] : nullptr, text, 0, 1, n++);
  }
}

TEST(TreeReorder, FlatCategoryTree) {
  QTreeWidget tree;
  build(tree, {{0, "root"}, {1, "a"}, {1, "b"}, {1, "c"}});
  // c at 3 swaps with b at 2, and the call returns 2, c's new index.
  EXPECT_EQ(lists::MoveTreeItemUp(&tree, 3), 2);
  EXPECT_EQ(shape(tree), (QStringList{"root:0", "-a:1", "-c:3", "-b:2"}));
  // a is the first child of root, so moving it up returns -1.
  EXPECT_EQ(lists::MoveTreeItemUp(&tree, 1), -1);
  EXPECT_EQ(lists::MoveTreeItemUp(&tree, 0), -1);
  EXPECT_EQ(lists::MoveTreeItemUp(&tree, -1), -1);
  // a at 1 passes c and returns its new index, 2.
  EXPECT_EQ(lists::MoveTreeItemDown(&tree, 1), 2);
  EXPECT_EQ(shape(tree), (QStringList{"root:0", "-c:3", "-a:1", "-b:2"}));
  EXPECT_EQ(lists::MoveTreeItemDown(&tree, 3), 3);  // the last category: nothing moves
  EXPECT_EQ(lists::MoveTreeItemDown(&tree, 0), 0);  // the root has no sibling
  EXPECT_EQ(lists::MoveTreeItemDown(&tree, -1), -1);
  EXPECT_EQ(shape(tree), (QStringList{"root:0", "-c:3", "-a:1", "-b:2"}));
  EXPECT_TRUE(tree.selectedItems().isEmpty());
}

TEST(TreeReorder, SubtreesMoveWithTheirItems) {
  QTreeWidget tree;
  build(tree, {{0, "root"}, {1, "s"}, {2, "s1"}, {1, "m"}, {2, "m1"}, {2, "m2"}});
  // m (two children) up over s (one child).
  EXPECT_EQ(lists::MoveTreeItemUp(&tree, 3), 1);
  EXPECT_EQ(shape(tree), (QStringList{"root:0", "-m:3", "--m1:4", "--m2:5", "-s:1", "--s1:2"}));
  // and down again: the sibling's subtree has two items.
  EXPECT_EQ(lists::MoveTreeItemDown(&tree, 1), 3);
  EXPECT_EQ(shape(tree), (QStringList{"root:0", "-s:1", "--s1:2", "-m:3", "--m1:4", "--m2:5"}));
  // A child cannot pass its parent's border.
  EXPECT_EQ(lists::MoveTreeItemUp(&tree, 4), 4);
  EXPECT_EQ(lists::MoveTreeItemDown(&tree, 2), 2);
}

TEST(TreeReorder, DeeperStructuresKeepTheirLevels) {
  QTreeWidget tree;
  build(tree, {{0, "root"}, {1, "a"}, {2, "a1"}, {3, "a1x"}, {2, "a2"}, {1, "b"}});
  // a, with three descendants, goes below b. b moves to 1, a to 2, and a's subtree fills 3 to 5.
  EXPECT_EQ(lists::MoveTreeItemDown(&tree, 1), 2);
  EXPECT_EQ(shape(tree), (QStringList{"root:0", "-b:5", "-a:1", "--a1:2", "---a1x:3", "--a2:4"}));
  EXPECT_EQ(lists::CountDescendants(&tree, 2), 3);
  // After the move, a1x at 4 has no sibling, so the result is -1. From a2 at 5 with true, the
  // search passes over a1x and finds a1 at 3.
  EXPECT_EQ(lists::FindSiblingItem(&tree, 4, false), -1);
  EXPECT_EQ(lists::FindSiblingItem(&tree, 5, true), 3);
}

// A window refreshes its pane when the tree's selection changes; a move must not make it.
TEST(TreeReorder, TheMovedItemStaysSelectedWithoutSelectionSignals) {
  QTreeWidget tree;
  build(tree, {{0, "root"}, {1, "a"}, {1, "b"}, {2, "b1"}, {1, "c"}});
  tree.expandAll();
  QTreeWidgetItem* c = lists::treeItemAt(&tree, 4);
  tree.setCurrentItem(c);
  ASSERT_TRUE(c->isSelected());
  // Watches the widget's signals and the selection model's signals. Any signal sent during the
  // moves shows in the sum at the end.
  QSignalSpy current(&tree, &QTreeWidget::currentItemChanged);
  QSignalSpy selection(&tree, &QTreeWidget::itemSelectionChanged);
  QSignalSpy modelCurrent(tree.selectionModel(), &QItemSelectionModel::currentChanged);
  QSignalSpy modelSelection(tree.selectionModel(), &QItemSelectionModel::selectionChanged);

  struct Step {
    bool up;
    int from, to;
  };
  // c goes up from 4 to 2, passing b and b1, then from 2 to 1, then back down the same way.
  for (const Step& step : {Step{true, 4, 2}, Step{true, 2, 1}, Step{false, 1, 2}, Step{false, 2, 4}}) {
    EXPECT_EQ(step.up ? lists::MoveTreeItemUp(&tree, step.from) : lists::MoveTreeItemDown(&tree, step.from), step.to);
    EXPECT_EQ(tree.currentItem(), c);
    EXPECT_EQ(tree.selectedItems(), QList<QTreeWidgetItem*>{c});
    EXPECT_EQ(lists::treeIndexOf(&tree, c), step.to);
  }
  EXPECT_EQ(shape(tree), (QStringList{"root:0", "-a:1", "-b:2", "--b1:3", "-c:4"}));
  EXPECT_TRUE(lists::treeItemAt(&tree, 2)->isExpanded());
  EXPECT_EQ(current.count() + selection.count() + modelCurrent.count() + modelSelection.count(), 0);
}

using StoreOrderTest = ListsTest;

TEST_F(StoreOrderTest, CallerStoresBothPositionsTogether) {
  // LBWZ sets the order, and the IDs become item data.
  exec("insert into SPLB (ID, LBMC, LBWZ) values (10, '上衣', 1), (11, '裤子', 2), (12, '鞋', 3)");
  QTreeWidget tree;
  lists::FillCategoryTree(&tree, "所有商品", "SPLB");
  // With root at 0, 鞋 is at 3 and moves up to 2, swapping with 裤子.
  const int r = lists::MoveTreeItemUp(&tree, 3);
  ASSERT_EQ(r, 2);
  // Both swapped items, r and r+1, are stored in one call. The refill that follows reads back the
  // new order.
  ASSERT_TRUE(lists::StoreCategoryPositions(db(), "SPLB", &tree, r, r + 1));
  lists::FillCategoryTree(&tree, "所有商品", "SPLB");
  EXPECT_EQ(shape(tree), (QStringList{"所有商品:0", "-上衣:10", "-鞋:12", "-裤子:11"}));
  // A table name carrying an extra statement is refused with false.
  EXPECT_FALSE(lists::StoreCategoryPositions(db(), "SPLB; drop table SPLB", &tree, 1, 2));
}

}  // namespace
}  // namespace sk::test
