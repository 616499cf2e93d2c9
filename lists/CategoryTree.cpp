#include "lists/CategoryTree.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "lists/ListHost.h"
#include "lists/TreeItems.h"
#include "platform/db/ColumnInfo.h"
#include "ui/Busy.h"

#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QPointer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace sk::lists {

const char* const kNoCategoryTip = "您还没有创建类别，请选中左边树型框后，按F3或右击选择【新建类别】菜单！";

namespace {

db::Recordset readCategories(db::Connection& db, const QString& table) {
  if (!db::isSafeIdentifier(table)) return {};
  // ID after LBWZ keeps equal positions in stored order.
  return db.query("select ID, LBMC from " + table + " order by LBWZ, ID");
}

db::Recordset readCategories(const QString& table) { return readCategories(app().DbConnection, table); }

// The days present in a date column, in order, read from the stored text ("2024-03-05 09:30:00").
// With an index on the column each day costs one seek to the first text after it; without one,
// one pass over the table.
QList<QDate> datesIn(db::Connection& db, const QString& table, const QString& column) {
  const QString c = column;
  const QString sql =
      db::columnInfo(db, table, column).leadsIndex
          ? "with recursive d(day) as (select substr(min(" + c + "),1,10) from " + table +
                " union all select (select substr(min(" + c + "),1,10) from " + table + " where " + c +
                " >= d.day || '~') from d where d.day is not null) select day from d where day is not null"
          : "select distinct substr(" + c + ",1,10) from " + table + " where " + c + " is not null order by 1";
  QList<QDate> days;
  const db::Recordset rs = db.query(sql);
  for (const auto& row : rs.rows()) {
    const QDate d = QDate::fromString(row.value(0).toString(), QStringLiteral("yyyy-MM-dd"));
    if (d.isValid()) days << d;
  }
  return days;
}

void beginFill(QTreeWidget* tree) {
  tree->setUpdatesEnabled(false);
  tree->clear();
}

}  // namespace

void FillCategoryTree(QTreeWidget* tree, const QString& rootText, const QString& categoryTable) {
  if (!tree) return;
  const ui::Busy working(tree);
  beginFill(tree);
  QTreeWidgetItem* root = addTreeItem(tree, nullptr, rootText, 0, 1, 0);
  db::Recordset rs = readCategories(categoryTable);
  if (rs.RecordCount() > 0) {
    for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext())
      addTreeItem(tree, root, rs.text(1), 0, 1, qint32(rs.integer(0)));
    root->setExpanded(true);
  } else {
    showOperationTip(QString::fromUtf8(kNoCategoryTip));
  }
  tree->setUpdatesEnabled(true);
}

void FillCategoryItemTree(QTreeWidget* tree, const QString& rootText, const QString& categoryTable,
                          const QString& memberTable, const QString& nameColumn, const QString& categoryColumn) {
  if (!tree) return;
  ui::Busy working(tree);
  QPointer<QTreeWidget> guard(tree);
  listHost().showBusyPicture(ListHost::ListBusy, tree);
  const bool membersReadable =
      db::isSafeIdentifier(memberTable) && db::isSafeIdentifier(nameColumn) && db::isSafeIdentifier(categoryColumn);
  const QString memberSql = "select ID, " + nameColumn + " from " + memberTable + " where " + categoryColumn + " = ?";
  // The categories and their members, read beside the window thread; the tree is built after.
  struct Category {
    QString name;
    qint32 id;
    QStringList members;
  };
  std::vector<Category> categories;
  const bool read = working.beside(app().DbConnection, [&](db::Connection& db) {
    db::Recordset cats = readCategories(db, categoryTable);
    for (cats.MoveFirst(); !cats.atEnd(); cats.MoveNext()) {
      Category c{cats.text(1), qint32(cats.integer(0)), {}};
      if (membersReadable) {
        db::Recordset members = db.query(memberSql, {c.name});
        for (members.MoveFirst(); !members.atEnd(); members.MoveNext()) c.members << members.text(1);
      }
      categories.push_back(std::move(c));
    }
  });
  if (!read || !guard) {
    listHost().hideBusyPicture(ListHost::ListBusy);
    return;
  }
  beginFill(tree);
  QTreeWidgetItem* root = addTreeItem(tree, nullptr, rootText, 0, 1, 0);
  for (const Category& c : categories) {
    QTreeWidgetItem* cat = addTreeItem(tree, root, c.name, 0, 1, c.id);
    for (const QString& n : c.members) {
      addTreeItem(tree, cat, n, 2, 2, 0);
      ui::Busy::passMessagesNowAndThen();  // a large shop's members: the window keeps painting
    }
  }
  root->setExpanded(true);
  tree->setUpdatesEnabled(true);
  listHost().hideBusyPicture(ListHost::ListBusy);
}

