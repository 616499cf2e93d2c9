#pragma once
// Deleting the selected records of a list pane (goods, suppliers, customers, staff, sales
// lines), the same way everywhere:
//  1. the question (Yes/No; nothing happens on No);
//  2. no selected row: the balloon at the list;
//  3. (a window's own check of the chosen IDs may still refuse, having said why)
//     the selected IDs of the table are deleted; a failure shows the error;
//  4. the record folders of the deleted records go with them (kinds 商品, 供应商 …);
//  5. the result is counted again: on one page the deleted rows just leave the view (in one
//     operation) and the count shown is the new one; otherwise the window's refill shows the
//     page again and the row at the first selected position is selected.
//
// Steps 3 to 5 run beside the window thread, the list's window busy meanwhile. The IDs go in
// parts, each its own statement and commit, so that a sale saved meanwhile waits for one part
// at most. Closing the window stops the delete after the part running (rolled back by the
// stop): the file then holds exactly the parts done.
#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace sk::lists {

class ListPane;

struct DeleteSpec {
  QString table;             // SPSJ
  QString question;          // 是否真的要删除您所选中的…
  QString noSelectionTip;    // 您还没选中您要删除的…
  QString recordFolderKind;  // 商品; empty when the records have no folders
};

// IDs deleted in one part (one statement, one commit); also well inside SQLite's bound values.
inline constexpr int kDeletePartIds = 500;

// deleted runs once records were deleted and the list shows what is left (not when the window
// closed meanwhile).
void DeleteSelectedRecords(ListPane& pane, const DeleteSpec& spec, std::function<void()> refill, QWidget* parent,
                           std::function<bool(const QList<qint64>& ids)> allow = {},
                           std::function<void()> deleted = {});

}  // namespace sk::lists
