/*
 * Keeps a tree's image list as a dynamic property and addresses its items by their flat
 * depth-first index, walking the tree with QTreeWidgetItemIterator each time. Each item stores its
 * text, item data, image index and selected-image index in column 0 under three data roles. Its
 * icon joins the normal image with the selected one in QIcon's Selected mode. TreeIcons builds
 * such icons ahead of time on the window thread, so that makeTreeItem can build loose items
 * elsewhere. putTreeItems then swaps them into the tree in one step and hands the old items to the
 * tree's busy work for deletion.
 */
#include "lists/TreeItems.h"

#include "ui/Busy.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>

namespace sk::lists {

namespace {
// Property name under which setTreeImageList stores the list; iconFor reads it again on each call.
constexpr const char* kImages = "skTreeImages";

QIcon iconFor(const QTreeWidget* tree, int image, int selectedImage) {
  const QList<QIcon> images = tree->property(kImages).value<QList<QIcon>>();
  // An index outside the list, such as -1, gives a null icon.
  auto pick = [&](int i) { return i >= 0 && i < images.size() ? images[i] : QIcon(); };
  QIcon icon = pick(image);
  const QIcon sel = pick(selectedImage);
  // The selected picture is added in each of its sizes, and only when it differs. Image 2 with
  // selected 5 shows picture 2 normally and picture 5 when selected.
  if (!sel.isNull() && selectedImage != image) {
    for (const QSize& s : sel.availableSizes()) icon.addPixmap(sel.pixmap(s), QIcon::Selected);
  }
  return icon;
}
}  // namespace

void setTreeImageList(QTreeWidget* tree, const QList<QIcon>& images) {
  tree->setProperty(kImages, QVariant::fromValue(images));
}

int treeItemCount(const QTreeWidget* tree) {
  int n = 0;
  // The iterator needs a non-const tree. Every item at every depth is counted, so the cost grows
  // with the whole tree.
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) ++n;
  return n;
}

QTreeWidgetItem* treeItemAt(const QTreeWidget* tree, int index) {
  if (index < 0) return nullptr;
  // The index is counted down per visited item, so index 2 returns the third item in depth-first
  // order.
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
    if (index-- == 0) return *it;
  return nullptr;
}

int treeIndexOf(const QTreeWidget* tree, const QTreeWidgetItem* item) {
  if (!item) return -1;
  int n = 0;
  // n moves with the iterator, so it is the item's flat index.
  for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it, ++n)
    if (*it == item) return n;
  return -1;
}

QStringList treePath(const QTreeWidgetItem* item) {
  QStringList path;
  // The top-level item has no parent, so the loop stops there and leaves out its text: top A,
  // child B, grandchild C gives [B, C].
  for (const QTreeWidgetItem* i = item; i && i->parent(); i = i->parent()) path.prepend(i->text(0));
  return path;
}

int treeLevel(const QTreeWidgetItem* item) {
  int level = 0;
  // Counts ancestors: 0 for a top-level item or null.
  for (const QTreeWidgetItem* p = item ? item->parent() : nullptr; p; p = p->parent()) ++level;
  return level;
}

namespace {
QTreeWidgetItem* newItem(const QIcon& icon, const QString& text, int image, int selectedImage, qint64 itemData) {
  auto* item = new QTreeWidgetItem;
  item->setText(0, text);
  item->setData(0, TreeItemDataRole, itemData);
  // Indexes are stored even when the icon is null, so treeItemImage still reports them.
  item->setData(0, TreeImageRole, image);
  item->setData(0, TreeSelectedImageRole, selectedImage);
  if (!icon.isNull()) item->setIcon(0, icon);
  return item;
}
}  // namespace

QTreeWidgetItem* addTreeItem(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& text, int image,
                             int selectedImage, qint64 itemData) {
  QTreeWidgetItem* item = newItem(iconFor(tree, image, selectedImage), text, image, selectedImage, itemData);
  if (parent) parent->addChild(item);
  else tree->addTopLevelItem(item);
  return item;
}

TreeIcons::TreeIcons(const QTreeWidget* tree, const QList<QPair<int, int>>& pairs) : pairs_(pairs) {
  // icons_ stays parallel to pairs_.
  for (const auto& [image, selected] : pairs) icons_ << iconFor(tree, image, selected);
}

QIcon TreeIcons::icon(int image, int selectedImage) const {
  // A linear search that takes the first equal pair.
  const qsizetype at = pairs_.indexOf(qMakePair(image, selectedImage));
  return at >= 0 ? icons_[at] : QIcon();
}

QTreeWidgetItem* makeTreeItem(const TreeIcons& icons, const QString& text, int image, int selectedImage,
                              qint64 itemData) {
  return newItem(icons.icon(image, selectedImage), text, image, selectedImage, itemData);
}

void putTreeItems(QTreeWidget* tree, QTreeWidgetItem* root) {
  tree->setUpdatesEnabled(false);
  // Every top-level item leaves in one call, and updates stay off so nothing repaints in between.
  const QList<QTreeWidgetItem*> old = tree->invisibleRootItem()->takeChildren();
  if (root) tree->addTopLevelItem(root);
  tree->setUpdatesEnabled(true);
  if (old.isEmpty()) return;
  // Items out of every tree share nothing with the window thread but texts and icons: they are
  // deleted beside it, as part of the tree's busy work (here, should that work not run).
  std::shared_ptr<QList<QTreeWidgetItem*>> gone(new QList<QTreeWidgetItem*>(old), [](QList<QTreeWidgetItem*>* items) {
    qDeleteAll(*items);
    delete items;
  });
  ui::Busy::start(tree, [gone = std::move(gone)]() mutable { gone.reset(); }, {});
}

// A null item reads 0 here, and -1 for both image indexes below.
qint64 treeItemData(const QTreeWidgetItem* item) { return item ? item->data(0, TreeItemDataRole).toLongLong() : 0; }
int treeItemImage(const QTreeWidgetItem* item) { return item ? item->data(0, TreeImageRole).toInt() : -1; }
int treeItemSelectedImage(const QTreeWidgetItem* item) {
  return item ? item->data(0, TreeSelectedImageRole).toInt() : -1;
}

}  // namespace sk::lists
