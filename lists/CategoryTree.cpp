/*
 * Fills the grouping trees and the category combo boxes from the database. FillCategoryTree and
 * FillCategoryCombo read on the window thread. The member, date and value trees hand a TreeBuild
 * to fillBeside, which builds a BuiltTree on a worker connection while ui::Busy holds the tree's
 * window and a busy picture covers the tree. On the window thread putBuilt then inserts that tree
 * and then runs. A build that returns before setting built.root leaves nothing to put in, and then
 * does not run. Table and column names are checked with db::isSafeIdentifier; category names are
 * bound as values.
 */
#include "lists/CategoryTree.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "lists/BusyPictureShown.h"
#include "lists/ListHost.h"
#include "lists/TreeItems.h"
#include "platform/db/BesideWork.h"
#include "platform/db/ColumnInfo.h"
#include "ui/Busy.h"

#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>

namespace sk::lists {

// FillCategoryTree shows this when the category table yields no rows.
const char* const kNoCategoryTip = "您还没有创建类别，请选中左边树型框后，按F3或右击选择【新建类别】菜单！";

namespace {

// A name that fails the check gives an empty recordset, so callers show only the root or an empty
// box.
db::Recordset readCategories(db::Connection& db, const QString& table) {
  if (!db::isSafeIdentifier(table)) return {};
  // ID after LBWZ keeps equal positions in stored order.
  return db.query("select ID, LBMC from " + table + " order by LBWZ, ID");
}

// Reads on the application's connection, on the calling thread.
db::Recordset readCategories(const QString& table) { return readCategories(app().DbConnection, table); }

// The days present in a date column, in order, read from the stored text ("2024-03-05 09:30:00").
// With an index on the column each day costs one seek to the first text after it; without one,
// one pass over the table.
QList<QDate> datesIn(db::Connection& db, const QString& table, const QString& column) {
  const QString c = column;
  // With an index, each step seeks the smallest text at or after the day plus '~'. '~' sorts after
  // the digits and the space, so from 2024-03-05 it skips every 2024-03-05 hh:mm:ss and lands on
  // the next day. Both plans return the days in ascending order.
  const QString sql =
      db::columnInfo(db, table, column).leadsIndex
          ? "with recursive d(day) as (select substr(min(" + c + "),1,10) from " + table +
                " union all select (select substr(min(" + c + "),1,10) from " + table + " where " + c +
                " >= d.day || '~') from d where d.day is not null) select day from d where day is not null"
          : "select distinct substr(" + c + ",1,10) from " + table + " where " + c + " is not null order by 1";
  QList<QDate> days;
  const db::Recordset rs = db.query(sql);
  for (const auto& row : rs.rows()) {
    // Stored text whose first ten characters are not yyyy-MM-dd is skipped, not turned into an
    // invalid node.
    const QDate d = QDate::fromString(row.value(0).toString(), QStringLiteral("yyyy-MM-dd"));
    if (d.isValid()) days << d;
  }
  return days;
}

// A tree built beside the window thread: its root, the items to open below the root and the
// item to make current once it is in.
struct BuiltTree {
  // Owned here until putBuilt releases it; when the build returns early it stays null.
  std::unique_ptr<QTreeWidgetItem> root;
  // These point into root's subtree and are valid only as long as that subtree is.
  QList<QTreeWidgetItem*> expanded;
  QTreeWidgetItem* current = nullptr;
};
using TreeBuild = std::function<void(db::Connection&, BuiltTree&)>;

// Runs on the window thread. The items are expanded only after putTreeItems, because
// QTreeWidgetItem::setExpanded has no effect on an item that is not yet in a tree.
void putBuilt(QTreeWidget* tree, BuiltTree& built) {
  QTreeWidgetItem* root = built.root.release();
  putTreeItems(tree, root);
  root->setExpanded(true);
  for (QTreeWidgetItem* item : std::as_const(built.expanded)) item->setExpanded(true);
  if (built.current) tree->setCurrentItem(built.current);
}

// Reads and builds the tree on a worker while the tree's window is busy, the busy picture over
// the tree; then puts it in.
void fillBeside(QTreeWidget* tree, TreeBuild build, TreeFilled then) {
  // Shared because both the worker lambda and the continuation hold them.
  auto built = std::make_shared<BuiltTree>();
  // The picture is freed when the last holder, the continuation, is dropped, and its destructor
  // hides it even when the continuation never ran.
  auto picture = std::make_shared<BusyPictureShown>(ListHost::ListBusy, tree);
  ui::Busy::start(
      tree, app().DbConnection, [built, build = std::move(build)](db::Connection& db) { build(db, *built); },
      [tree, built, picture, then = std::move(then)] {
        // The picture goes first, even when nothing was built.
        picture->hide();
        // No root means the build stopped before finishing; the partial tree has already been
        // freed and then is skipped.
        if (!built->root) return;
        putBuilt(tree, *built);
        if (then) then();
      });
}

}  // namespace

void FillCategoryTree(QTreeWidget* tree, const QString& rootText, const QString& categoryTable,
                      const TreeFilled& then) {
  if (!tree) return;
  {
    // The busy guard ends with this scope, so then runs after the window is released.
    const ui::Busy working(tree);
    const TreeIcons icons(tree, {{0, 1}});
    QTreeWidgetItem* root = makeTreeItem(icons, rootText, 0, 1, 0);
    db::Recordset rs = readCategories(categoryTable);
    QList<QTreeWidgetItem*> categories;
    for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext())
      categories << makeTreeItem(icons, rs.text(1), 0, 1, qint32(rs.integer(0)));
    root->addChildren(categories);
    putTreeItems(tree, root);
    // The root is expanded only after it is in the tree; with no categories it stays collapsed.
    if (!categories.isEmpty()) root->setExpanded(true);
    else showOperationTip(QString::fromUtf8(kNoCategoryTip));
  }
  if (then) then();
}

