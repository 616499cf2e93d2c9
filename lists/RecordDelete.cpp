#include "lists/RecordDelete.h"

#include "frame/App.h"
#include "frame/RecordFolder.h"
#include "frame/SharedRoutines.h"
#include "lists/ListPane.h"
#include "platform/db/BesideWork.h"
#include "platform/prompts/Prompts.h"
#include "ui/Busy.h"
#include "ui/ReportList.h"
#include "ui/ReportRows.h"

#include <QPointer>
#include <algorithm>
#include <memory>

namespace sk::lists {

namespace {

// What a delete did beside the window thread.
struct Deleting {
  QList<qint64> ids;  // in the order of the rows
  int done = 0;       // the first `done` IDs are deleted (their parts committed)
  bool failed = false;
  int count = -1;     // what the query holds afterwards; -1 when it could not be counted
  std::shared_ptr<ui::ReportRows> left;  // on one page: the rows shown less the deleted ones
};

void deleteInParts(db::Connection& c, Deleting& d, const QString& table, const QString& folderKind) {
  const int n = int(d.ids.size());
  for (int at = 0; at < n; at += kDeletePartIds) {
    if (db::WorkStopRequested()) return;
    const QList<qint64> part = d.ids.mid(at, kDeletePartIds);
    QVariantList args;
    args.reserve(part.size());
    for (const qint64 id : part) args << id;
    const QString marks = QStringLiteral("?,").repeated(int(part.size())).chopped(1);
    if (!c.execute("delete from " + table + " where ID in (" + marks + ")", args)) {
      d.failed = true;
      return;
    }
    d.done = at + int(part.size());
    if (!folderKind.isEmpty())
      for (const qint64 id : part) {
        if (db::WorkStopRequested()) return;
        DeleteRecordFolder(folderKind, id);
      }
    // A sale waiting for the file goes in before the next part.
    if (d.done < n) db::LetWaitingWritersIn();
  }
}

}  // namespace

void DeleteSelectedRecords(ListPane& pane, const DeleteSpec& spec, std::function<void()> refill, QWidget* parent,
                           std::function<bool(const QList<qint64>& ids)> allow, std::function<void()> deleted) {
  if (!prompts::askYesNo(parent, spec.question, QStringLiteral("提示信息："), prompts::Icon::Question,
                         prompts::DefaultButton::Second))
    return;
  const QList<int> rows = pane.selectedRows();
  if (rows.isEmpty()) {
    ShowBalloonTip(pane.list(), spec.noSelectionTip);
    return;
  }
  if (!db::isSafeIdentifier(spec.table)) return;
  auto d = std::make_shared<Deleting>();
  d->ids = pane.selectedIds();
  if (allow && !allow(d->ids)) return;

  // The delete, the record folders, the new count and the rows left run beside the window
  // thread, from the rows the list shows (shared, not copied).
  const PagedQuery& q = pane.shown();
  const QString counting = q.countSql.isEmpty() ? "select count(*) from (" + q.sql + ")" : q.countSql;
  const QVariantList countArgs = q.args;
  const int pageSize = q.pageSize;
  const std::shared_ptr<const ui::ReportRows> shown = pane.list()->rowBlock();
  ui::Busy::start(
      pane.list(), app().DbConnection,
      [d, table = spec.table, folderKind = spec.recordFolderKind, counting, countArgs, pageSize, shown,
       rows](db::Connection& c) {
        deleteInParts(c, *d, table, folderKind);
        if (d->done == 0 || db::WorkStopRequested()) return;
        const db::Recordset counted = c.guardedQuery(counting, countArgs);
        if (counted.isValid()) d->count = int(counted.scalar(0).toLongLong());
        const bool onePage = pageSize <= 0 || (d->count >= 0 && d->count <= pageSize);
        if (!onePage) return;
        std::vector<int> kept;
        kept.reserve(size_t(shown->size()));
        int next = 0;
        for (int r = 0; r < shown->size(); ++r) {
          if (next < d->done && rows[next] == r) {
            ++next;
            continue;
          }
          kept.push_back(r);
        }
        d->left = std::make_shared<ui::ReportRows>(shown->picked(kept));
        d->left->noteWidest();
      },
      [d, rows, shown, pane = QPointer<ListPane>(&pane), parent = QPointer<QWidget>(parent), refill = std::move(refill),
       deleted = std::move(deleted)] {
        if (d->failed) ShowDatabaseError(parent);
        if (d->done == 0 || !pane) return;
        const QList<int> gone = rows.mid(0, d->done);
        PagedQuery& q = pane->shown();
        const int count = d->count >= 0 ? d->count : std::max(0, q.recordCount - d->done);
        const int pages = q.pageSize > 0 ? (count + q.pageSize - 1) / q.pageSize : 1;
        if (pages < 2 && pane->list()->rowBlock() == shown) {
          pane->rowsDeleted(gone, d->left, count);
        } else {
          // The query stays the one shown, counted anew.
          q.recordCount = count;
          q.pageCount = pages;
          if (q.page > pages) q.page = std::max(1, pages);
          if (refill) refill();
          pane->afterFill([pane, first = gone.first()] {
            if (!pane) return;
            ui::ReportList* list = pane->list();
            list->selectRow(first < list->rowCount() ? first : list->rowCount() - 1);
          });
        }
        if (deleted) deleted();
      },
      ui::BusyOptions{0});
}

}  // namespace sk::lists
