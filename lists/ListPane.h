#pragma once
// The list pane of a management window: a report list with its pager panel, the query whose
// rows it shows page by page, column sorting on a header click, and the page box's keys.
//
//   ListPane pane(window);                       // 超级列表框1, 图片框1 with 首页按钮 … 编辑框1
//   pane.setFillRoutine([this](int size) { FillGoodsList(size); });
//   pane.showQuery(sql, args, "SPSJ.ID");        // a new query, first page
//
// The widgets are made as direct children of the window with the form's names (a second
// pane of the same window takes ListPaneNames::detail()); the window places and anchors
// them, so the layout routines find them by name. The pane keeps two queries:
//  - shown(): the query the rows come from. fill() reads its page; a query that was closed
//    (a new one) is counted again first, as the old recordsets did when they opened.
//  - kept(): the window's list query, which export and print use. showQuery() keeps what it
//    shows unless told not to (saved schemes and the combined search are shown, not kept).
// The pager buttons, the page box and 全部显示按钮 call the window's fill routine (its
// FillXxxList), so a window that rebuilds its query from the tree on every fill still can.
//
// A fill starts its work and returns (PagedList.h): what must follow the rows going in (a row
// selected, the pager hidden) is given to afterFill().
//
// Signals tell the window what the user did: a row activated (double-click or Enter), Del,
// a right click, the selected row changed, focus in and out (the windows route their function
// keys by the pane that has the focus).
#include "lists/PagedList.h"
#include "lists/PagedQuery.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFrame;
class QLineEdit;
class QToolButton;
class QWidget;

namespace sk::ui {
class ReportList;
class ReportRows;
}

namespace sk::lists {

struct ListPaneNames {
  QString list = QStringLiteral("超级列表框1");
  QString panel = QStringLiteral("图片框1");
  QString first = QStringLiteral("首页按钮");
  QString previous = QStringLiteral("上页按钮");
  QString next = QStringLiteral("下页按钮");
  QString last = QStringLiteral("尾页按钮");
  QString all = QStringLiteral("全部显示按钮");
  QString pageBox = QStringLiteral("编辑框1");
  // A record's detail list (sales lines, purchases): 图片框2, 首页按钮1 … 编辑框2.
  static ListPaneNames detail(const QString& list = QStringLiteral("超级列表框3"));
};

class ListPane : public QObject {
  Q_OBJECT
 public:
  // Main: the window's list; its fills write the record count into the status bar.
  // Detail: a record's lines; no status bar, the second busy picture.
  enum class Kind { Main, Detail };

  explicit ListPane(QWidget* window, const ListPaneNames& names = {}, Kind kind = Kind::Main);

  ui::ReportList* list() const { return list_; }
  QFrame* pagerPanel() const { return panel_; }
  QLineEdit* pageBox() const { return pageBox_; }
  PagerControls pager() const;

  // The columns of a list type; returns the field list for "select " + fields + " from …",
  // which fields() keeps.
  QString loadColumns(int listType);
  const QString& fields() const { return fields_; }
  void setRowIconRule(std::optional<RowIconRule> rule) { rule_ = std::move(rule); }
  const std::optional<RowIconRule>& rowIconRule() const { return rule_; }
  // The window's fill routine, called with PageSize by the pager and with 0 by 全部显示按钮;
  // fill() when none is set.
  void setFillRoutine(std::function<void(int pageSize)> routine) { fillRoutine_ = std::move(routine); }
  // 全部显示按钮 runs the query anew first (suppliers, customers) or shows every row of the
  // result that is open (goods).
  void setShowAllRequeries(bool on) { showAllRequeries_ = on; }
  // Del in the list acts when the key is released instead of pressed (deletePressed comes then).
  void setDeleteOnRelease(bool on) { deleteOnRelease_ = on; }
  // 首页按钮 runs the query anew from page 1 (the warehouse: the tree's query, also after a
  // search) instead of showing page 1 of the result that is open.
  void setFirstPageRequeries(bool on) { firstPageRequeries_ = on; }
  // A page far into a list of one table is found by its row keys first (PagedQuery::keysFirst):
  // for a list whose order has a narrow index of its own (the sales lines by ticket number).
  void setFarPagesByKeys(bool on) { farPagesByKeys_ = on; }

