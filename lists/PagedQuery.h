#pragma once
// The query behind a paged list, kept by the list window instead of a live recordset: the
// SQL text and its bound values, the page shown, and (once counted) the record count. A
// fill reads one page with LIMIT/OFFSET, a page past the middle from the end of the list
// (the order turned round); the count is taken once per query, as the old keyset recordset
// fixed its count when it opened.
#include "lists/PagedOrder.h"

#include <QString>
#include <QVariantList>

namespace sk::lists {

struct PagedQuery {
  PagedQuery() = default;
  PagedQuery(QString s, QVariantList a = {}, QString order = {})
      : sql(std::move(s)), args(std::move(a)), orderBy(std::move(order)) {}

  QString sql;        // select <fields> from ... [where ...]
  QVariantList args;  // values bound to its ?s
  // The sort of the rows ("SPSJ.ID"), kept apart so that counting needs no sort; an ORDER BY
  // inside sql works too, at the price of a sorted count.
  QString orderBy;
  int page = 1;       // the page to show (1-based)
  // A statement giving the number of rows of sql faster, with the same values bound (the
  // counts of a compound's arms added up); empty: count(*) over sql.
  QString countSql;
  // The same rows for the pages read from the end of the list, by another way (another index)
  // than sql, the same values bound; empty: sql.
  QString backwardSql;
  // The number of rows, when the window has just counted them: taken by the next fill in place
  // of counting, then forgotten (a query read afresh is counted again).
  int knownCount = -1;
  // Set when counted: "rowid" for a plain select of one table, the key a scan of the table
  // reads its rows by (and the order of ties in a sort of them); empty for other queries,
  // whose ties are told apart by their ID field. A plain select with no order of its own is
  // read by rowid, so that its pages can be read from the end too.
  QString rowKey;
  // A page far into the list (rows skipped before it) is found by its row keys first, read in
  // the index that holds the order without fetching a row, and only its own rows are then read
  // by key. Only for a plain select of one table; set by the list pane on every fill.
  bool keysFirst = false;
  // The operator's own condition (a saved scheme, 高级查询): read beside the window thread under
  // the guard's time limit, and one stopped by it leaves the list as it was.
  bool operatorCondition = false;

  // The order the rows are shown in (forwards); empty when the list has none.
  QString readOrder() const {
    if (orderBy.trimmed().isEmpty()) return rowKey;
    return TotalOrder(orderBy, rowKey.isEmpty() ? QStringLiteral("ID") : rowKey);
  }
  // readOrder() turned round; empty when there is none.
  QString backwardOrder() const { return ReversedOrder(readOrder()); }

  // Set by a fill.
  int recordCount = -1;  // -1: not counted yet (a new query)
  int pageCount = 0;
  int pageSize = 0;

  bool isOpen() const { return recordCount >= 0; }
  // A new query, or the same one read afresh: counted again, from page 1.
  void close() { recordCount = -1, pageCount = 0, page = 1; }
  void reset(const QString& s, const QVariantList& a = {}, const QString& order = {}) {
    sql = s, args = a, orderBy = order;
    countSql.clear();
    backwardSql.clear();
    knownCount = -1;
    rowKey.clear();
    operatorCondition = false;
    close();
  }

  // The pager buttons.
  void firstPage() { page = 1; }
  void lastPage() { page = pageCount > 0 ? pageCount : 1; }
  void nextPage() { page = page >= pageCount ? 1 : page + 1; }
  void previousPage() { page = page > 1 ? page - 1 : 1; }
  void setPage(int p) { page = p < 1 ? 1 : (pageCount > 0 && p > pageCount ? pageCount : p); }
};

}  // namespace sk::lists
