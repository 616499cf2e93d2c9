#pragma once
// A statistics list from a grouping query: one row per group (key, four numbers), then an
// empty row and the "合计：" row with the four sums.
//
// The query runs beside the window thread while the list's window is busy, and its rows are
// built there too; the list takes them in one go. A query that fails (or is stopped by its
// time limit) is said in the staff's words and leaves the list as it was: it never shows as an
// empty result. Closing the window stops it, and nothing is put in.
#include "lists/StatisticsCharts.h"

#include <QString>
#include <QVariantList>
#include <functional>

namespace sk::db {
class Connection;
}
namespace sk::ui {
class ReportList;
}

namespace sk::lists {

struct TotalsQuery {
  QString sql;
  QVariantList args;
};
// Makes the query on the worker, where it may read the database to choose its way.
using TotalsQueryMaker = std::function<TotalsQuery(db::Connection&)>;
// Runs on the window thread once the rows are in: the query they came from and what the data
// rows show (their keys and, for each of the list's number columns, their numbers).
using TotalsFilled = std::function<void(const TotalsQuery& query, const StatisticsTable& numbers)>;

// Column 0 stays empty, column 1 takes the key, columns 2 to 5 the numbers (NULL reads as 0).
// The data rows are the list's rows less 2. guardLimitMs: the query's time limit in
// milliseconds, 0 none (a statistic runs until it ends or its window closes), -1 that of the
// program's connection.
void FillTotalsList(ui::ReportList* list, TotalsQueryMaker query, TotalsFilled then = {}, int guardLimitMs = 0);
void FillTotalsList(ui::ReportList* list, const QString& sql, const QVariantList& args = {}, TotalsFilled then = {},
                    int guardLimitMs = 0);

}  // namespace sk::lists
