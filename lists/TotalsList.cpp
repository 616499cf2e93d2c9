#include "lists/TotalsList.h"

#include "frame/App.h"
#include "lists/ColumnSort.h"
#include "lists/ListHost.h"
#include "platform/text/NumberText.h"
#include "ui/Busy.h"
#include "ui/ReportList.h"

#include <QPointer>
#include <algorithm>

namespace sk::lists {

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
  ui::Busy working(list);
  QPointer<ui::ReportList> guard(list);
  listHost().showBusyPicture(ListHost::DetailBusy, list);
  // The groups are read first, as numbers, beside the window thread, and then go into the
  // list's batch at once.
  constexpr int kSums = 4;
  StatisticsTable table;
  table.numbers.resize(kSums);
  bool ok = false;
  if (!working.beside(app().DbConnection, [&](db::Connection& db) {
        ok = db.guardedForEach(sql, args, {}, [&table](const db::RowView& r) {
          table.labels << r.text(0);
          for (int i = 0; i < kSums; ++i) table.numbers[i] << number(r, i + 1);
          return true;
        });
      }) ||
      !guard) {
    listHost().hideBusyPicture(ListHost::DetailBusy);
    return;
  }
  // A query that cannot run shows no groups, as an empty result would.
  if (!ok) {
    table = StatisticsTable();
    table.numbers.resize(kSums);
  }
  const int n = table.size();
  ui::ReportRows rows = list->newRows();
  rows.reserve(n + 2);
  values::NumberSum sums[kSums];
  for (int row = 0; row < n; ++row) {
    QString* cells = rows.add();
    if (rows.columns() > 1) cells[1] = table.labels[row];
    for (int i = 0; i < kSums; ++i) {
      const double v = table.numbers[i][row];
      sums[i].add(v);
      if (i + 2 < rows.columns()) cells[i + 2] = values::NumberText(v);
    }
  }
  rows.add(QStringList{});
  QStringList total{QString(), QStringLiteral("合计：")};
  for (const values::NumberSum& s : sums) total << s.text();
  rows.add(total);
  list->setRows(std::move(rows));
  AutoSizeColumns(list);
  listHost().hideBusyPicture(ListHost::DetailBusy);
  if (numbers) {
    // The numbers of the columns the list has.
    table.numbers.resize(std::clamp(list->columnCount() - 2, 0, kSums));
    *numbers = std::move(table);
  }
}

}  // namespace sk::lists
