#include "lists/RecordDelete.h"

#include "frame/App.h"
#include "frame/RecordFolder.h"
#include "frame/SharedRoutines.h"
#include "lists/ListPane.h"
#include "platform/prompts/Prompts.h"
#include "ui/ReportList.h"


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
  auto& db = app().DbConnection;
  if (!db.execute("delete from " + spec.table + " where ID in (" + marks.join(',') + ")", ids)) {
    ShowDatabaseError(parent);
    return false;
  }
  if (!spec.recordFolderKind.isEmpty())
    for (const QVariant& id : ids) DeleteRecordFolder(spec.recordFolderKind, id);

  PagedQuery& q = pane.shown();
  const db::Recordset c =
      db.guardedQuery(q.countSql.isEmpty() ? "select count(*) from (" + q.sql + ")" : q.countSql, q.args);
  const int count = c.isValid() ? int(c.scalar(0).toLongLong()) : 0;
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
