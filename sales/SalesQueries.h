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
  // The count of sql's rows through the condition's index, when sql itself avoids it (the
  // same values bound); empty: count(*) over sql.
  QString countSql;
  // The same rows for the pages read from the list's end, when they are read otherwise than
  // by sql (the same values bound); empty: sql.
  QString backwardSql;
};

// The groupings of the tree (组合框1) and of the window's routines.
enum SalesGrouping { ByDate = 0, ByGoods = 1, ByCustomer = 2, BySalesperson = 3 };

// Where the sales lines of a tree node are: a source (XSSJ or one of its views) and a condition
// with its values; an empty condition for the root, an empty source for a node no lines
// belong to. unindexed: the same lines as a condition on XSSJ that no index serves (a plain
// column written +column, a category as its member looked up for each line), the same values
// bound.
struct SalesNodeLines {
  QString source;
  QString condition;
  QVariantList args;
  QString unindexed;
};
SalesNodeLines NodeLines(int grouping, const QStringList& path);

// How a node's pages are read: through the condition's index, all of the node's lines sorted
// for each page; or along the ticket-number index, the list's order, from the newest line
// (forwards) or from the oldest (pages past the middle), the condition checked on each line
// until the page is full. Along the order suits a node whose lines are many and lie thick at
// that end: a year, a category, the only salesperson, this month.
struct NodeReading {
  bool forwardAlongOrder = false;
  bool backwardAlongOrder = false;
};
// A node is read along the order only from this many lines on; an end of the list holds them
// thick when at least kDenseHits of its kEndSample lines are the node's (a page is then found
// within about 10,000 lines).
constexpr int kManyNodeLines = 10000;
constexpr int kEndSample = 500;
constexpr int kDenseHits = 5;
// The number of the node's lines among the kEndSample newest (or oldest) sales lines, with
// kEndSample and then lines.args bound.
QString EndSampleSql(const SalesNodeLines& lines, bool newest);

// The sales lines of a tree node, newest ticket first. path: the texts of the node's ancestors
// below the root and its own (empty for the root). columns: the list's field list, whose
// "XSSJ." prefixes are dropped below the root (the views carry XSSJ's columns unprefixed).
// A node read along the order is counted through its condition's index (countSql). The rows
// are the same whichever way.
SalesQuery SalesNodeQuery(int grouping, const QStringList& path, const QString& columns, NodeReading reading = {});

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
