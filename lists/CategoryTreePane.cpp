#include "lists/CategoryTreePane.h"

#include "frame/App.h"
#include "frame/SharedRoutines.h"
#include "lists/CategoryTree.h"
#include "lists/TreeItems.h"
#include "lists/TreeReorder.h"
#include "ui/FieldRefusal.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>
#include <optional>
#include <utility>

namespace sk::lists {

namespace {

const QString kNewCategory = QStringLiteral("类别名称");
constexpr int kNameLength = 50;  // LBMC, and the members' category columns

// A label being edited stops at the length a category name may have.
class NameEditDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    ui::LimitLength(editor, kNameLength, QStringLiteral("类别名称"));
    return editor;
  }

 protected:
  // Tab leaves the label as a click elsewhere does: the name is judged, and no other label's
  // edit starts.
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      auto* editor = qobject_cast<QWidget*>(object);
      if (editor && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }
};

}  // namespace

QString emptyCategoryText() { return QStringLiteral("类别名不能为空，所以此操作无效，请重新输入类别名！"); }

QString duplicateCategoryText(const QString& name) {
  return QStringLiteral("【") + name + QStringLiteral("】这个类别名已经存在，类别名不能相同，所以此操作无效，请纠正！");
}

CategoryTreePane::CategoryTreePane(QWidget* parent, CategoryTreeSpec spec) : QObject(parent), spec_(std::move(spec)) {
  tree_ = new QTreeWidget(parent);
  tree_->setObjectName(spec_.treeName);
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  // Labels are edited only when a command starts it.
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree_->setItemDelegate(new NameEditDelegate(tree_));
  tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  tree_->installEventFilter(this);

  menu_ = new QMenu(QStringLiteral("【类别操作】"), tree_);
  menu_->setObjectName(QStringLiteral("【类别操作】"));
  const QStringList& c = spec_.menuCaptions;
  auto item = [this, &c, parent](int i, std::function<void()> f) {
    if (i >= c.size()) return;
    QAction* a = menu_->addAction(c[i], this, std::move(f));
    a->setObjectName(c[i]);
    if (i < spec_.menuShortcuts.size() && !spec_.menuShortcuts[i].isEmpty()) {
      a->setShortcut(spec_.menuShortcuts[i]);
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      if (parent) parent->addAction(a);
    }
  };
  item(0, [this] { addCategory(); });
  item(1, [this] { renameCategory(); });
  item(2, [this] { deleteCategory(); });
  menu_->addSeparator();
  item(3, [this] { fill(); });
  connect(tree_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) {
            if (!menuCondition_ || menuCondition_()) menu_->popup(tree_->viewport()->mapToGlobal(pos));
          });

  connect(tree_, &QTreeWidget::currentItemChanged, this, [this] {
    if (!quiet_ && filling_ == 0) emit selectionChanged();
  });
  // A label edit ends in closeEditor, after the text typed (if any) came through itemChanged:
  // the way it ended (Enter, or leaving it) decides what a refusal does.
  connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
    if (!quiet_ && item == editing_) typed_ = item->text(0);
  });
  connect(tree_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            QTreeWidgetItem* item = std::exchange(editing_, nullptr);
            const std::optional<QString> typed = std::exchange(typed_, std::nullopt);
            if (!item) return;
            // Only the commands start a label's edit.
            setEditable(item, false);
            const bool entered = hint == QAbstractItemDelegate::SubmitModelCache;
            if (typed) {
              applyRename(treeIndexOf(tree_, item), *typed, entered);
            } else if (item != pending_) {
              setTextQuietly(item, oldName_);
            } else if (entered) {
              // Enter on the placeholder: it is no name.
              refuseName(item, QString(), true);
            } else {
              // Esc, or left with nothing typed: no category.
              dropPending();
            }
          });
}

ColumnFields CategoryTreePane::categoryFields() const {
  return {{QStringLiteral("LBMC"), QStringLiteral("类别名称")}, {spec_.memberColumn, QStringLiteral("类别名称")}};
}

void CategoryTreePane::setTextQuietly(QTreeWidgetItem* item, const QString& text) {
  if (!item) return;
  const bool was = quiet_;
  quiet_ = true;
  item->setText(0, text);
  quiet_ = was;
}

void CategoryTreePane::setEditable(QTreeWidgetItem* item, bool editable) {
  const bool was = quiet_;
  quiet_ = true;
  item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
  quiet_ = was;
}

