#pragma once
// Tree items addressed as the trees' callers address them: by index in the depth-first
// order of the whole tree (0 = first top-level item), each with a text, an image, a
// selected image, an item data value and a level.
#include <QIcon>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

namespace sk::lists {

constexpr int TreeItemDataRole = 0x0100;      // Qt::UserRole
constexpr int TreeImageRole = 0x0101;         // image index
constexpr int TreeSelectedImageRole = 0x0102;  // selected-image index

// The tree's image list (from its window's form); items show the pictures of their indexes.
void setTreeImageList(QTreeWidget* tree, const QList<QIcon>& images);

int treeItemCount(const QTreeWidget* tree);
QTreeWidgetItem* treeItemAt(const QTreeWidget* tree, int index);  // nullptr when out of range
int treeIndexOf(const QTreeWidget* tree, const QTreeWidgetItem* item);  // -1 when none
int treeLevel(const QTreeWidgetItem* item);  // 0 for top level
// The texts from the level below the root down to the item (empty for the root or none).
QStringList treePath(const QTreeWidgetItem* item);

// Adds an item as the last child of parent (nullptr: top level).
QTreeWidgetItem* addTreeItem(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& text, int image,
                             int selectedImage, qint64 itemData);
qint64 treeItemData(const QTreeWidgetItem* item);

// The pictures of a tree's items, taken from its image list on the window thread, so that a
// large tree can be built apart from it (its items are no QObjects), beside the window thread.
class TreeIcons {
 public:
  TreeIcons() = default;
  // The icons of the given (image, selected image) pairs.
  TreeIcons(const QTreeWidget* tree, const QList<QPair<int, int>>& pairs);
  // A pair not taken gives no picture.
  QIcon icon(int image, int selectedImage) const;

 private:
  QList<QPair<int, int>> pairs_;
  QList<QIcon> icons_;
};
// An item of no tree yet, as addTreeItem makes it; any thread.
QTreeWidgetItem* makeTreeItem(const TreeIcons& icons, const QString& text, int image, int selectedImage,
                              qint64 itemData);
// The tree's items replaced by root and what hangs under it, built apart: one removal and one
// insert, whatever the number of items. The old items are deleted beside the window thread,
// the tree's window busy meanwhile.
void putTreeItems(QTreeWidget* tree, QTreeWidgetItem* root);
int treeItemImage(const QTreeWidgetItem* item);
int treeItemSelectedImage(const QTreeWidgetItem* item);

}  // namespace sk::lists
