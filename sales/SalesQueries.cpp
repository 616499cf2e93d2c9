/*
 * Builds the SQL behind the sales management window. NodeLines turns a grouping and a tree path
 * into a source, an indexed condition and an unindexed twin with the same bound values.
 * EndSampleSql counts how many of a list end's lines match that twin, and SalesNodeQuery combines
 * both conditions with a NodeReading into the list query, its count query and its backward query.
 * SalesStatisticsQuery and SingleItemTotalsQuery build grouped sums from one shared expression, so
 * every totals row has the same four value columns after its key.
 */
#include "sales/SalesQueries.h"

#include "lists/DateGrouping.h"
#include "lists/PagedOrder.h"

namespace sk::sales {

namespace {

// The list's order, also passed as orderBy; EndSampleSql reverses it to sample the oldest end
// instead of the newest.
const QString kOrder = QStringLiteral("PH desc, ID desc");
// Shared by both totals queries so the value columns follow the same order as the statistics
// page's four measures.
const QString kSums = QStringLiteral("sum(SL), sum(JE), sum(JE)-sum(SL*CBJ), sum(JF)");

// A whole number of a date node's text ("2024", "5"); 0 when it is none.
int part(const QString& text) {
  // "07" gives 7; a text with anything but a number, such as "5月", gives 0, which NodeLines treats
  // as a node without lines.
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  return ok ? v : 0;
}

// Where a grouping's lines and members are: the view of the lines with their category (FL),
// the lines' column naming the member, and the members' table, name and category columns.
struct MemberSource {
  QString view;      // V_XSSJ_SP
  QString column;    // SPTM
  QString table;     // SPSJ
  QString name;      // TM
  QString category;  // LB
};

// Only the three member groupings have a source; any other grouping gets an empty view, which
// NodeLines returns as an empty result.
MemberSource memberSource(int grouping) {
  switch (grouping) {
    case ByGoods: return {"V_XSSJ_SP", "SPTM", "SPSJ", "TM", "LB"};
    case ByCustomer: return {"V_XSSJ_KH", "KHXM", "KHSJ", "XM", "FL"};
    case BySalesperson: return {"V_XSSJ_TS", "TSXM", "TSSJ", "XM", "BM"};
    default: return {};
  }
}

}  // namespace

SalesNodeLines NodeLines(int grouping, const QStringList& path) {
  // The root reads all of XSSJ: no condition, so SalesNodeQuery and nodeQuery skip counting and
  // sampling.
  if (path.isEmpty()) return {QStringLiteral("XSSJ"), {}, {}, {}};
  SalesNodeLines lines;
  if (grouping == ByDate) {
    // A date path is year, then month, then day; a deeper path or any part that is not positive
    // has no lines.
    if (path.size() > 3) return {};
    const int year = part(path[0]);
    const int month = path.size() > 1 ? part(path[1]) : 0;
    const int day = path.size() > 2 ? part(path[2]) : 0;
    if (year <= 0 || (path.size() > 1 && month <= 0) || (path.size() > 2 && day <= 0)) return {};
    const lists::DateRange range = lists::DateNodeRange(year, month, day);
    if (range.from.isEmpty() || range.to.isEmpty()) return {};
    lines.source = QStringLiteral("XSSJ");
    lines.condition = lists::DateRangeCondition(QStringLiteral("XSRQ"), range, lines.args);
    QVariantList same;
    // The unindexed form is built from the same range, so its values equal those already in
    // lines.args; the second list is only there to take them and is dropped.
    lines.unindexed = lists::DateRangeCondition(QStringLiteral("XSRQ"), range, same, false);
    return lines;
  }
  const MemberSource source = memberSource(grouping);
  if (source.view.isEmpty() || path.size() > 2) return {};
  // One level below the root is a category: the view filters its FL, while the unindexed form
  // looks the line's member up by name in the members' table for that category.
  if (path.size() == 1) {
    // The view's own join, asked of each line: its member looked up by name.
    return {source.view, QStringLiteral("FL = ?"), {path[0]},
            "exists (select 1 from " + source.table + " where XSSJ." + source.column + " = " + source.table + "." +
                source.name + " and " + source.table + "." + source.category + " = ?)"};
  }
  // Two levels is a member, path[1] being its name; the unindexed form writes the same test as
  // "+SPTM = ?" (for goods) so no index serves it.
  return {QStringLiteral("XSSJ"), source.column + QStringLiteral(" = ?"), {path[1]}, "+" + source.column + " = ?"};
}

QString EndSampleSql(const SalesNodeLines& lines, bool newest) {
  // The root has no unindexed condition, so there is nothing to sample.
  if (lines.unindexed.isEmpty()) return {};
  // The inner select takes the first kEndSample lines in list order; its alias XSSJ lets a
  // category's exists test refer to those sampled lines as XSSJ.
  return "select count(*) from (select * from XSSJ order by " + (newest ? kOrder : lists::ReversedOrder(kOrder)) +
         " limit ?) as XSSJ where " + lines.unindexed;
}

// With forwardAlongOrder and backwardAlongOrder both false, sql goes through the index and
// backwardSql stays empty; both true, sql walks the order for both directions; when they differ,
// backwardSql takes whichever form the forward direction does not use.
SalesQuery SalesNodeQuery(int grouping, const QStringList& path, const QString& columns, NodeReading reading) {
  const SalesNodeLines lines = NodeLines(grouping, path);
  if (lines.source.isEmpty()) return {};
  if (lines.condition.isEmpty()) return {"select " + columns + " from XSSJ", {}, kOrder, {}, {}};
  QString fields = columns;
  // The views carry XSSJ's columns without the prefix, and both node forms share this field list.
  fields.remove(QStringLiteral("XSSJ."));
  const QString throughIndex = "select " + fields + " from " + lines.source + " where " + lines.condition;
  const QString alongOrder = "select " + fields + " from XSSJ where " + lines.unindexed;
  SalesQuery q{throughIndex, lines.args, kOrder, {}, {}};
  if (reading.forwardAlongOrder) {
    q.sql = alongOrder;
    // Walking the order would count by scanning every line, so the count keeps the indexed
    // condition; both forms take the same args.
    q.countSql = "select count(*) from " + lines.source + " where " + lines.condition;
  }
  if (reading.backwardAlongOrder != reading.forwardAlongOrder)
    q.backwardSql = reading.backwardAlongOrder ? alongOrder : throughIndex;
  return q;
}

SalesQuery SalesStatisticsQuery(const StatisticsRequest& r) {
  // Indexed by the goods detail method; a method outside the list falls back to MC.
  static const QStringList detailKeys = {QStringLiteral("MC"), QStringLiteral("PZ"), QStringLiteral("YS"),
                                         QStringLiteral("JJ"), QStringLiteral("CM"), QStringLiteral("BJ"),
                                         QStringLiteral("CBJ"), QStringLiteral("JF1")};
  QString key, table = QStringLiteral("XSSJ"), order;
  bool byCategory = false;
  switch (r.field) {
    case BySaleDate:
      // The method is clamped to the four entries of the date method list.
      key = lists::DateGroupKey(QStringLiteral("XSRQ"), lists::DateMethod(qBound(0, r.method, 3)), r.start, r.end);
      order = QStringLiteral(" order by min(XSRQ)");
      break;
    case ByGoodsName:
    case ByCustomerName:
    case BySalespersonName:
      key = r.field == ByGoodsName ? QStringLiteral("SPTM") : r.field == ByCustomerName ? QStringLiteral("KHXM")
                                                                                         : QStringLiteral("TSXM");
      // Method 0 of a name field covers every member; a higher one is a category, read through the
      // view that carries FL.
      byCategory = r.method > 0;
      if (byCategory)
        table = r.field == ByGoodsName ? QStringLiteral("V_XSSJ_SP")
                : r.field == ByCustomerName ? QStringLiteral("V_XSSJ_KH")
                                            : QStringLiteral("V_XSSJ_TS");
      break;
    case ByGoodsCategory: key = QStringLiteral("FL"), table = QStringLiteral("V_XSSJ_SP"); break;
    case ByCustomerCategory: key = QStringLiteral("FL"), table = QStringLiteral("V_XSSJ_KH"); break;
    case BySalespersonCategory: key = QStringLiteral("FL"), table = QStringLiteral("V_XSSJ_TS"); break;
    case ByGoodsDetail:
      key = detailKeys.value(r.method, QStringLiteral("MC"));
      table = QStringLiteral("V_XSSJ_SP");
      break;
    default: return {};
  }
  SalesQuery q;
  // Read straight through: the table as it lies, or, behind a view, the lines in whatever
  // order its join finds best, but not through the date index.
  const bool straight = r.largeShare && r.field != BySaleDate;
  const bool behindView = table != QLatin1String("XSSJ");
  // NOT INDEXED makes the database scan XSSJ whole; a view cannot take it, so there the date
  // condition is written in its unindexed form instead.
  if (straight && !behindView) table = QStringLiteral("XSSJ not indexed");
  QString condition = lists::DateRangeCondition(QStringLiteral("XSRQ"), lists::DaysRange(r.start, r.end), q.args,
                                                !(straight && behindView));
  if (byCategory) {
    // Appended after the date condition, so its value is bound after the date values.
    condition += QStringLiteral(" and FL = ?");
    q.args << r.methodText;
  }
  // Only date groups are ordered, by each group's earliest day, so months or hours come in time
  // order rather than in key text order.
  q.sql = "select " + key + ", " + kSums + " from " + table + " where " + condition + " group by " + key + order;
  return q;
}

SalesQuery SingleItemTotalsQuery(const QString& column, const QString& text) {
  static const QStringList columns = {QStringLiteral("SPTM"), QStringLiteral("KHXM"), QStringLiteral("TSXM")};
  // The column is pasted into the SQL, so only these three are accepted; any other gives an empty
  // query.
  if (!columns.contains(column)) return {};
  // The text is bound twice: first into the row's label, then as the filter value.
  return {"select '[' || ? || ']合计：', " + kSums + " from XSSJ where " + column + " = ?", {text, text}, {}, {}, {}};
}

}  // namespace sk::sales
