#pragma once
// Deleting the selected records of a list pane (goods, suppliers, customers, staff, sales
// lines), the same way everywhere:
//  1. the question (Yes/No; nothing happens on No);
//  2. no selected row: the balloon at the list;
//  3. (a window's own check of the chosen IDs may still refuse, having said why)
//     one statement deletes every selected ID of the table; a failure shows the error;
//  4. the record folders of the deleted records go with them (kinds 商品, 供应商 …);
//  5. the result is counted again: on one page the deleted rows just leave the view;
//     otherwise the window's refill shows the page again and the row at the first selected
//     position is selected.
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

// True when records were deleted.
bool DeleteSelectedRecords(ListPane& pane, const DeleteSpec& spec, const std::function<void()>& refill,
                           QWidget* parent, const std::function<bool(const QList<qint64>& ids)>& allow = {});

}  // namespace sk::lists
