/*
 * Turns the rows of [窗口设置] for one list type into a report list's columns or a detail pane's label
 * rows, each time returning the matching 字段名 values joined by commas for the query's select list.
 * ReadListColumnSpecs is the one query. LoadListColumns keeps its 位置 order, while LoadDetailRows
 * filters on 显示否1 and sorts again by 位置1.
 */
#include "lists/ListColumns.h"

#include "frame/App.h"
#include "lists/ColumnSort.h"
#include "ui/ReportList.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace sk::lists {

namespace {

// The total labels differ in order by type: type 1 puts the amount first and type 3 the quantity;
// any other type has none.
QStringList totalRows(int listType) {
  switch (listType) {
    case 1: return {QStringLiteral("总销售金额："), QStringLiteral("总销售数量："), QStringLiteral("总销售积分：")};
    case 2: return {QStringLiteral("总购买数量："), QStringLiteral("总消费金额："), QStringLiteral("★积分信息：")};
    case 3: return {QStringLiteral("总销售数量："), QStringLiteral("总销售金额："), QStringLiteral("总销售积分：")};
    default: return {};
  }
}

// Any value but 1 or 2, including 0, aligns left.
ui::ReportList::Align alignOf(long long v) {
  return v == 1 ? ui::ReportList::Align::Right : v == 2 ? ui::ReportList::Align::Centre : ui::ReportList::Align::Left;
}

}  // namespace

QString ListColumnSpec::expression() const {
  // Only a trailing alias preceded by whitespace is removed: "a.b AS c" becomes "a.b", while
  // "KHSJ.XM" with no alias is kept whole.
  static const QRegularExpression alias(QStringLiteral("\\s+as\\s*(\\[[^\\]]*\\]|\\w+)\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption);
  QString e = field.trimmed();
  e.remove(alias);
  return e.trimmed();
}

std::vector<ListColumnSpec> ReadListColumnSpecs(int listType) {
  // rowid keeps rows of equal position in their stored order.
  const db::Recordset rs = app().DbConnection.query(
      QStringLiteral("select 标题, 列宽, 对齐, 图片索引, 字段名, 显示否, 位置, 显示否1, 位置1, 选择夹id, rowid "
                     "from 窗口设置 where 类型 = ? order by 位置, rowid"),
      {listType});
  std::vector<ListColumnSpec> specs;
  specs.reserve(rs.RecordCount());
  for (const QVariantList& r : rs.rows()) {
    ListColumnSpec s;
    s.caption = r[0].toString();
    s.width = r[1].toInt();
    s.align = r[2].toInt();
    s.imageIndex = r[3].toInt();
    s.field = r[4].toString();
    s.shown = r[5].toInt() != 0;
    s.position = r[6].toInt();
    s.detailShown = r[7].toInt() != 0;
    s.detailPosition = r[8].toInt();
    s.conditionKind = r[9].toInt();
    s.storedOrder = r[10].toLongLong();
    specs.push_back(std::move(s));
  }
  return specs;
}

QString LoadListColumns(ui::ReportList* list, int listType) {
  if (!list) return {};
  list->clearColumns();
  QStringList fields;
  for (const ListColumnSpec& s : ReadListColumnSpecs(listType)) {
    if (!s.shown) continue;
    // Fields are collected in column order, so column c of the list shows select field c.
    list->addColumn(s.caption, s.width, alignOf(s.align));
    fields << s.field;
  }
  AutoSizeColumns(list);
  return fields.join(',');
}

QString LoadDetailRows(ui::ReportList* detailList, int listType) {
  if (!detailList) return {};
  detailList->clearRows();
  std::vector<ListColumnSpec> rows = ReadListColumnSpecs(listType);
  // The query sorted by 位置, but the pane's order is 位置1, so the rows are sorted again, with rowid
  // breaking ties.
  std::erase_if(rows, [](const ListColumnSpec& s) { return !s.detailShown; });
  std::sort(rows.begin(), rows.end(), [](const ListColumnSpec& a, const ListColumnSpec& b) {
    return a.detailPosition != b.detailPosition ? a.detailPosition < b.detailPosition : a.storedOrder < b.storedOrder;
  });
  QStringList fields;
  for (const ListColumnSpec& s : rows) {
    detailList->addRow({QString(), s.caption + QStringLiteral("：")});
    fields << s.field;
  }
  // Total rows add labels but no fields, so the returned list matches only the detail rows above
  // them.
  for (const QString& label : totalRows(listType)) detailList->addRow({QString(), label});
  return fields.join(',');
}

}  // namespace sk::lists
