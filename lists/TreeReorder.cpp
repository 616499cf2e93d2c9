#include "lists/TreeReorder.h"

#include "lists/TreeItems.h"
#include "platform/db/Connection.h"

#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace sk::lists {

namespace {

// Puts a and b (siblings, a before b) in each other's place; each keeps its subtree.
void exchangeSiblings(QTreeWidgetItem* a, QTreeWidgetItem* b) {
  QTreeWidget* tree = a->treeWidget();
  QTreeWidgetItem* parent = a->parent();
  auto indexIn = [&](QTreeWidgetItem* it) {
    return parent ? parent->indexOfChild(it) : tree->indexOfTopLevelItem(it);
  };
  auto take = [&](int i) { return parent ? parent->takeChild(i) : tree->takeTopLevelItem(i); };
  auto insert = [&](int i, QTreeWidgetItem* it) {
    if (parent) parent->insertChild(i, it);
    else tree->insertTopLevelItem(i, it);
  };
  // Expansion is lost when an item leaves the tree; put it back afterwards.
  QList<QPair<QTreeWidgetItem*, bool>> expanded;
  for (QTreeWidgetItem* root : {a, b}) {
    QList<QTreeWidgetItem*> stack{root};
    while (!stack.isEmpty()) {
      QTreeWidgetItem* it = stack.takeLast();
      expanded.append({it, it->isExpanded()});
      for (int i = 0; i < it->childCount(); ++i) stack.append(it->child(i));
    }
  }
  // Taking items out moves the current item and the selection; the tree's handlers must not
  // see that (a detail pane would refresh for the wrong row). Both come back afterwards, on
  // the same items, so the selection never changes as far as anyone can tell.
  QTreeWidgetItem* current = tree->currentItem();
  const QList<QTreeWidgetItem*> selected = tree->selectedItems();
  {
    const QSignalBlocker blockTree(tree);
    const QSignalBlocker blockSelection(tree->selectionModel());
    const int ia = indexIn(a);
    const int ib = indexIn(b);
    QTreeWidgetItem* tb = take(ib);
    QTreeWidgetItem* ta = take(ia);
    insert(ia, tb);
    insert(ib, ta);
    for (const auto& [it, open] : expanded) it->setExpanded(open);
    tree->clearSelection();
    if (current) tree->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* it : selected) it->setSelected(true);
  }
  tree->viewport()->update();
}

}  // namespace

int FindSiblingItem(QTreeWidget* tree, int item, bool previous) {
  const int count = treeItemCount(tree);
  if (item < 0 || item >= count || count == 1) return -1;
  const int level = treeLevel(treeItemAt(tree, item));
  const int step = previous ? -1 : 1;
  for (int n = item + step; n >= 0 && n < count; n += step) {
    const int l = treeLevel(treeItemAt(tree, n));
    if (l < level) return -1;
    if (l == level) return n;
  }
  return -1;
}

int CountDescendants(QTreeWidget* tree, int item) {
  if (item < 0) return -1;
  const int count = treeItemCount(tree);
  const int level = treeLevel(treeItemAt(tree, item));
  int n = 0;
  for (int i = item + 1; i < count && treeLevel(treeItemAt(tree, i)) > level; ++i) ++n;
  return n;
}

int MoveTreeItemUp(QTreeWidget* tree, int item) {
  if (!tree || item < 0 || item >= treeItemCount(tree)) return -1;
  QTreeWidgetItem* it = treeItemAt(tree, item);
  if (item <= 1 && treeIndexOf(tree, it->parent()) == item - 1) return -1;
  const int d = FindSiblingItem(tree, item, true);
  if (d < 0) return item;
  exchangeSiblings(treeItemAt(tree, d), it);
  return d;
}

int MoveTreeItemDown(QTreeWidget* tree, int item) {
  if (!tree || item < 0 || item >= treeItemCount(tree)) return -1;
  const int d = FindSiblingItem(tree, item, false);
  if (d < 0) return item;
  const int siblingSize = CountDescendants(tree, d) + 1;
  exchangeSiblings(treeItemAt(tree, item), treeItemAt(tree, d));
  return item + siblingSize;
}

bool StoreCategoryPositions(db::Connection& db, const QString& categoryTable, QTreeWidget* tree, int moved,
                            int other) {
  if (!tree || !db::isSafeIdentifier(categoryTable)) return false;
  QTreeWidgetItem* a = treeItemAt(tree, moved);
  QTreeWidgetItem* b = treeItemAt(tree, other);
  if (!a || !b) return false;
  db::Transaction t(db);
  if (!t.isActive()) return false;
  const QString sql = "update " + categoryTable + " set LBWZ = ? where ID = ?";
  if (!db.execute(sql, {moved, treeItemData(a)}) || !db.execute(sql, {other, treeItemData(b)})) return false;
  return t.commit();
}

}  // namespace sk::lists
