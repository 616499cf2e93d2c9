#pragma once
// Category, category-and-member and date trees, category combo boxes, and selecting a tree
// node by its item data. Table and column names must be plain identifiers; category names
// reach SQL as bound values.
#include <QIcon>
#include <QList>
#include <QString>

class QComboBox;
class QTreeWidget;
class QWidget;

namespace sk::lists {

// The tip shown for a category table without rows.
extern const char* const kNoCategoryTip;

// Root (text, image 0/1, data 0) and one child per category in LBWZ order (LBMC, ID); the
// root is expanded, or, with no categories, stays collapsed and the operation tip shows.
void FillCategoryTree(QTreeWidget* tree, const QString& rootText, const QString& categoryTable);
// Root, the categories, and under each the names (nameColumn) of the memberTable rows whose
// categoryColumn holds the category's name.
void FillCategoryItemTree(QTreeWidget* tree, const QString& rootText, const QString& categoryTable,
                          const QString& memberTable, const QString& nameColumn, const QString& categoryColumn);
// Root, then the years, months and days present in dateColumn; the last year and month are
// expanded and the last day selected (the root when there is none).
void FillDateTree(QTreeWidget* tree, const QString& rootText, const QString& table, const QString& dateColumn);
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
