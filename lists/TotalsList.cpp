/*
 * Fills a report list with grouped statistics: FillTotalsList starts readTotals on a worker
 * through ui::Busy::start, and the worker and the completion share one Totals object through a
 * shared_ptr. readTotals makes the query, reads each row's key and four numbers into a
 * StatisticsTable, and builds the list's rows: one per group, a blank row and a sums row. The
 * completion runs afterwards: it hides the busy picture, shows a database error for a failed read,
 * or puts the rows in, sizes the columns, trims the table to the list's number columns and calls
 * the callback.
 */
#include "lists/TotalsList.h"

#include "frame/App.h"
#include "frame/SharedRoutines.h"
#include "lists/BusyPictureShown.h"
#include "lists/ColumnSort.h"
#include "platform/db/BesideWork.h"
#include "platform/text/NumberText.h"
#include "ui/Busy.h"
#include "ui/ReportList.h"

#include <algorithm>
#include <memory>

namespace sk::lists {

namespace {

// Fields 1 to 4 of each row, after the key in field 0.
constexpr int kSums = 4;

// A sum as the old recordset read it: NULL and a missing field 0, a text by its number.
double number(const db::RowView& row, int field) {
  // A query with fewer columns reads 0 for the missing ones.
  if (field >= row.fieldCount()) return 0;
  switch (row.kind(field)) {
    case db::RowView::Kind::Integer: return double(row.integer(field));
    case db::RowView::Kind::Real: return row.real(field);
    case db::RowView::Kind::Null: return 0;
    default: return row.text(field).toDouble();
  }
}

// What the worker reads and builds: the groups' numbers and the list's rows.
struct Totals {
  TotalsQuery query;
  // False after an empty query or a stop request. The completion tells the cases apart by sql: it
  // stays silent when sql is empty and shows a database error otherwise.
  bool read = false;
  StatisticsTable table;
  ui::ReportRows rows;
};

void readTotals(db::Connection& db, const TotalsQueryMaker& make, Totals& t) {
  t.query = make(db);
  if (t.query.sql.isEmpty() || db::WorkStopRequested()) return;
  // One list per sum column, each parallel to labels.
  t.table.numbers.resize(kSums);
  t.read = db.guardedForEach(t.query.sql, t.query.args, {}, [&t](const db::RowView& r) {
    t.table.labels << r.text(0);
    for (int i = 0; i < kSums; ++i) t.table.numbers[i] << number(r, i + 1);
    return true;
  });
  if (!t.read) return;
  const int n = t.table.size();
  // n group rows plus the blank row and the sums row.
  t.rows.reserve(n + 2);
  values::NumberSum sums[kSums];
  for (int row = 0; row < n; ++row) {
    QString* cells = t.rows.add();
    // Cells are written only for columns the list has. A list with 4 columns gets the key and the
    // first two numbers, while sums still add all four.
    if (t.rows.columns() > 1) cells[1] = t.table.labels[row];
    for (int i = 0; i < kSums; ++i) {
      const double v = t.table.numbers[i][row];
      sums[i].add(v);
      if (i + 2 < t.rows.columns()) cells[i + 2] = values::NumberText(v);
    }
  }
  t.rows.add(QStringList{});
  // Column 0 stays empty, column 1 holds the label, then the four sum texts follow.
  QStringList total{QString(), QStringLiteral("合计：")};
  for (const values::NumberSum& s : sums) total << s.text();
  t.rows.add(total);
  t.rows.noteWidest();
}

}  // namespace

void FillTotalsList(ui::ReportList* list, TotalsQueryMaker query, TotalsFilled then, int guardLimitMs) {
  if (!list) return;
  auto totals = std::make_shared<Totals>();
  // Made from the list on the window thread before the worker starts, so the worker only fills
  // rows already shaped for the list.
  totals->rows = list->newRows();
  // Shared so the completion can hide the picture once the work ends.
  auto picture = std::make_shared<BusyPictureShown>(ListHost::DetailBusy, list);
  ui::Busy::start(
      list, app().DbConnection, [totals, query = std::move(query)](db::Connection& db) { readTotals(db, query, *totals); },
      [list, totals, picture, then = std::move(then)] {
        picture->hide();
        if (totals->query.sql.isEmpty()) return;
        if (!totals->read) {
          ShowDatabaseError(list);
          return;
        }
        list->setRows(std::move(totals->rows));
        AutoSizeColumns(list);
        // The numbers of the columns the list has.
        totals->table.numbers.resize(std::clamp(list->columnCount() - 2, 0, kSums));
        if (then) then(totals->query, totals->table);
      },
      ui::BusyOptions{guardLimitMs});
}

void FillTotalsList(ui::ReportList* list, const QString& sql, const QVariantList& args, TotalsFilled then,
                    int guardLimitMs) {
  // The fixed query is wrapped in a maker that ignores the connection.
  FillTotalsList(
      list, [query = TotalsQuery{sql, args}](db::Connection&) { return query; }, std::move(then), guardLimitMs);
}

}  // namespace sk::lists
