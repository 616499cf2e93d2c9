#include "lists/ListColumns.h"

#include "frame/App.h"
#include "lists/ColumnSort.h"
#include "ui/ReportList.h"

#include <QStringList>

namespace sk::lists {

namespace {

QStringList totalRows(int listType) {
  switch (listType) {
    case 1: return {QStringLiteral("总销售金额："), QStringLiteral("总销售数量："), QStringLiteral("总销售积分：")};
    case 2: return {QStringLiteral("总购买数量："), QStringLiteral("总消费金额："), QStringLiteral("★积分信息：")};
    case 3: return {QStringLiteral("总销售数量："), QStringLiteral("总销售金额："), QStringLiteral("总销售积分：")};
    default: return {};
  }
}

ui::ReportList::Align alignOf(long long v) {
  return v == 1 ? ui::ReportList::Align::Right : v == 2 ? ui::ReportList::Align::Centre : ui::ReportList::Align::Left;
}

}  // namespace

QString LoadListColumns(ui::ReportList* list, int listType) {
  if (!list) return {};
  list->clearColumns();
  // rowid keeps rows of equal position in their stored order.
  db::Recordset rs = app().DbConnection.query(
      QStringLiteral("select 标题, 列宽, 对齐, 图片索引, 字段名 from 窗口设置 "
                     "where 显示否 = 1 and 类型 = ? order by 位置, rowid"),
      {listType});
  QStringList fields;
  for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext()) {
    list->addColumn(rs.text(0), int(rs.number(1)), alignOf(qint64(rs.number(2))));
    fields << rs.text(4);
  }
  AutoSizeColumns(list);
  return fields.join(',');
}

QString LoadDetailRows(ui::ReportList* detailList, int listType) {
  if (!detailList) return {};
  detailList->clearRows();
  db::Recordset rs = app().DbConnection.query(
      QStringLiteral("select 标题, 列宽, 对齐, 图片索引, 字段名 from 窗口设置 "
                     "where 显示否1 = 1 and 类型 = ? order by 位置1, rowid"),
      {listType});
  QStringList fields;
  for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext()) {
    detailList->addRow({QString(), rs.text(0) + QStringLiteral("：")});
    fields << rs.text(4);
  }
  for (const QString& label : totalRows(listType)) detailList->addRow({QString(), label});
  return fields.join(',');
}

}  // namespace sk::lists
