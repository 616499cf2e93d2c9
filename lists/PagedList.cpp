#include "lists/PagedList.h"

#include "frame/App.h"
#include "lists/ColumnSort.h"
#include "lists/ListHost.h"
#include "ui/ReportList.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTreeWidgetItem>

namespace sk::lists {

namespace {

// The text as one statement that more SQL can wrap or follow.
QString bareSql(const QString& sql) {
  QString s = sql.trimmed();
  while (s.endsWith(';')) s = s.chopped(1).trimmed();
  return s;
}

void setEnabled(QAbstractButton* b, bool on) {
  if (b) b->setEnabled(on);
}

int fill(ui::ReportList* list, PagedQuery& query, int pageSize, const PagerControls& pager,
         const std::optional<RowIconRule>& rule, ListHost::BusyPicture busy, bool detail) {
  if (!list) return 0;
  QPointer<ui::ReportList> guard(list);
  auto& db = app().DbConnection;
  list->setCursor(Qt::WaitCursor);
  listHost().showBusyPicture(busy, list);

  const QString sql = bareSql(query.sql);
  if (!query.isOpen()) {
    const QString counting = query.countSql.isEmpty() ? "select count(*) from (" + sql + ")" : query.countSql;
    const db::Recordset c = db.guardedQuery(counting, query.args);
    query.recordCount = c.isValid() ? int(c.scalar(0).toLongLong()) : 0;
  }
  const int count = query.recordCount;
  query.pageSize = pageSize;
  query.pageCount = pageSize > 0 ? (count + pageSize - 1) / pageSize : (count > 0 ? 1 : 0);
  if (query.page < 1) query.page = 1;
  if (query.pageCount > 0 && query.page > query.pageCount) query.page = query.pageCount;

  const bool paged = pageSize > 0 && query.pageCount > 1;
  if (paged) {
    // Redraw off before messages run: the pager and the busy picture paint, the emptied
    // list keeps its old picture until the new page is in.
    list->setRedraw(false);
    if (pager.panel) pager.panel->show();
    if (!detail) processPendingMessages();
    if (pager.pageBox) pager.pageBox->setText(QStringLiteral("%1/%2页").arg(query.page).arg(query.pageCount));
    const bool atFirst = query.page == 1, atLast = query.page == query.pageCount;
    setEnabled(pager.first, !atFirst);
    setEnabled(pager.previous, !atFirst);
    setEnabled(pager.next, !atLast);
    setEnabled(pager.last, !atLast);
  } else if (pager.panel) {
    pager.panel->hide();
  }

  list->clearRows();
  db::Recordset rs;
  if (count > 0) {
    const QString sorted = query.orderBy.trimmed().isEmpty() ? sql : sql + " order by " + query.orderBy;
    if (pageSize > 0) {
      QVariantList args = query.args;
      args << pageSize << qint64(query.page - 1) * pageSize;
      rs = db.guardedQuery(sorted + " limit ? offset ?", args);
    } else {
      rs = db.guardedQuery(sorted, query.args);
    }
  }

  const int idField = rs.fieldIndex(QStringLiteral("ID"));
  const int ruleField = rule ? rs.fieldIndex(rule->field) : -1;
  const int columns = std::min(list->columnCount(), rs.fieldCount());
  // Rows go in together, and before any waiting messages run, so that the list shows
  // what has been read so far while the fill goes on.
  QStringList texts;
  QList<QTreeWidgetItem*> pending;
  MessagePump pump;
  for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext()) {
    const bool marked = ruleField >= 0 && rs.text(ruleField) == rule->value;
    texts.clear();
    for (int c = 0; c < std::max(columns, 1); ++c) texts << rs.text(c);
    pending << list->makeRow(texts, idField >= 0 ? rs.integer(idField) : 0, marked ? 1 : 0);
    if (pump.due()) {
      list->addRows(pending);
      pending.clear();
      pump();
      if (!guard) {
        listHost().hideBusyPicture(busy);
        return count;
      }
    }
  }
  list->addRows(pending);
  AutoSizeColumns(list);
  list->unsetCursor();
  list->setRedraw(true);
  listHost().hideBusyPicture(busy);
  if (!detail) listHost().setStatusText(2, recordCountText(count));
  return count;
}

}  // namespace

int FillPagedList(ui::ReportList* list, PagedQuery& query, int pageSize, const PagerControls& pager,
                  const std::optional<RowIconRule>& rule) {
  return fill(list, query, pageSize, pager, rule, ListHost::ListBusy, false);
}

int FillPagedDetailList(ui::ReportList* list, PagedQuery& query, int pageSize, const PagerControls& pager,
                        const std::optional<RowIconRule>& rule) {
  return fill(list, query, pageSize, pager, rule, ListHost::DetailBusy, true);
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