void FillDateTree(QTreeWidget* tree, const QString& rootText, const QString& table, const QString& dateColumn) {
  if (!tree) return;
  ui::Busy working(tree);
  QPointer<QTreeWidget> guard(tree);
  listHost().showBusyPicture(ListHost::ListBusy, tree);
  QList<QDate> days;
  if (db::isSafeIdentifier(table) && db::isSafeIdentifier(dateColumn) &&
      (!working.beside(app().DbConnection, [&](db::Connection& db) { days = datesIn(db, table, dateColumn); }) ||
       !guard)) {
    listHost().hideBusyPicture(ListHost::ListBusy);
    return;
  }
  beginFill(tree);
  QTreeWidgetItem* root = addTreeItem(tree, nullptr, rootText, 0, 1, 0);
  QTreeWidgetItem *lastYear = nullptr, *lastMonth = nullptr, *lastDay = nullptr;
  {
    QString year, month;
    for (const QDate& d : days) {
      if (!lastYear || QString::number(d.year()) != year) {
        year = QString::number(d.year());
        lastYear = addTreeItem(tree, root, year, 0, 1, 0);
        lastMonth = nullptr;
      }
      if (!lastMonth || QString::number(d.month()) != month) {
        month = QString::number(d.month());
        lastMonth = addTreeItem(tree, lastYear, month, 0, 1, 0);
      }
      lastDay = addTreeItem(tree, lastMonth, QString::number(d.day()), 4, 4, 0);
      ui::Busy::passMessagesNowAndThen();
    }
  }
  root->setExpanded(true);
  tree->setUpdatesEnabled(true);
  if (lastYear) lastYear->setExpanded(true);
  if (lastMonth) lastMonth->setExpanded(true);
  tree->setCurrentItem(lastDay ? lastDay : root);
  listHost().hideBusyPicture(ListHost::ListBusy);
}

void FillCategoryCombo(QComboBox* combo, const QString& categoryTable, const QString& selectText) {
  if (!combo) return;
  combo->clear();
  db::Recordset rs = readCategories(categoryTable);
  for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext()) combo->addItem(rs.text(1), qint32(rs.integer(0)));
  if (combo->count() == 0) return;
  const int match = combo->findText(selectText, Qt::MatchExactly | Qt::MatchCaseSensitive);
  combo->setCurrentIndex(match >= 0 ? match : 0);
}

void SelectStoredCategory(QComboBox* combo, const QString& stored) {
  int at = combo->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (at < 0) {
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

QList<QIcon> GroupingTreeIcons(bool byDate) {
  const QIcon group = CommandIcon(byDate ? QStringLiteral("时") : QStringLiteral("类"), QColor(0x1e, 0x88, 0xe5));
  return {group, group, CommandIcon(QStringLiteral("项"), QColor(0x43, 0xa0, 0x47)), QIcon(),
          CommandIcon(QStringLiteral("日"), QColor(0xfb, 0x8c, 0x00))};
}

}  // namespace sk::lists
