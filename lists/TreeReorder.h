#pragma once
// Moving a tree item, with everything under it, past its neighbour on the same level.
#include <QString>

class QTreeWidget;

namespace sk::db {
class Connection;
}

namespace sk::lists {

// Index of the nearest item before (previous) or after item on its level, stopping at the
// first item of a shallower level; -1 when there is none.
int FindSiblingItem(QTreeWidget* tree, int item, bool previous);
// Number of items under item (-1 for item -1).
int CountDescendants(QTreeWidget* tree, int item);

// Exchange item and its previous sibling; returns the item's new index (the sibling's old
// one), the item itself when it has no previous sibling, or -1 for -1, the first item, or
// the first child of the first item. Selects nothing.
int MoveTreeItemUp(QTreeWidget* tree, int item);
// Exchange item and its next sibling; returns item + the sibling's subtree size, the item
// itself when it has no next sibling, or -1 for an index below 0.
int MoveTreeItemDown(QTreeWidget* tree, int item);

// Stores the order after a move in one transaction: the category of item `moved` gets LBWZ
// = moved, the one of item `other` (moved ± 1) LBWZ = other. False when it failed (nothing
// written then).
bool StoreCategoryPositions(db::Connection& db, const QString& categoryTable, QTreeWidget* tree, int moved,
                            int other);

}  // namespace sk::lists
