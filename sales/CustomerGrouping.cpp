/*
 * Fills the customer list's tree for one of three groupings and turns the chosen node into the
 * query's FROM clause, its arguments and a paging order. The category grouping builds its tree
 * from KHLB. The goods and salesperson groupings build category-and-item trees from SPLB/SPSJ and
 * TSLB/TSSJ. Category nodes filter KHSJ by FL, while the other nodes join KHSJ to sales lines by
 * customer name.
 */
#include "sales/CustomerGrouping.h"

#include "lists/CategoryTree.h"

#include <QTreeWidget>

namespace sk::sales {

// The order matters, because the list window maps the combo index 0, 1, 2 to Category, Goods and
// Salesperson.
const QStringList& CustomerGroupingNames() {
  static const QStringList names = {QStringLiteral("按客户类别划分"), QStringLiteral("按购买商品划分"),
                                    QStringLiteral("按销售员划分")};
  return names;
}

void FillCustomerGroupingTree(QTreeWidget* tree, CustomerGrouping grouping, std::function<void()> then) {
  switch (grouping) {
    case CustomerGrouping::Category:
      lists::FillCategoryTree(tree, QStringLiteral("所有客户"), QStringLiteral("KHLB"), then);
      break;
    case CustomerGrouping::Goods:
      lists::FillCategoryItemTree(tree, QStringLiteral("所有购买过商品的客户"), QStringLiteral("SPLB"),
                                  QStringLiteral("SPSJ"), QStringLiteral("TM"), QStringLiteral("LB"), std::move(then));
      break;
    case CustomerGrouping::Salesperson:
      lists::FillCategoryItemTree(tree, QStringLiteral("所有销售员经手客户"), QStringLiteral("TSLB"),
                                  QStringLiteral("TSSJ"), QStringLiteral("XM"), QStringLiteral("BM"), std::move(then));
      break;
  }
}

CustomerListSource CustomerListFrom(CustomerGrouping grouping, const QTreeWidgetItem* node, bool isRoot) {
  const QString text = node ? node->text(0) : QString();
  // With no node selected, the root is used, so every customer or every sales-line customer is
  // listed.
  const bool root = isRoot || !node;
  // Parent nodes match the joined FL column, while leaves match XSSJ directly by barcode (SPTM) or
  // salesperson name (TSXM).
  const bool parent = node && node->childCount() > 0;
  if (grouping == CustomerGrouping::Category) {
    if (root) return {QStringLiteral(" from KHSJ"), {}, QStringLiteral("KHSJ.ID")};
    return {QStringLiteral(" from KHSJ where FL = ?"), {text}, QStringLiteral("KHSJ.ID")};
  }
  // One row per sales line of the customer that matches.
  const QString sales = QStringLiteral(" from KHSJ, XSSJ where KHSJ.XM = XSSJ.KHXM");
  // Sorting by both IDs keeps paging stable when one customer has many sales lines.
  const QString bySales = QStringLiteral("KHSJ.ID, XSSJ.ID");
  if (root) return {sales, {}, bySales};
  if (grouping == CustomerGrouping::Goods) {
    if (parent)
      return {QStringLiteral(" from KHSJ, V_XSSJ_SP where KHSJ.XM = V_XSSJ_SP.KHXM and V_XSSJ_SP.FL = ?"), {text},
              QStringLiteral("KHSJ.ID, V_XSSJ_SP.ID")};
    return {sales + QStringLiteral(" and XSSJ.SPTM = ?"), {text}, bySales};
  }
  if (parent)
    return {QStringLiteral(" from KHSJ, V_XSSJ_TS where KHSJ.XM = V_XSSJ_TS.KHXM and V_XSSJ_TS.FL = ?"), {text},
            QStringLiteral("KHSJ.ID, V_XSSJ_TS.ID")};
  return {sales + QStringLiteral(" and XSSJ.TSXM = ?"), {text}, bySales};
}

}  // namespace sk::sales