void FillCategoryItemTree(QTreeWidget* tree, const QString& rootText, const QString& categoryTable,
                          const QString& memberTable, const QString& nameColumn, const QString& categoryColumn,
                          TreeFilled then) {
  if (!tree) return;
  // When a member name fails the check, the categories still show, only without members.
  const bool membersReadable =
      db::isSafeIdentifier(memberTable) && db::isSafeIdentifier(nameColumn) && db::isSafeIdentifier(categoryColumn);
  // Built on the window thread and copied into the worker lambda.
  const QString memberSql = "select ID, " + nameColumn + " from " + memberTable + " where " + categoryColumn + " = ?";
  const TreeIcons icons(tree, {{0, 1}, {2, 2}});
  fillBeside(
      tree,
      [=](db::Connection& db, BuiltTree& built) {
        auto root = std::unique_ptr<QTreeWidgetItem>(makeTreeItem(icons, rootText, 0, 1, 0));
        db::Recordset cats = readCategories(db, categoryTable);
        for (cats.MoveFirst(); !cats.atEnd(); cats.MoveNext()) {
          // Checked per category; returning here discards the partial root through the unique_ptr.
          if (db::WorkStopRequested()) return;
          QTreeWidgetItem* category = makeTreeItem(icons, cats.text(1), 0, 1, qint32(cats.integer(0)));
          root->addChild(category);
          if (!membersReadable) continue;
          // Members are matched by the category's name (LBMC), bound as a value, not by its ID.
          db::Recordset members = db.query(memberSql, {cats.text(1)});
          QList<QTreeWidgetItem*> names;
          names.reserve(members.RecordCount());
          for (members.MoveFirst(); !members.atEnd(); members.MoveNext())
            names << makeTreeItem(icons, members.text(1), 2, 2, 0);
          category->addChildren(names);
        }
        built.root = std::move(root);
      },
      std::move(then));
}

void FillDateTree(QTreeWidget* tree, const QString& rootText, const QString& table, const QString& dateColumn,
                  TreeFilled then) {
  if (!tree) return;
  const bool readable = db::isSafeIdentifier(table) && db::isSafeIdentifier(dateColumn);
  const TreeIcons icons(tree, {{0, 1}, {4, 4}});
  fillBeside(
      tree,
      [=](db::Connection& db, BuiltTree& built) {
        // An unsafe name gives no days, so the tree is only the root, which becomes current.
        const QList<QDate> days = readable ? datesIn(db, table, dateColumn) : QList<QDate>();
        if (db::WorkStopRequested()) return;
        auto root = std::unique_ptr<QTreeWidgetItem>(makeTreeItem(icons, rootText, 0, 1, 0));
        QTreeWidgetItem *year = nullptr, *month = nullptr, *day = nullptr;
        int y = 0, m = 0;
        // The days come in ascending order, so a change of year or month opens a new node.
        // 2023-12-30, 2024-01-02 and 2024-01-05 give 2023 › 12 › 30 and 2024 › 1 › 2, 5.
        for (const QDate& d : days) {
          if (!year || d.year() != y) {
            y = d.year();
            year = makeTreeItem(icons, QString::number(y), 0, 1, 0);
            root->addChild(year);
            // Resetting month makes a new year start its own month even when the month number
            // repeats.
            month = nullptr;
          }
          if (!month || d.month() != m) {
            m = d.month();
            month = makeTreeItem(icons, QString::number(m), 0, 1, 0);
            year->addChild(month);
          }
          day = makeTreeItem(icons, QString::number(d.day()), 4, 4, 0);
          month->addChild(day);
        }
        if (year) built.expanded << year;
        if (month) built.expanded << month;
        // In the example above, 2024 and 1 are expanded and day 5 is current.
        built.current = day ? day : root.get();
        built.root = std::move(root);
      },
      std::move(then));
}

