#include "lists/TotalsList.h"

#include "frame/App.h"
#include "lists/ColumnSort.h"
#include "lists/ListHost.h"
#include "ui/ReportList.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace sk::lists {

QString totalsNumberText(double v) {
  if (v == 0) return QStringLiteral("0");  // no "-0"
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
  return QString::number(v, 'g', 15);
}

namespace {

// A sum as the old recordset read it: NULL and a missing field 0, a text by its number.
double number(const db::RowView& row, int field) {
  if (field >= row.fieldCount()) return 0;
  switch (row.kind(field)) {
    case db::RowView::Kind::Integer: return double(row.integer(field));
    case db::RowView::Kind::Real: return row.real(field);
    case db::RowView::Kind::Null: return 0;
    default: return row.text(field).toDouble();
  }
}

}  // namespace

void FillTotalsList(ui::ReportList* list, const QString& sql, const QVariantList& args, StatisticsTable* numbers) {
  if (!list) return;
  list->setCursor(Qt::WaitCursor);
  listHost().showBusyPicture(ListHost::DetailBusy, list);
  // The rows go straight from the statement into the list's batch, each number once as text
  // for the list and once as a number for the charts.
  constexpr int kSums = 4;
  const int shown = std::clamp(list->columnCount() - 2, 0, kSums);
  ui::ReportRows rows = list->newRows();
  StatisticsTable table;
  table.numbers.resize(shown);
  double sums[kSums] = {0, 0, 0, 0};
  const bool ok = app().DbConnection.guardedForEach(sql, args, {}, [&](const db::RowView& r) {
    QString* cells = rows.add();
    QString key = r.text(0);
    if (rows.columns() > 1) cells[1] = key;
    table.labels << std::move(key);
    for (int i = 0; i < kSums; ++i) {
      const double v = number(r, i + 1);
      sums[i] += v;
      if (i + 2 < rows.columns()) cells[i + 2] = totalsNumberText(v);
      if (i < shown) table.numbers[i] << v;
    }
    return true;
  });
  if (!ok) {
    // A query that cannot run shows no groups, as an empty result would.
    rows = list->newRows();
    table = StatisticsTable();
    table.numbers.resize(shown);
    std::fill(std::begin(sums), std::end(sums), 0.0);
  }
  rows.add(QStringList{});
  QStringList total{QString(), QStringLiteral("合计：")};
  for (double s : sums) total << totalsNumberText(s);
  rows.add(total);
  list->setRows(std::move(rows));
  AutoSizeColumns(list);
  list->unsetCursor();
  listHost().hideBusyPicture(ListHost::DetailBusy);
  if (numbers) *numbers = std::move(table);
}

}  // namespace sk::lists
