#include "lists/PagedList.h"

#include "frame/App.h"
#include "lists/BusyPictureShown.h"
#include "lists/ColumnSort.h"
#include "lists/ListHost.h"
#include "ui/Busy.h"
#include "ui/ReportList.h"

#include <QAbstractButton>
#include <algorithm>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <memory>

namespace sk::lists {

namespace {

// The text as one statement that more SQL can wrap or follow.
QString bareSql(const QString& sql) {
  QString s = sql.trimmed();
  while (s.endsWith(';')) s = s.chopped(1).trimmed();
  return s;
}

// "rowid" when sql is a plain select of one table (not a view), else empty.
QString rowKeyOf(db::Connection& db, const QString& sql) {
  const QString table = PlainSelectTable(sql);
  if (table.isEmpty()) return {};
  const db::Recordset r = db.query(
      QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ? collate nocase"), {table});
  return r.isValid() && r.scalar(0).toInt() > 0 ? QStringLiteral("rowid") : QString();
}

// A page: sql in order, limit and offset bound after its own values. With keysFirst a page
// past others of a plain table select is found by its rowids first: the skipped rows are
// walked in an index of the order alone (the rowid rides in every index), and only the page's
// rows are read. Should that statement fail (an order naming a field's alias), the page is
// read the plain way.
db::TextRows readPage(db::Connection& db, const QString& sql, const QString& order, bool keysFirst,
                      const QVariantList& args, qint64 offset) {
  const QString sorted = order.isEmpty() ? sql : sql + " order by " + order;
  const PlainSelectParts parts = keysFirst && offset > 0 && !order.isEmpty() ? SplitPlainSelect(sql) : PlainSelectParts();
  if (!parts.source.isEmpty()) {
    db::TextRows page = db.guardedQueryTexts(parts.fields + " from " + parts.table + " where rowid in (select rowid " +
                                                 parts.source + " order by " + order + " limit ? offset ?) order by " +
                                                 order,
                                             args);
    if (page.valid) return page;
  }
  return db.guardedQueryTexts(sorted + " limit ? offset ?", args);
}

void setEnabled(QAbstractButton* b, bool on) {
  if (b) b->setEnabled(on);
}

QString countingSql(const PagedQuery& query) {
  return query.countSql.isEmpty() ? "select count(*) from (" + bareSql(query.sql) + ")" : query.countSql;
}

// Counts the query when it is new and reads its page into rows, the page clamped to the pages
// there are: the part of a fill that reads the database. False when a statement failed.
bool readRows(db::Connection& db, PagedQuery& query, int pageSize, const std::optional<RowIconRule>& rule,
              ui::ReportRows& rows) {
  const QString sql = bareSql(query.sql);
  bool ok = true;
  if (!query.isOpen()) {
    if (query.knownCount >= 0) {
      query.recordCount = query.knownCount;
      query.knownCount = -1;
    } else {
      const db::Recordset c = db.guardedQuery(countingSql(query), query.args);
      ok = c.isValid();
      query.recordCount = ok ? int(c.scalar(0).toLongLong()) : 0;
    }
    query.rowKey = rowKeyOf(db, sql);
  }
  const int count = query.recordCount;
  query.pageSize = pageSize;
  query.pageCount = pageSize > 0 ? (count + pageSize - 1) / pageSize : (count > 0 ? 1 : 0);
  if (query.page < 1) query.page = 1;
  if (query.pageCount > 0 && query.page > query.pageCount) query.page = query.pageCount;

  db::TextRows page;
  page.valid = true;
  const QString order = query.readOrder();
  // A page in the second half read from the end: its rows come last first.
  const bool backwards = pageSize > 0 && count > 0 && !order.isEmpty() && query.page > (query.pageCount + 1) / 2;
  if (backwards) {
    const qint64 start = qint64(query.page - 1) * pageSize;
    const qint64 end = std::min(qint64(query.page) * pageSize, qint64(count));
    QVariantList args = query.args;
    args << end - start << qint64(count) - end;
    const QString from = query.backwardSql.isEmpty() ? sql : bareSql(query.backwardSql);
    const bool keyed = query.keysFirst && (from == sql ? query.rowKey : rowKeyOf(db, from)) == QLatin1String("rowid");
    page = readPage(db, from, query.backwardOrder(), keyed, args, qint64(count) - end);
  } else if (count > 0) {
    if (pageSize > 0) {
      const qint64 offset = qint64(query.page - 1) * pageSize;
      QVariantList args = query.args;
      args << pageSize << offset;
      page = readPage(db, sql, order, query.keysFirst && query.rowKey == "rowid", args, offset);
    } else {
      page = db.guardedQueryTexts(order.isEmpty() ? sql : sql + " order by " + order, query.args);
    }
  }
  ok = ok && page.valid;

  const int idField = page.fieldIndex(QStringLiteral("ID"));
  const int ruleField = rule ? page.fieldIndex(rule->field) : -1;
  const int columns = std::min(rows.columns(), page.columns());
  const int rowCount = page.rowCount();
  rows.reserve(rowCount);
  for (int i = 0; i < rowCount; ++i) {
    const int r = backwards ? rowCount - 1 - i : i;
    const bool marked = ruleField >= 0 && page.text(r, ruleField) == rule->value;
    QString* cells = rows.add(idField >= 0 ? page.text(r, idField).toLongLong() : 0, marked ? 1 : 0);
    for (int c = 0; c < columns; ++c) cells[c] = std::move(page.text(r, c));
  }
  return ok;
}

// What a fill read, shared by its work and the step that puts it in.
struct Reading {
  PagedQuery query;
  ui::ReportRows rows;
  bool ok = true;
};

void showPager(const PagerControls& pager, const PagedQuery& query, int pageSize) {
  const bool paged = pageSize > 0 && query.pageCount > 1;
  if (paged) {
    if (pager.panel) pager.panel->show();
    if (pager.pageBox) pager.pageBox->setText(QStringLiteral("%1/%2页").arg(query.page).arg(query.pageCount));
    const bool atFirst = query.page == 1, atLast = query.page == query.pageCount;
    setEnabled(pager.first, !atFirst);
    setEnabled(pager.previous, !atFirst);
    setEnabled(pager.next, !atLast);
    setEnabled(pager.last, !atLast);
  } else if (pager.panel) {
    pager.panel->hide();
  }
}

void fill(ui::ReportList* list, PagedQuery& query, int pageSize, const PagerControls& pager,
          const std::optional<RowIconRule>& rule, ListHost::BusyPicture busy, bool detail, FillDone done) {
  if (!list) return;
  const quint64 fillNo = list->beginFill();
  // Hidden as this fill ends (its rows put in, or dropped) unless a later fill of the list shows
  // it meanwhile.
  auto picture = std::make_shared<BusyPictureShown>(
      busy, list, [list = QPointer<ui::ReportList>(list), fillNo] { return !list || list->isLastFill(fillNo); });
  auto reading = std::make_shared<Reading>();
  reading->query = query;
  reading->rows = list->newRows();
  QPointer<ui::ReportList> guard(list);
  PagedQuery* target = &query;
  // The rows go in (in one reset) and the query takes what was read, in one step, unless a later
  // fill of the list has begun meanwhile.
  auto put = [guard, target, reading, fillNo, pageSize, pager, detail, done = std::move(done)] {
    if (!guard || !guard->isLastFill(fillNo)) return;
    if (!reading->ok && reading->query.operatorCondition) {
      if (done) done(false);
      return;
    }
    *target = reading->query;
    showPager(pager, *target, pageSize);
    guard->setRows(std::move(reading->rows));
    AutoSizeColumns(guard);
    guard->setRedraw(true);
    if (!detail) listHost().setListStatusText(guard, recordCountText(target->recordCount));
    if (done) done(reading->ok);
  };

  auto& db = app().DbConnection;
  if ((query.isOpen() || query.knownCount >= 0) && pageSize > 0) {
    // A page of a counted query: a moment's read, here.
    ui::Busy working(list);
    reading->ok = readRows(db, reading->query, pageSize, rule, reading->rows);
    put();
    return;
  }
  // A new query's count (done once, here alone) and its page, or every row: beside the window
  // thread, into copies; the window shows the old rows meanwhile.
  ui::Busy::start(
      list, db,
      [reading, pageSize, rule](db::Connection& c) {
        reading->ok = readRows(c, reading->query, pageSize, rule, reading->rows);
        reading->rows.noteWidest();
      },
      [put, picture] { put(); }, ui::BusyOptions{query.operatorCondition ? -1 : 0});
}

}  // namespace

void FillPagedList(ui::ReportList* list, PagedQuery& query, int pageSize, const PagerControls& pager,
                   const std::optional<RowIconRule>& rule, FillDone done) {
  fill(list, query, pageSize, pager, rule, ListHost::ListBusy, false, std::move(done));
}

void FillPagedDetailList(ui::ReportList* list, PagedQuery& query, int pageSize, const PagerControls& pager,
                         const std::optional<RowIconRule>& rule, FillDone done) {
  fill(list, query, pageSize, pager, rule, ListHost::DetailBusy, true, std::move(done));
}

int CurrentPageNumber(QLineEdit* pageBox) {
  if (!pageBox) return 0;
  QString t = pageBox->text();
  const int slash = t.indexOf('/');
  if (slash >= 0) {
    t = t.left(slash + 1);
  } else {
    t.remove(QStringLiteral("页"));
    pageBox->setText(t);
  }
  static const QRegularExpression lead(QStringLiteral("^\\s*([+-]?\\d+)"));
  const auto m = lead.match(t);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString recordCountText(int count) { return QStringLiteral("★即时信息：共 %1 条记录").arg(count); }

}  // namespace sk::lists