namespace {
// A root with one child a value, the root current.
void buildValueTree(const TreeIcons& icons, const QString& rootText, const QStringList& values, BuiltTree& built) {
  // The root takes images 0 and 1; each value takes image 2 and item data 0.
  built.root.reset(makeTreeItem(icons, rootText, 0, 1, 0));
  QList<QTreeWidgetItem*> children;
  children.reserve(values.size());
  for (const QString& v : values) children << makeTreeItem(icons, v, 2, 2, 0);
  built.root->addChildren(children);
  built.current = built.root.get();
}
}  // namespace

// The synchronous fill for a list already in hand: built and put in on the window thread while the
// window is busy.
void FillValueTree(QTreeWidget* tree, const QString& rootText, const QStringList& values) {
  if (!tree) return;
  const ui::Busy working(tree);
  BuiltTree built;
  buildValueTree(TreeIcons(tree, {{0, 1}, {2, 2}}), rootText, values, built);
  putBuilt(tree, built);
}

void FillValueTree(QTreeWidget* tree, const QString& rootText, const QString& sql, TreeFilled then) {
  if (!tree) return;
  const TreeIcons icons(tree, {{0, 1}, {2, 2}});
  fillBeside(
      tree,
      [=](db::Connection& db, BuiltTree& built) {
        // The query runs on the worker's connection; each row's first column becomes a child's
        // text.
        const db::Recordset rs = db.query(sql);
        QStringList values;
        values.reserve(rs.RecordCount());
        for (int r = 0; r < rs.RecordCount(); ++r) values << rs.at(r, 0).toString();
        buildValueTree(icons, rootText, values, built);
      },
      std::move(then));
}

void FillCategoryCombo(QComboBox* combo, const QString& categoryTable, const QString& selectText) {
  if (!combo) return;
  // Cleared first so that a refill does not append to the old items; an empty table leaves the box
  // empty with nothing selected.
  combo->clear();
  db::Recordset rs = readCategories(categoryTable);
  for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext()) combo->addItem(rs.text(1), qint32(rs.integer(0)));
  if (combo->count() == 0) return;
  const int match = combo->findText(selectText, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // A selectText matching no item, an empty one included, selects the first category.
  combo->setCurrentIndex(match >= 0 ? match : 0);
}

void SelectStoredCategory(QComboBox* combo, const QString& stored) {
  int at = combo->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (at < 0) {
    // The inserted item carries no item data, unlike the categories FillCategoryCombo adds.
    combo->insertItem(0, stored);
    at = 0;
  }
  combo->setCurrentIndex(at);
}

bool SelectItemText(QComboBox* combo, const QString& text) {
  if (!combo) return false;
  const int at = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (at < 0) return false;
  combo->setCurrentIndex(at);
  return true;
}

void SelectTreeNodeByData(QTreeWidget* tree, qint64 value, bool select) {
  if (!tree) return;
  QTreeWidgetItem* found = nullptr;
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if (treeItemData(*it) == value) found = *it;  // the last one in tree order wins
  if (found && select) {
    tree->setCurrentItem(found);
    tree->scrollToItem(found);
  }
}

QTreeWidget* MakeGroupingTree(QWidget* parent) {
  auto* tree = new QTreeWidget(parent);
  tree->setObjectName(QStringLiteral("树型框1"));
  tree->setHeaderHidden(true);
  tree->setColumnCount(1);
  tree->setIndentation(14);
  tree->header()->setStretchLastSection(false);
  tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  return tree;
}

// Index 3 is an empty icon so that the day picture sits at index 4, matching the image numbers the
// trees use (0/1 group, 2 member, 4 day).
QList<QIcon> GroupingTreeIcons(bool byDate) {
  const QIcon group = CommandIcon(byDate ? QStringLiteral("时") : QStringLiteral("类"), QColor(0x1e, 0x88, 0xe5));
  return {group, group, CommandIcon(QStringLiteral("项"), QColor(0x43, 0xa0, 0x47)), QIcon(),
          CommandIcon(QStringLiteral("日"), QColor(0xfb, 0x8c, 0x00))};
}

}  // namespace sk::lists
