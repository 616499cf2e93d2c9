#pragma once
// The queries of the sales management window, as plain functions: the sales lines of a node of
// the grouping tree, and the statistics. Every value is bound; dates are ranges of the stored
// date text (lists/DateGrouping).
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace sk::sales {

struct SalesQuery {
  QString sql;  // empty when there is nothing to query (a node no query belongs to)
  QVariantList args;
  QString orderBy;
};

// The groupings of the tree (组合框1) and of the window's routines.
enum SalesGrouping { ByDate = 0, ByGoods = 1, ByCustomer = 2, BySalesperson = 3 };

// The sales lines of a tree node, newest ticket first. path: the texts of the node's ancestors
// below the root and its own (empty for the root). columns: the list's field list, whose
// "XSSJ." prefixes are dropped below the root (the views carry XSSJ's columns unprefixed).
SalesQuery SalesNodeQuery(int grouping, const QStringList& path, const QString& columns);

// The statistics fields (组合框2) and the date methods (组合框3 of field 0).
enum StatisticsField {
  BySaleDate = 0, ByGoodsName, ByGoodsCategory, ByCustomerName, ByCustomerCategory, BySalespersonName,
  BySalespersonCategory, ByGoodsDetail,
};

struct StatisticsRequest {
  int field = BySaleDate;
  int method = 0;
  QString methodText;  // the text of the method chosen (a category for fields 1, 3, 5)
  QDate start, end;    // the days covered, both whole
  // The days hold a large share of the lines (lists::RangeHoldsLargeShare): a grouping the
  // date index does not cover then reads the lines straight through instead of through it.
  bool largeShare = false;
};

// One row per group: key, quantity sum(SL), amount sum(JE), profit sum(JE) − sum(SL × CBJ),
// points sum(JF). Date keys come in date order. Statistics by date read the date index alone
// (it carries the sums); the others read it for a small share of the lines, else the table.
SalesQuery SalesStatisticsQuery(const StatisticsRequest& request);
// One row over all time for one goods barcode, customer or salesperson (column SPTM, KHXM or
// TSXM), keyed "[text]合计：".
SalesQuery SingleItemTotalsQuery(const QString& column, const QString& text);

}  // namespace sk::sales