void CategoryTreePane::fill(std::function<void()> then) {
  editing_ = nullptr;
  typed_.reset();
  pending_ = nullptr;
  // Quiet until the tree is in, which a grouping built beside the window thread does later.
  ++filling_;
  auto filled = [this, then = std::move(then)] {
    --filling_;
    if (then) then();
  };
  if (fillRoutine_) fillRoutine_(tree_, filled);
  else FillCategoryTree(tree_, spec_.rootText, spec_.categoryTable, filled);
}

int CategoryTreePane::selectedIndex() const { return treeIndexOf(tree_, tree_->currentItem()); }

QString CategoryTreePane::memberQuery(const QString& fields, QVariantList& args) const {
  if (!db::isSafeIdentifier(spec_.memberTable) || !db::isSafeIdentifier(spec_.memberColumn)) return {};
  QString sql = QStringLiteral("select ") + fields + QStringLiteral(" from ") + spec_.memberTable;
  if (selectedIndex() > 0) {
    sql += QStringLiteral(" where ") + spec_.memberColumn + QStringLiteral(" = ?");
    args << selectedText();
  }
  return sql;
}

QString CategoryTreePane::selectedText() const {
  const QTreeWidgetItem* it = tree_->currentItem();
  return it ? it->text(0) : QString();
}

void CategoryTreePane::selectIndex(int index) {
  if (QTreeWidgetItem* it = treeItemAt(tree_, index)) {
    tree_->setCurrentItem(it);
    tree_->scrollToItem(it);
  }
}

void CategoryTreePane::startEdit(QTreeWidgetItem* item) {
  if (!item) return;
  setEditable(item, true);
  tree_->scrollToItem(item);
  oldName_ = item->text(0);
  editing_ = item;
  tree_->editItem(item, 0);
}

void CategoryTreePane::addCategory() {
  // One new category at a time, and none while a name is being typed.
  if (editing_ || pending_ || !allowed(Write::Add) || !db::isSafeIdentifier(spec_.categoryTable)) return;
  QTreeWidgetItem* root = treeItemAt(tree_, 0);
  if (!root) {
    // The tree first; the add once it is in.
    fill([this] {
      if (treeItemAt(tree_, 0)) addCategory();
    });
    return;
  }
  // Only an item to type the name into: the category is stored once its name is accepted.
  beforeAdd_ = selectedIndex();
  QTreeWidgetItem* item = addTreeItem(tree_, root, kNewCategory, 0, 1, 0);
  pending_ = item;
  root->setExpanded(true);
  quiet_ = true;
  tree_->setCurrentItem(item);
  quiet_ = false;
  startEdit(item);
  emit categoryAdded();
}

void CategoryTreePane::dropPending() {
  QTreeWidgetItem* item = pending_;
  pending_ = nullptr;
  if (item == editing_) editing_ = nullptr;
  quiet_ = true;
  delete item;
  selectIndex(beforeAdd_);
  quiet_ = false;
}

bool CategoryTreePane::nameTaken(const QString& name, qint64 exceptId) const {
  // As the NOCASE column compares: letters in another case are the same name.
  return CountRows(spec_.categoryTable, QStringLiteral("LBMC = ? and ID <> ?"), {name, exceptId}) >= 1;
}

void CategoryTreePane::refuseName(QTreeWidgetItem* item, const QString& name, bool editAgain) {
  const QRect r = tree_->visualItemRect(item);
  ShowBalloonTip(tree_, values::IsBlank(name) ? emptyCategoryText() : duplicateCategoryText(name), 90,
                 tree_->viewport()->y() + r.top() + 4);
  // Left for elsewhere: the focus goes where the operator put it, and a new category is not made.
  if (!editAgain) {
    if (item == pending_) dropPending();
    else setTextQuietly(item, oldName_);
    return;
  }
  setTextQuietly(item, oldName_);
  // Back into the edit once the closing editor is gone (unless the tree changed meanwhile).
  const int index = treeIndexOf(tree_, item);
  QPointer<QTreeWidget> tree(tree_);
  QTimer::singleShot(0, this, [this, tree, index, item] {
    if (tree && treeItemAt(tree, index) == item) startEdit(item);
  });
}

void CategoryTreePane::applyAdd(QTreeWidgetItem* item, const QString& typed, bool entered) {
  const QString name = typed.trimmed();
  // The placeholder is never a category's name.
  if (values::IsBlank(name) || name == kNewCategory || nameTaken(name, 0)) {
    refuseName(item, name == kNewCategory ? QString() : name, entered);
    return;
  }
  auto& db = app().DbConnection;
  // Placed last: its position is its index, the root included.
  if (!db.execute("insert into " + spec_.categoryTable + " (LBMC, LBWZ) values (?, ?)",
                  {name, treeIndexOf(tree_, item)})) {
    ShowDatabaseError(tree_, categoryFields());
    dropPending();
    return;
  }
  pending_ = nullptr;
  setTextQuietly(item, name);
  quiet_ = true;
  item->setData(0, TreeItemDataRole, db.lastInsertId());
  tree_->setCurrentItem(item);
  quiet_ = false;
  emit selectionChanged();
}

