#pragma once
// Paged filling of a report-style list: one page of a query, the pager controls, the busy
// picture and the record count in the status bar.
#include "lists/PagedQuery.h"

#include <QString>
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

// Shows query.page of the query (pageSize rows a page; 0 shows every row without a pager)
// and returns the record count. A query not yet counted is counted first; the caller pages
// by changing query.page and calling again, and starts a new query with query.reset().
int FillPagedList(ui::ReportList* list, PagedQuery& query, int pageSize, const PagerControls& pager,
                  const std::optional<RowIconRule>& rule = std::nullopt);
// The same for a record's detail list: busy picture 2, nothing in the status bar.
int FillPagedDetailList(ui::ReportList* list, PagedQuery& query, int pageSize, const PagerControls& pager,
                        const std::optional<RowIconRule>& rule = std::nullopt);

// The page number shown in a page box ("3/10页" → 3); a typed "5页" is cleaned to "5" in the box.
int CurrentPageNumber(QLineEdit* pageBox);

// "★即时信息：共 n 条记录".
QString recordCountText(int count);

}  // namespace sk::lists
