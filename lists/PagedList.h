#pragma once
// Paged filling of a report-style list: one page of a query, the pager controls, the busy
// picture and the record count in the status bar.
//
// A fill starts its work and returns. A page of a query already counted is a moment's read (an
// index finds it) and goes in at once; a new query is counted and its page read, and every row
// of a list without pages is read, beside the window thread, and the rows go in when that work
// ends: the list's window is busy meanwhile. Of several fills of one list begun before the
// first has ended, only the last one begun puts its rows in.
#include "lists/PagedQuery.h"

#include <QString>
#include <functional>
#include <optional>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace sk::ui {
class ReportList;
}

namespace sk::lists {

// The six pager controls of a list window (图片框1, 首页按钮, 上页按钮, 下页按钮, 尾页按钮, 编辑框1).
struct PagerControls {
  QWidget* panel = nullptr;
  QAbstractButton* first = nullptr;
  QAbstractButton* previous = nullptr;
  QAbstractButton* next = nullptr;
  QAbstractButton* last = nullptr;
  QLineEdit* pageBox = nullptr;
};

// A row whose field has exactly this text gets image 1, every other row image 0.
struct RowIconRule {
  QString field;
  QString value;
};

// Runs once a fill's rows are in (read: false when its query failed, the reason in
// app().DbConnection's lastError()); never for a fill that was stopped (its window closing) or
// that a later fill of the list took over from.
using FillDone = std::function<void(bool read)>;

// Shows query.page of the query (pageSize rows a page; 0 shows every row without a pager);
// query.recordCount is then the record count. A query not yet counted is counted first; the
// caller pages by changing query.page and calling again, and starts a new query with
// query.reset(). query is changed only as the rows go in, and must live as long as list.
void FillPagedList(ui::ReportList* list, PagedQuery& query, int pageSize, const PagerControls& pager,
                   const std::optional<RowIconRule>& rule = std::nullopt, FillDone done = {});
// The same for a record's detail list: busy picture 2, nothing in the status bar.
void FillPagedDetailList(ui::ReportList* list, PagedQuery& query, int pageSize, const PagerControls& pager,
                         const std::optional<RowIconRule>& rule = std::nullopt, FillDone done = {});

// The page number shown in a page box ("3/10页" → 3); a typed "5页" is cleaned to "5" in the box.
int CurrentPageNumber(QLineEdit* pageBox);

// "★即时信息：共 n 条记录".
QString recordCountText(int count);

}  // namespace sk::lists