void CategoryTreePane::renameCategory() {
  if (!allowed(Write::Rename)) return;
  if (selectedIndex() <= 0) {
    ShowBalloonTip(tree_, QStringLiteral("您还没有选中要修改的项目，请先在这里选中你要修改的项目！！"));
    return;
  }
  startEdit(tree_->currentItem());
}

void CategoryTreePane::applyRename(int index, const QString& typed, bool entered) {
  QTreeWidgetItem* item = treeItemAt(tree_, index);
  if (!item) return;
  if (item == pending_) {
    applyAdd(item, typed, entered);
    return;
  }
  const QString oldName = oldName_;
  // Blanks around a name are no part of it; a name of blanks or invisible characters alone is none.
  const QString newName = typed.trimmed();
  if (newName == oldName) {
    if (typed != oldName) setTextQuietly(item, oldName);
    return;
  }
  if (values::IsBlank(newName) || nameTaken(newName, treeItemData(item))) {
    refuseName(item, newName, entered);
    return;
  }
  auto& db = app().DbConnection;
  bool ok = db::isSafeIdentifier(spec_.categoryTable) && db::isSafeIdentifier(spec_.memberTable) &&
            db::isSafeIdentifier(spec_.memberColumn);
  {
    db::Transaction t(db);
    ok = ok && t.isActive() &&
         db.execute("update " + spec_.categoryTable + " set LBMC = ? where ID = ?", {newName, treeItemData(item)}) &&
         db.execute("update " + spec_.memberTable + " set " + spec_.memberColumn + " = ? where " +
                        spec_.memberColumn + " = ?",
                    {newName, oldName}) &&
         t.commit();
  }
  if (!ok) {
    setTextQuietly(item, oldName);
    ShowDatabaseError(tree_, categoryFields());
    return;
  }
  setTextQuietly(item, newName);
  oldName_ = newName;
  // The list follows the new name, also when the item was selected already.
  quiet_ = true;
  tree_->setCurrentItem(item);
  quiet_ = false;
  emit selectionChanged();
}

void CategoryTreePane::deleteCategory() {
  if (!allowed(Write::Delete)) return;
  if (selectedIndex() <= 0) {
    ShowBalloonTip(tree_, QStringLiteral("您还没有选中要删除的项目，请先在这里选中你要删除的项目！！"));
    return;
  }
  QTreeWidgetItem* item = tree_->currentItem();
  if (!db::isSafeIdentifier(spec_.categoryTable) ||
      !app().DbConnection.execute("delete from " + spec_.categoryTable + " where ID = ?", {treeItemData(item)})) {
    ShowDatabaseError(tree_);
    return;
  }
  delete item;
}

bool CategoryTreePane::moveUp() { return move(true); }
bool CategoryTreePane::moveDown() { return move(false); }

bool CategoryTreePane::move(bool up) {
  const int from = selectedIndex();
  if (from <= 0 || !allowed(Write::Move)) return false;
  // The selected category stays the same one: the list needs no refill, even while the
  // items are taken out and put back.
  quiet_ = true;
  const int to = up ? MoveTreeItemUp(tree_, from) : MoveTreeItemDown(tree_, from);
  selectIndex(to < 0 ? from : to);
  quiet_ = false;
  // -1, or the item itself: it has no neighbour that way, and nothing is written.
  if (to < 0 || to == from) return false;
  if (!StoreCategoryPositions(app().DbConnection, spec_.categoryTable, tree_, to, up ? to + 1 : to - 1))
    ShowDatabaseError(tree_);
  return true;
}

bool CategoryTreePane::eventFilter(QObject* watched, QEvent* event) {
  if (watched != tree_) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (editing_) break;
      if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        if (key->key() == Qt::Key_Up) moveUp();
        else moveDown();
        return true;
      }
      if (key->key() == Qt::Key_Delete && key->modifiers() != Qt::ControlModifier) {
        deleteCategory();
        return true;
      }
      break;
    }
    case QEvent::FocusIn: emit focusEntered(); break;
    case QEvent::FocusOut: emit focusLeft(); break;
    default: break;
  }
  return false;
}

}  // namespace sk::lists
