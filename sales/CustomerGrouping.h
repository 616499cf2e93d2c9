#pragma once
// The groupings of the customer list's tree (组合框1): by customer category (KHLB, edited
// there), by the goods the customers bought (goods categories with their goods, by barcode)
// and by the salespersons who served them (departments with their staff). Each fills the tree
// and turns its selected node into the FROM part of the customer list's query. In the two
// groupings by sales the list holds one row per matching sales line.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace sk::sales {

enum class CustomerGrouping { Category = 0, Goods = 1, Salesperson = 2 };

// The entries of 组合框1, in this order.
const QStringList& CustomerGroupingNames();

// Refills the tree for the grouping; then runs once the tree is in (a grouping by sales is
// built beside the window thread).
void FillCustomerGroupingTree(QTreeWidget* tree, CustomerGrouping grouping, std::function<void()> then = {});

struct CustomerListSource {
  QString from;       // " from KHSJ where FL = ?"
  QVariantList args;  // values of its ?s
  QString orderBy;    // a sort that pages steadily
};
// The FROM part for a node: the root (or no node), a node with children (a goods category, a
// department) or one without (a customer category, a goods item, a salesperson, and a goods
// category or department that has none).
CustomerListSource CustomerListFrom(CustomerGrouping grouping, const QTreeWidgetItem* node, bool isRoot);

}  // namespace sk::sales
