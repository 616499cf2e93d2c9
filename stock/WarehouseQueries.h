#pragma once
// The queries of the warehouse window, as plain functions: the rows of a node of its grouping
// tree, the quick search and the statistics, for each of its three data kinds. Every value is
// bound; date nodes and periods are ranges of the stored date text (lists/DateGrouping).
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace sk::stock {

struct WarehouseQuery {
  QString sql;  // empty when there is nothing to query (a node no query belongs to)
  QVariantList args;
  QString orderBy;
};

// The data kinds (WarehouseTab) and their list types 11, 12, 13.
enum WarehouseKind { StockOnHand = 0, StockMovements = 1, StocktakeRecords = 2 };
inline int WarehouseListType(int kind) { return kind + 11; }
// What a kind's lists and searches select from: V_KCSJ_XX, CKSJ, PDSJ.
QString WarehouseTable(int kind);
// The rows' order: goods by ID; movements and stock-take lines by number, newest first.
QString WarehouseOrder(int kind);

// The number (PH) of the document or stock-take sheet a row of the movements or stock-take
// lines belongs to, by the row's ID (the list's columns need not show the number).
WarehouseQuery WarehouseRowNumberQuery(int kind, qint64 id);

// The groupings of the tree (组合框1), by kind.
const QStringList& WarehouseGroupings(int kind);
enum StockGrouping { ByCategory = 0, ByName, ByVariety, ByColour, BySeason, BySize, BySalePrice, ByCostPrice, ByPoints };
enum MovementGrouping { MovementsByDate = 0, MovementsByGoods, MovementsBySupplier, MovementsByType };
// The fixed children of the stock-on-hand groupings 品种, 颜色, 季节 and 尺码 (empty for the others).
QStringList FixedGroupingValues(int grouping);
// The query of the values a grouping's children are made of, one column (the categories, the
// names, prices and points in stock, the document types); empty where they are fixed or the
// tree is built otherwise.
QString GroupingValuesQuery(int kind, int grouping);

// The rows of a tree node. path: the texts of the node's ancestors below the root and its own
// (empty for the root). columns: the list's field list.
WarehouseQuery WarehouseNodeQuery(int kind, int grouping, const QStringList& path, const QString& columns);
// The quick search: every row when text is blank, else the kind's columns containing the text
// (fuzzy) or equal to it (exact).
WarehouseQuery WarehouseSearchQuery(int kind, const QString& text, bool exact, const QString& columns);

// The statistics fields (组合框2) of a kind.
const QStringList& WarehouseStatisticsFields(int kind);
enum MovementField { MovementDate = 0, MovementGoods, MovementGoodsCategory, MovementSupplier, MovementSupplierCategory,
                     MovementType, MovementGoodsDetail };

struct WarehouseStatisticsRequest {
  int kind = StockOnHand;
  int field = 0;
  int method = 0;
  QString methodText;  // the method's text (a goods or supplier category for fields 1 and 3)
  QDate start, end;    // the days covered, both whole (not for stock on hand)
};
// One row per group: the key and three sums (kind 0: stock, at cost, at sale price; kind 1:
// quantity, at cost, at sale price; kind 2: book, counted, difference). Date keys come in date
// order.
WarehouseQuery WarehouseStatisticsQuery(const WarehouseStatisticsRequest& request);
// One row over all time for one goods barcode (TM) or supplier (GYSXM) of the movements, keyed
// "[text]合计：".
WarehouseQuery MovementTotalsQuery(const QString& column, const QString& text);

}  // namespace sk::stock
