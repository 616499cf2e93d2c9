/*
 * Builds the SQL text, bound arguments and row order behind each list, search and statistics view
 * of the warehouse window, for its three data kinds. A kind number picks the table, the order, the
 * groupings and the searched columns. A tree node's path of texts becomes a WHERE condition, and
 * date nodes and periods become RQ ranges through the shared date-grouping helpers. Grouping and
 * search columns are spliced only from fixed lists here, while every text taken from a node, a
 * search or a request is bound as an argument. An empty sql tells callers that no query belongs to
 * the request.
 */
#include "stock/WarehouseQueries.h"

#include "lists/DateGrouping.h"
#include "lists/QuickSearch.h"

namespace sk::stock {

namespace {

// A whole number of a date node's text ("2024", "5"); 0 when it is none.
int part(const QString& text) {
  // Trims first so that a text like " 5" still parses; any text that is not a whole number gives
  // 0, which the caller rejects.
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  return ok ? v : 0;
}

// The rows of a date node of the movements or stock-take lines: a year, a month, a day.
bool dateNodeCondition(const QStringList& path, QString& condition, QVariantList& args) {
  // A path of one to three texts is a year, a month or a day node; every part it has must parse to
  // a positive number. For example, {"2024","5"} gives year 2024, month 5 and day 0, so the
  // condition covers that month.
  if (path.isEmpty() || path.size() > 3) return false;
  const int year = part(path[0]);
  const int month = path.size() > 1 ? part(path[1]) : 0;
  const int day = path.size() > 2 ? part(path[2]) : 0;
  if (year <= 0 || (path.size() > 1 && month <= 0) || (path.size() > 2 && day <= 0)) return false;
  const lists::DateRange range = lists::DateNodeRange(year, month, day);
  // When DateNodeRange gives an empty bound, the node has no query and the caller returns an empty
  // one.
  if (range.from.isEmpty() || range.to.isEmpty()) return false;
  condition = lists::DateRangeCondition(QStringLiteral("RQ"), range, args);
  return true;
}

// A node text of a numeric grouping as the number it names (the texts are the column's own
// values); a text that is none stays a text and matches nothing numeric.
QVariant numberOrText(const QString& text) {
  // For example, "12.50" binds as the double 12.5 and compares equal to a numeric price; "abc"
  // stays a string.
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok ? QVariant(v) : QVariant(text);
}

// Each statistics query has a group key and then exactly three sums, in the order the header's
// statistics comment lists them. For stock-take lines the third sum is computed as the counted
// total minus the book total.
const QString kStockSums = QStringLiteral("sum(KCS), sum(KCS*CBJ), sum(KCS*BJ)");
const QString kMovementSums = QStringLiteral("sum(SL), sum(CBJ*SL), sum(BJ*SL)");
const QString kStocktakeSums = QStringLiteral("sum(KCS), sum(PDS), sum(PDS)-sum(KCS)");

}  // namespace

QString WarehouseTable(int kind) {
  switch (kind) {
    case StockOnHand: return QStringLiteral("V_KCSJ_XX");
    case StockMovements: return QStringLiteral("CKSJ");
    case StocktakeRecords: return QStringLiteral("PDSJ");
    default: return {};
  }
}

WarehouseQuery WarehouseRowNumberQuery(int kind, qint64 id) {
  // Only movements and stock-take lines have a PH number; any other kind gives an empty query.
  if (kind != StockMovements && kind != StocktakeRecords) return {};
  return {QStringLiteral("select PH from ") + WarehouseTable(kind) + QStringLiteral(" where ID = ?"), {id}, {}};
}

// Every kind other than stock on hand, unknown kinds included, gets the number-descending order.
QString WarehouseOrder(int kind) { return kind == StockOnHand ? QStringLiteral("ID") : QStringLiteral("PH desc, ID"); }

const QStringList& WarehouseGroupings(int kind) {
  // The lists are function statics returned by reference, so callers may keep the reference. An
  // unknown kind gets the empty static rather than a temporary.
  static const QStringList stock = {QStringLiteral("按类别分"), QStringLiteral("按名称分"), QStringLiteral("按品种分"),
                                    QStringLiteral("按颜色分"), QStringLiteral("按季节分"), QStringLiteral("按尺码分"),
                                    QStringLiteral("按售价分"), QStringLiteral("按进价分"), QStringLiteral("按积分分")};
  static const QStringList movements = {QStringLiteral("按时间分"), QStringLiteral("按商品分"),
                                        QStringLiteral("按供应商分"), QStringLiteral("按单据类型分")};
  static const QStringList stocktake = {QStringLiteral("按时间分")};
  static const QStringList none;
  switch (kind) {
    case StockOnHand: return stock;
    case StockMovements: return movements;
    case StocktakeRecords: return stocktake;
    default: return none;
  }
}

QStringList FixedGroupingValues(int grouping) {
  switch (grouping) {
    case ByVariety:
      return {QStringLiteral("男衣"), QStringLiteral("男裤"), QStringLiteral("女衣"), QStringLiteral("女裤"),
              QStringLiteral("女裙"), QStringLiteral("其他")};
    case ByColour:
      return {QStringLiteral("黑色"), QStringLiteral("灰色"), QStringLiteral("白色"), QStringLiteral("蓝色"),
              QStringLiteral("红色"), QStringLiteral("黄色"), QStringLiteral("紫色"), QStringLiteral("条纹"),
              QStringLiteral("杂色"), QStringLiteral("其他")};
    case BySeason: return {QStringLiteral("春"), QStringLiteral("夏"), QStringLiteral("秋"), QStringLiteral("冬")};
    case BySize: {
      QStringList sizes;
      // The numeric sizes 24 to 38 make 15 entries; the eight letter sizes follow, for 23 children
      // in all.
      for (int s = 24; s <= 38; ++s) sizes << QString::number(s);
      return sizes << QStringLiteral("XS") << QStringLiteral("S") << QStringLiteral("M") << QStringLiteral("L")
                   << QStringLiteral("XL") << QStringLiteral("XXL") << QStringLiteral("XXXL") << QStringLiteral("FR");
    }
    default: return {};
  }
}

QString GroupingValuesQuery(int kind, int grouping) {
  // For movements, only the type grouping reads its children from the data; the date, goods and
  // supplier trees are built by other helpers.
  if (kind == StockMovements)
    return grouping == MovementsByType ? QStringLiteral("select DJLX from CKSJ group by DJLX") : QString();
  if (kind != StockOnHand) return {};
  // Categories come in SPLB ID order; the other groupings use GROUP BY to get one row per distinct
  // value. Variety, colour, season and size fall to the default, and the window then fills them
  // from FixedGroupingValues.
  switch (grouping) {
    case ByCategory: return QStringLiteral("select LBMC from SPLB order by ID");
    case ByName: return QStringLiteral("select MC from V_KCSJ_XX group by MC");
    case BySalePrice: return QStringLiteral("select BJ from V_KCSJ_XX group by BJ");
    case ByCostPrice: return QStringLiteral("select CBJ from V_KCSJ_XX group by CBJ");
    case ByPoints: return QStringLiteral("select JF from V_KCSJ_XX group by JF");
    default: return {};
  }
}

WarehouseQuery WarehouseNodeQuery(int kind, int grouping, const QStringList& path, const QString& columns) {
  const QString table = WarehouseTable(kind);
  if (table.isEmpty()) return {};
  WarehouseQuery q;
  q.orderBy = WarehouseOrder(kind);
  const QString select = "select " + columns + " from ";
  // The root node lists every row of the kind, with no condition.
  if (path.isEmpty()) {
    q.sql = select + table;
    return q;
  }
  if (kind == StockOnHand) {
    // These keys follow StockGrouping's order, so the grouping index selects the column. The range
    // check below keeps the index inside the nine entries.
    static const char* const keys[] = {"LB", "MC", "PZ", "YS", "JJ", "CM", "BJ", "CBJ", "JF"};
    if (grouping < 0 || grouping > ByPoints || path.size() != 1) return {};
    q.sql = select + table + " where " + QString::fromLatin1(keys[grouping]) + " = ?";
    // Sale price, cost price and points (groupings 6 to 8) compare numerically; the other
    // groupings compare as text.
    q.args << (grouping >= BySalePrice ? numberOrText(path[0]) : QVariant(path[0]));
    return q;
  }
  // This branch covers stock-take lines as well, since their only grouping is index 0.
  if (grouping == MovementsByDate) {
    QString condition;
    if (!dateNodeCondition(path, condition, q.args)) return {};
    q.sql = select + table + " where " + condition;
    return q;
  }
  if (kind != StockMovements) return {};
  switch (grouping) {
    case MovementsByGoods:
    case MovementsBySupplier:
      // A category node (path {category}) selects from the category view by FL. An item node (path
      // {category, item}) selects from the base table by the item text alone.
      if (path.size() == 1) {
        q.sql = select + (grouping == MovementsByGoods ? QStringLiteral("V_CKSJ_SP") : QStringLiteral("V_CKSJ_GYS")) +
                " where FL = ?";
        q.args << path[0];
      } else if (path.size() == 2) {
        q.sql = select + table + (grouping == MovementsByGoods ? QStringLiteral(" where TM = ?") : QStringLiteral(" where GYSXM = ?"));
        q.args << path[1];
      } else {
        return {};
      }
      return q;
    case MovementsByType:
      if (path.size() != 1) return {};
      q.sql = select + table + " where DJLX = ?";
      q.args << path[0];
      return q;
    default: return {};
  }
}

WarehouseQuery WarehouseSearchQuery(int kind, const QString& text, bool exact, const QString& columns) {
  static const QStringList searched[] = {
      {QStringLiteral("TM"), QStringLiteral("MC"), QStringLiteral("ZJ"), QStringLiteral("BZ")},
      {QStringLiteral("PH"), QStringLiteral("TM"), QStringLiteral("GYSXM")},
      {QStringLiteral("SPTM"), QStringLiteral("PH")}};
  // An empty table means the kind is outside 0..2, so returning here keeps searched[kind] in
  // range.
  const QString table = WarehouseTable(kind);
  if (table.isEmpty()) return {};
  WarehouseQuery q;
  q.orderBy = WarehouseOrder(kind);
  q.sql = "select " + columns + " from " + table;
  const QString condition = lists::QuickSearchCondition(searched[kind], text, exact, q.args);
  // The helper gives an empty condition for blank text, and then every row is listed.
  if (!condition.isEmpty()) q.sql += " where " + condition;
  return q;
}

const QStringList& WarehouseStatisticsFields(int kind) {
  static const QStringList movements = {QStringLiteral("销售日期"),   QStringLiteral("商品名称"),
                                        QStringLiteral("商品类别"),   QStringLiteral("供应商名称"),
                                        QStringLiteral("供应商类别"), QStringLiteral("按单据类型分"),
                                        QStringLiteral("按商品细分")};
  static const QStringList stocktake = {QStringLiteral("盘点日期")};
  if (kind == StockMovements) return movements;
  if (kind == StocktakeRecords) return stocktake;
  // For stock on hand the statistics fields are the tree groupings themselves, so a field index
  // equals a grouping index. SyncStatisticsWithTree and the key list in WarehouseStatisticsQuery
  // both depend on this.
  return WarehouseGroupings(kind);
}

WarehouseQuery WarehouseStatisticsQuery(const WarehouseStatisticsRequest& r) {
  WarehouseQuery q;
  if (r.kind == StockOnHand) {
    static const char* const keys[] = {"LB", "MC", "PZ", "YS", "JJ", "CM", "BJ", "CBJ", "JF"};
    // The field indexes the same nine keys as WarehouseNodeQuery; stock on hand has no date
    // condition.
    if (r.field < 0 || r.field > ByPoints) return {};
    const QString key = QString::fromLatin1(keys[r.field]);
    q.sql = "select " + key + ", " + kStockSums + " from V_KCSJ_XX group by " + key;
    return q;
  }
  QString key, table = WarehouseTable(r.kind), order, extra;
  // Stock-take lines only have the date field, so any other field yields an empty query. The
  // method is clamped to 0..2 (year, month, day), and min(RQ) orders the groups by date.
  if (r.kind == StocktakeRecords || r.field == MovementDate) {
    if (r.field != 0) return {};
    key = lists::DateGroupKey(QStringLiteral("RQ"), lists::DateMethod(qBound(0, r.method, 2)), r.start, r.end);
    order = QStringLiteral(" order by min(RQ)");
  } else if (r.kind == StockMovements) {
    static const char* const detailKeys[] = {"MC", "PZ", "YS", "JJ", "CM", "BJ", "CBJ", "JF1"};
    switch (r.field) {
      case MovementGoods:
      case MovementSupplier:
        key = r.field == MovementGoods ? QStringLiteral("TM") : QStringLiteral("GYSXM");
        // Method 0 means all categories. A higher method switches to the category view and filters
        // FL by the method's text.
        if (r.method > 0) {
          table = r.field == MovementGoods ? QStringLiteral("V_CKSJ_SP") : QStringLiteral("V_CKSJ_GYS");
          extra = QStringLiteral(" and FL = ?");
        }
        break;
      case MovementGoodsCategory: key = QStringLiteral("FL"), table = QStringLiteral("V_CKSJ_SP"); break;
      case MovementSupplierCategory: key = QStringLiteral("FL"), table = QStringLiteral("V_CKSJ_GYS"); break;
      case MovementType: key = QStringLiteral("DJLX"); break;
      case MovementGoodsDetail:
        // The method is clamped to the eight detail keys; for example, a method of 9 becomes 7 and
        // groups by JF1.
        key = QString::fromLatin1(detailKeys[qBound(0, r.method, 7)]);
        table = QStringLiteral("V_CKSJ_SP");
        break;
      default: return {};
    }
  } else {
    return {};
  }
  // The period's arguments are added before the category text, matching the order of the
  // placeholders: the date condition first, then " and FL = ?".
  const QString condition = lists::DateRangeCondition(QStringLiteral("RQ"), lists::DaysRange(r.start, r.end), q.args);
  if (!extra.isEmpty()) q.args << r.methodText;
  q.sql = "select " + key + ", " + (r.kind == StocktakeRecords ? kStocktakeSums : kMovementSums) + " from " + table +
          " where " + condition + extra + " group by " + key + order;
  return q;
}

WarehouseQuery MovementTotalsQuery(const QString& column, const QString& text) {
  // The column name is spliced into the SQL, so only these two names are accepted and anything
  // else gives an empty query.
  if (column != QStringLiteral("TM") && column != QStringLiteral("GYSXM")) return {};
  // The text is bound twice: first for the row's label, built by concatenation, and then for the
  // filter.
  return {"select '[' || ? || ']合计：', " + kMovementSums + " from CKSJ where " + column + " = ?", {text, text}, {}};
}

}  // namespace sk::stock
