#pragma once
// 销售管理: the shop's sales lines (XSSJ, one row per ticket line). On the left the grouping
// tree (by date, goods, customers or salespersons) and the searches; on the right the paged
// list of sales lines and, on page 销售统计, the statistics with charts. From here a ticket is
// opened in the till (F4, a double-click) or a new one started (F3), lines are deleted
// (administrators only), and the list is exported and printed.
//
// Built from the shared parts of lists/: ListPane, SidePane with its SchemeListBox (through a
// PaneSearchOpener), RecordDelete, the statistics page (SalesStatistics on StatisticsPane) and
// RecordCommands. What is its own: the tree kinds, the SQL of each node (SalesQueries), the
// captions and its command table.
#include "lists/PagedQuery.h"
#include "ui/FormWidget.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QMenu;
class QTabWidget;
class QToolBar;
class QTreeWidget;

namespace sk::ui {
class Busy;
class SplitterBar;
}
namespace sk::lists {
class ListPane;
class PaneSearchOpener;
class RecordCommands;
class SchemeListBox;
class SidePane;
}  // namespace sk::lists

namespace sk::sales {

class SalesStatistics;

inline const QString SalesListCaption = QStringLiteral("销售管理");

class SalesListWindow : public ui::FormWidget {
  Q_OBJECT
 public:
  explicit SalesListWindow(QWidget* parent = nullptr);
  ~SalesListWindow() override;

  // The sales list while one is loaded (there is at most one), else nullptr.
  static SalesListWindow* Loaded();

  // The tree for the grouping chosen in 组合框1 (a date tree shows its last day at once).
  void FillSalesTree();
  // The list of the tree's node: an open query shows the page asked for, a closed one runs
  // anew; pageSize 0 shows every row.
  void ListSalesRecords(int pageSize);
  // The node's query run anew, first page (also when the till closes).
  void RequerySalesList();
  // F5: the statistics on page 销售统计, else the list anew.
  void RefreshSalesView();
  void SearchSalesRecords();
  void DeleteSalesRecords();
  void OpenSelectedTicket();
  void OpenNewTicket();
  void ExportSalesList();
  void PrintSalesList();
  void CloseSalesListWindow();
  // The function keys F3 … F7 (state 1: pressed).
  void DispatchSalesListKey(const QString& name, int state);
  // RestoreSalesListLayout; the open command runs it again on an open window.
  void restoreLayout();

  // 组合框1: 0 by date, 1 goods, 2 customers, 3 salespersons.
  int grouping() const;
  void setGrouping(int grouping);
  // Works out the query of the tree's current node (empty without one), its count with it,
  // beside the window thread, then runs next with it; never when the work was stopped.
  void nodeQuery(std::function<void(lists::PagedQuery)> next);

  // "统计" while page 销售统计 is shown, "记录" after a switch back; empty before any switch.
  const QString& SalesListPane() const { return paneShown_; }
  const QString& SalesListColumns() const { return columns_; }
  lists::ListPane* listPane() const { return pane_; }
  SalesStatistics* statistics() const { return statistics_; }
  lists::SidePane* sidePane() const { return side_; }
  lists::SchemeListBox* schemes() const { return schemes_; }
  QTreeWidget* tree() const { return tree_; }
  QComboBox* groupingBox() const { return grouping_; }
  QTabWidget* rightTabs() const { return right_; }
  QMenu* dataMenu() const;
  QMenu* categoryMenu() const { return categoryMenu_; }
  QToolBar* toolBar() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();
  void buildCommands();
  void layOutDesign();
  void treeNodeChanged();
  void rightPageChanged(int page);

  lists::ListPane* pane_ = nullptr;
  lists::SidePane* side_ = nullptr;
  std::unique_ptr<lists::PaneSearchOpener> opener_;
  lists::SchemeListBox* schemes_ = nullptr;
  SalesStatistics* statistics_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QComboBox* grouping_ = nullptr;
  QTabWidget* right_ = nullptr;
  lists::RecordCommands* commands_ = nullptr;
  QMenu* categoryMenu_ = nullptr;
  ui::SplitterBar* split_ = nullptr;
  QString columns_;
  lists::PagedQuery listQuery_;  // the node's, as the list last read it anew
  QString paneShown_;
  bool fillingTree_ = false;
  bool laidOut_ = false;
};

}  // namespace sk::sales
