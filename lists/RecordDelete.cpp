#include "lists/RecordDelete.h"

#include "frame/App.h"
#include "frame/RecordFolder.h"
#include "frame/SharedRoutines.h"
#include "lists/ListPane.h"
#include "platform/prompts/Prompts.h"
#include "ui/Busy.h"
#include "ui/ReportList.h"

#include <QPointer>

namespace sk::lists {

bool DeleteSelectedRecords(ListPane& pane, const DeleteSpec& spec, const std::function<void()>& refill,
                           QWidget* parent, const std::function<bool(const QList<qint64>& ids)>& allow) {
  if (!prompts::askYesNo(parent, spec.question, QStringLiteral("提示信息："), prompts::Icon::Question,
                         prompts::DefaultButton::Second))
    return false;
  const QList<int> rows = pane.selectedRows();
  if (rows.isEmpty()) {
    ShowBalloonTip(pane.list(), spec.noSelectionTip);
    return false;
  }
  if (!db::isSafeIdentifier(spec.table)) return false;
  if (allow && !allow(pane.selectedIds())) return false;
  QVariantList ids;
  QStringList marks;
  for (int row : rows) {
    ids << pane.list()->itemData(row);
    marks << QStringLiteral("?");
  }
  // The delete, the record folders and the new count run beside the window thread.
  ui::Busy working(pane.list());
  QPointer<ui::ReportList> guard(pane.list());
  auto& db = app().DbConnection;
  PagedQuery& q = pane.shown();
  const QString deleting = "delete from " + spec.table + " where ID in (" + marks.join(',') + ")";
  const QString counting = q.countSql.isEmpty() ? "select count(*) from (" + q.sql + ")" : q.countSql;
  const QVariantList countArgs = q.args;
  const QString folderKind = spec.recordFolderKind;
  bool deleted = false;
  int count = 0;
  const bool ran = working.beside(db, [&](db::Connection& c) {
    deleted = c.execute(deleting, ids);
    if (!deleted) return;
    if (!folderKind.isEmpty())
      for (const QVariant& id : ids) DeleteRecordFolder(folderKind, id);
    const db::Recordset counted = c.guardedQuery(counting, countArgs);
    count = counted.isValid() ? int(counted.scalar(0).toLongLong()) : 0;
  });
  if (!ran && !deleted) return false;  // stopped before anything was deleted: the window closes
  if (!deleted) {
    ShowDatabaseError(parent);
    return false;
  }
  if (!ran || !guard) return true;
  const int pages = q.pageSize > 0 ? (count + q.pageSize - 1) / q.pageSize : 1;
  // The query stays the one shown, counted anew.
  q.recordCount = count;
  q.pageCount = pages;
  if (pages < 2) {
    pane.removeRows(rows);
    return true;
  }
  if (q.page > pages) q.page = pages;
  if (refill) refill();
  pane.list()->selectRow(rows.first() < pane.list()->rowCount() ? rows.first() : pane.list()->rowCount() - 1);
  return true;
}

}  // namespace sk::lists