  PagedQuery& shown() { return shown_; }
  const PagedQuery& kept() const { return kept_; }
  void keep(const QString& sql, const QVariantList& args = {}, const QString& orderBy = {}) {
    kept_.reset(sql, args, orderBy);
  }

  // Shows the page of shown() (page size 0: every row, no pager).
  void fill(int pageSize);
  // A window's fill from its own query (the tree's category, the filter boxes): keeps it for
  // export and print; while the query shown is open the page asked for is shown, a closed one
  // is replaced by this query from its first page.
  void fillQuery(const QString& sql, const QVariantList& args, const QString& orderBy, int pageSize);
  // The same with the query's other statements (its count, its pages read from the end).
  void fillQuery(const PagedQuery& query, int pageSize);
  // A new query: closes the shown one, shows page 1 of sql with PageSize rows.
  void showQuery(const QString& sql, const QVariantList& args = {}, const QString& orderBy = {}, bool keepIt = true);
  // The same query read afresh (counted again), on the page it showed.
  void requery(int pageSize);
  void closeQuery() { shown_.close(); }
  // Runs fn once the rows of the fill begun last are in (at once when none is under way); never
  // when that fill is stopped (the window closing).
  void afterFill(std::function<void()> fn);
  bool filling() const;
  // Marks a fill under way that the window starts itself (its query worked out beside the
  // window thread first): afterFill waits for it. The number it gives is checked with
  // isLastRead() before the fill goes on.
  quint64 beginRead();
  bool isLastRead(quint64 read) const { return read == reads_; }

  // The pager buttons and the page box, as the user would use them.
  void firstPage();
  void previousPage();
  void nextPage();
  void lastPage();
  void showAll();
  void goToPage(int page);

  // Rows.
  int currentRow() const;
  qint64 currentId() const;
  QList<int> selectedRows() const;  // ascending
  QList<qint64> selectedIds() const;
  bool selectId(qint64 id);
  // Removes rows from the view only (after a delete on a one-page list), in one operation.
  void removeRows(QList<int> rows);
  // The rows (ascending) that a delete took out of the file leave the view: left is what the
  // list shows afterwards, built beside the window thread from the rows it showed (nullptr:
  // taken out here). count is what the query now holds: the status bar, the page box after
  // 全部 and the query say it.
  void rowsDeleted(const QList<int>& rows, std::shared_ptr<ui::ReportRows> left, int count);
  // The column whose caption is caption, else fallback.
  int columnOf(const QString& caption, int fallback) const;

 signals:
  void rowActivated(int row);
  void deletePressed();  // Del in the list, on the press or the release (setDeleteOnRelease)
  void contextMenuRequested(const QPoint& globalPos);
  void selectedRowChanged();
  void focusEntered();
  void focusLeft();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refill(int pageSize);
  void filled();
  // The page typed into the page box shown; false when it is refused (at Enter the focus stays
  // in the box with the number selected, on leaving it goes on and the box shows the page again).
  bool checkPageBox(bool entered);
  void noteSelection();
  // "共n条记录" in the page box.
  void showAllRowsText(int count);

  QWidget* window_;
  Kind kind_;
  ui::ReportList* list_ = nullptr;
  QFrame* panel_ = nullptr;
  QToolButton* first_ = nullptr;
  QToolButton* previous_ = nullptr;
  QToolButton* next_ = nullptr;
  QToolButton* last_ = nullptr;
  QToolButton* all_ = nullptr;
  QLineEdit* pageBox_ = nullptr;
  PagedQuery shown_;
  PagedQuery kept_;
  std::optional<RowIconRule> rule_;
  QString fields_;
  std::function<void(int)> fillRoutine_;
  bool showAllRequeries_ = false;
  bool deleteOnRelease_ = false;
  bool firstPageRequeries_ = false;
  bool farPagesByKeys_ = false;
  quint64 reads_ = 0;
  quint64 pendingRead_ = 0;  // a read begun by the window, its fill not yet begun
  quint64 pendingFill_ = 0;  // the list's number of the pane's fill under way
  std::vector<std::function<void()>> afterFill_;
  int lastRow_ = -2;
  qint64 lastId_ = -1;
};

// "共" n "条记录", the page box after 全部显示按钮.
QString allRowsText(int count);

// The lists of people (customers, suppliers, staff): a man's row carries the first picture, a
// woman's (性别 女) the second.
void ShowGenderPictures(ListPane& pane);

}  // namespace sk::lists
