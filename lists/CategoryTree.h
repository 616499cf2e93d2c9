#pragma once
// Category, category-and-member, date and value trees, category combo boxes, and selecting a
// tree node by its item data. Table and column names must be plain identifiers; category names
// reach SQL as bound values.
//
// A tree whose size follows the shop's records (members, days, values) is read and built beside
// the window thread while its window is busy, and then put in at once; `then` runs on the window
// thread once the tree is in (the node's list, say), and not at all when the fill was stopped by
// its window closing.
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QTreeWidget;
class QWidget;

namespace sk::lists {

// The tip shown for a category table without rows.
extern const char* const kNoCategoryTip;

using TreeFilled = std::function<void()>;

// Root (text, image 0/1, data 0) and one child per category in LBWZ order (LBMC, ID); the
// root is expanded, or, with no categories, stays collapsed and the operation tip shows. A
// shop's categories are few: read here, and then runs at once.
void FillCategoryTree(QTreeWidget* tree, const QString& rootText, const QString& categoryTable,
                      const TreeFilled& then = {});
// Root, the categories, and under each the names (nameColumn) of the memberTable rows whose
// categoryColumn holds the category's name. Read and built beside the window thread.
void FillCategoryItemTree(QTreeWidget* tree, const QString& rootText, const QString& categoryTable,
                          const QString& memberTable, const QString& nameColumn, const QString& categoryColumn,
                          TreeFilled then = {});
// Root, then the years, months and days present in dateColumn; the last year and month are
// expanded and the last day selected (the root when there is none). Read and built beside the
// window thread.
void FillDateTree(QTreeWidget* tree, const QString& rootText, const QString& table, const QString& dateColumn,
                  TreeFilled then = {});
// Root (image 0/1) and one child (image 2) per value, in order; the root expanded and selected.
void FillValueTree(QTreeWidget* tree, const QString& rootText, const QStringList& values);
// The same with the values of sql's first column (the program's own query), read and built
// beside the window thread.
void FillValueTree(QTreeWidget* tree, const QString& rootText, const QString& sql, TreeFilled then);
// One item per category (LBMC, item data ID); the item whose text is selectText is selected,
// else the first.
void FillCategoryCombo(QComboBox* combo, const QString& categoryTable, const QString& selectText);
// Selects a record's stored category. One the box lacks (none given, or deleted since) is put
// first and selected, so that the record keeps it unless another one is chosen.
void SelectStoredCategory(QComboBox* combo, const QString& stored);
// Selects the item whose text is text, exactly; when the box has none (the tree's root, say) the
// selection stays. True when selected.
bool SelectItemText(QComboBox* combo, const QString& text);
// The last item in tree order whose item data is value; selected and shown when select.
void SelectTreeNodeByData(QTreeWidget* tree, qint64 value, bool select);

// The grouping tree 树型框1 of the sales and warehouse windows (filled by grouping, by date
// or by category and member): four levels in a narrow pane, so a small indent, and a long
// name scrolls rather than being cut.
QTreeWidget* MakeGroupingTree(QWidget* parent);
// Its pictures: 0 and 1 a group (a category, or a year or month of the date tree), 2 a
// member, 4 a day.
QList<QIcon> GroupingTreeIcons(bool byDate);

}  // namespace sk::lists
