#pragma once
// The category tree of a list window (goods SPLB, suppliers GYSLB, customers KHLB, staff
// TSLB), kept in place in the tree 树型框1:
//  - fill(): the root and the categories in position order (FillCategoryTree), or the
//    window's own grouping, which may be built beside the window thread and come in later;
//  - addCategory(): an item "类别名称" placed last, whose label edit starts at once; the
//    category is stored (placed last) only when the edit ends with a name typed there that the
//    tree accepts; the placeholder itself is no name, and an edit ended any other way (Esc, a
//    refusal on leaving, nothing typed) takes the item away again;
//  - renameCategory(): starts the label edit of the selected category; when the edit ends,
//    the name is taken without the blanks around it; an empty name, or one another category
//    has (letters in another case count as the same), is refused with the balloon (after Enter
//    the edit starts again; a click or Tab elsewhere keeps its focus, and the item its old
//    name), otherwise the category and every member holding the old name are renamed in one
//    transaction (all rows or none);
//  - deleteCategory(): without a question; members keep the name;
//  - Ctrl+Up / Ctrl+Down: moves the category past its neighbour (TreeReorder) and stores
//    both positions in one transaction;
//  - Del in the tree deletes, a right click shows the menu 【类别操作】.
// Tab leaves a label as a click elsewhere does, and only these commands open a label: once its
// edit ends, the tree shows what is stored.
// A rights check may refuse each write before it starts. The window hears of a change of
// the selected category (it refills its list) and of the tree taking or losing the focus.
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "frame/DatabaseErrorText.h"

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace sk::lists {

struct CategoryTreeSpec {
  QString categoryTable;  // SPLB
  QString rootText;       // 所有商品
  QString memberTable;    // SPSJ: renamed with the category
  QString memberColumn;   // LB
  QString treeName = QStringLiteral("树型框1");
  // The items of 【类别操作】: add, rename, delete, then (after a separator) refresh.
  QStringList menuCaptions = {QStringLiteral("添加类别(F3)"), QStringLiteral("修改类别(F4)"),
                              QStringLiteral("删除类别(Del)"), QStringLiteral("刷新类别(F5)")};
  // Shortcut keys of those items, in the same order (empty: none); they work anywhere in the
  // window, as a window menu's keys do.
  QList<QKeySequence> menuShortcuts;
};

class CategoryTreePane : public QObject {
  Q_OBJECT
 public:
  enum class Write { Add, Rename, Delete, Move };

  CategoryTreePane(QWidget* parent, CategoryTreeSpec spec);

  QTreeWidget* tree() const { return tree_; }
  QMenu* menu() const { return menu_; }
  const CategoryTreeSpec& spec() const { return spec_; }
  // Asked before every write; false refuses it (the check has told the user why). A window
  // whose tree shows other groupings too (customers) refuses the writes there.
  void setRightsCheck(std::function<bool(Write)> check) { rights_ = std::move(check); }
  // Fills the tree instead of FillCategoryTree (a grouping by goods or staff), and runs its
  // second argument once the tree is in; no selection change is announced until then.
  using FillRoutine = std::function<void(QTreeWidget*, std::function<void()> filled)>;
  void setFillRoutine(FillRoutine fill) { fillRoutine_ = std::move(fill); }
  // The menu 【类别操作】 shows only while this holds (the customer tree: its category grouping).
  void setMenuCondition(std::function<bool()> condition) { menuCondition_ = std::move(condition); }

  // The tree anew; then runs once it is in (not at all when its window closed meanwhile).
  void fill(std::function<void()> then);
  void fill() { fill(std::function<void()>()); }
  void addCategory();
  void renameCategory();
  void deleteCategory();
  // False when nothing moved.
  bool moveUp();
  bool moveDown();
  // The end of a label edit on item index with the typed name (the tree calls it); entered:
  // ended by Enter, so that a refused name is typed again at once.
  void applyRename(int index, const QString& typed, bool entered = true);

  // "select fields from <member table>", narrowed to the members of the selected category
  // (its name a bound value in args) unless the root is selected.
  QString memberQuery(const QString& fields, QVariantList& args) const;
  // Index of the selected item in tree order (0 = root), -1 for none.
  int selectedIndex() const;
  QString selectedText() const;
  void selectIndex(int index);
  bool isEditing() const { return editing_ != nullptr; }

 signals:
  void selectionChanged();
  // A category is being added (its label edit has started).
  void categoryAdded();
  void focusEntered();
  void focusLeft();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool allowed(Write w) const { return !rights_ || rights_(w); }
  void startEdit(QTreeWidgetItem* item);
  // The end of the label edit of a category not stored yet.
  void applyAdd(QTreeWidgetItem* item, const QString& typed, bool entered);
  // The new category's item taken away, the selection as before the add.
  void dropPending();
  bool nameTaken(const QString& name, qint64 exceptId) const;
  // The balloon at the item for an empty name or one in use; its old text back and, when
  // editAgain, its edit started again, else a new category's item taken away.
  void refuseName(QTreeWidgetItem* item, const QString& name, bool editAgain);
  void setTextQuietly(QTreeWidgetItem* item, const QString& text);
  void setEditable(QTreeWidgetItem* item, bool editable);
  // The category name's columns, for a refusal of the database.
  ColumnFields categoryFields() const;
  bool move(bool up);

  CategoryTreeSpec spec_;
  QTreeWidget* tree_ = nullptr;
  QMenu* menu_ = nullptr;
  std::function<bool(Write)> rights_;
  FillRoutine fillRoutine_;
  std::function<bool()> menuCondition_;
  QTreeWidgetItem* editing_ = nullptr;  // the item whose label edit we started
  std::optional<QString> typed_;        // what that edit committed, until it closes
  QTreeWidgetItem* pending_ = nullptr;  // a new category's item, not stored yet
  int beforeAdd_ = -1;                  // the item selected before it was added
  QString oldName_;
  bool quiet_ = false;
  int filling_ = 0;  // fills not yet in
};

// The balloons for an empty name and for a name another category has.
QString emptyCategoryText();
QString duplicateCategoryText(const QString& name);

}  // namespace sk::lists
