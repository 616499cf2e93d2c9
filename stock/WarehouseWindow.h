#pragma once
// 仓库管理: the warehouse analysis window. Three paged lists over the stock data (现时库存:
// stock on hand from V_KCSJ_XX; 入库记录: stock movements from CKSJ; 盘库记录: stock-take lines
// from PDSJ), a grouping tree on the left that narrows the list of the current kind, the quick
// search and saved schemes, export and printing, and page 统计 with the statistics and charts
// of that kind (WarehouseStatistics). From here a new stock document (F3) or stock-take sheet
// (F4) is started, a movement's document or a stock-take line's sheet is opened by
// double-click, and a goods item of the stock list is viewed. It only reads the database
// (a saved scheme can be deleted).
//
// Built from the shared parts of lists/: one ListPane per kind (one pager shows at a time),
// SidePane with its SchemeListBox, the category, date and value trees, the statistics page and
// RecordCommands. What is its own: the kinds, groupings, the SQL of each node
// (WarehouseQueries), the captions and its command table.
#include "ui/FormWidget.h"

#include "lists/PagedQuery.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QComboBox;
class QMenu;
class QTabWidget;
class QToolBar;
class QTreeWidget;

namespace sk::ui {
class ReportList;
class SplitterBar;
}  // namespace sk::ui
namespace sk::lists {
class ListPane;
class RecordCommands;
class SchemeListBox;
class SearchOpener;
class SidePane;
}  // namespace sk::lists

namespace sk::stock {

class WarehouseStatistics;

inline const QString WarehouseCaption = QStringLiteral("仓库管理");

class WarehouseWindow : public ui::FormWidget {
  Q_OBJECT
 public:
  explicit WarehouseWindow(QWidget* parent = nullptr);
  ~WarehouseWindow() override;

  // The data kind of the last list page shown: 0 stock on hand, 1 movements, 2 stock-take lines.
  int WarehouseTab = 0;

  // Groupings, tree, statistics choices for WarehouseTab; then runs once the tree is in.
  void SetUpWarehouseTab(std::function<void()> then = {});
  // The tree for the grouping of 组合框1; a node becomes current (the root, or the last day of
  // a date tree) without filling the list. A tree of the shop's records is built beside the
  // window thread: then runs once it is in (not when the window closed meanwhile).
  void BuildWarehouseTree(std::function<void()> then = {});
  // The list of the current kind: an open query shows the page asked for, a closed one runs the
  // tree node's query anew; pageSize 0 shows every row. The node's query becomes WarehouseSql.
  void FillWarehouseList(int pageSize);
  // The node's query anew, first page.
  void RefreshWarehouseList();
  // F5: the statistics on page 统计, else the list anew.
  void RefreshWarehouseView();
  void QuickSearchWarehouse();
  void ExportWarehouseList();
  void PrintWarehouseList();
  void NewStockDocument();
  void NewStocktakeSheet();
  // A double-click on a row of the list of kind.
  void OpenRow(int kind, int row);
  void CloseWarehouseWindow();
  // The function keys F3 … F7 (state 1: pressed).
  void DispatchWarehouseShortcut(const QString& name, int state);
  // RestoreWarehouseLayout; the open command runs it again on an open window.
  void restoreLayout();

  // The query export writes: the last list query built from the tree, by the quick search, or
  // the statistics.
  const lists::PagedQuery& WarehouseSql() const { return warehouseSql_; }
  void setWarehouseSql(const QString& sql, const QVariantList& args) { warehouseSql_.reset(sql, args); }

  int grouping() const;
  void setGrouping(int grouping);
  // The text of the tree's current node (the print header).
  QString currentNodeText() const;
  // The select field lists of list types 11, 12, 13.
  const QString& columns(int kind) const { return columns_[kind]; }

  lists::ListPane* listPane(int kind) const { return panes_[kind]; }
  lists::ListPane* currentPane() const { return panes_[WarehouseTab]; }
  lists::SidePane* sidePane() const { return side_; }
  lists::SchemeListBox* schemes() const { return schemes_; }
  WarehouseStatistics* statistics() const { return statistics_; }
  QTreeWidget* tree() const { return tree_; }
  QComboBox* groupingBox() const { return grouping_; }
  QTabWidget* rightTabs() const { return right_; }
  QToolBar* toolBar() const;
  QMenu* dataMenu() const;
  bool statisticsShown() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class SearchOpener;
  void build();
  void buildCommands();
  void layOutDesign();
  void treeNodeChanged();
  void rightPageChanged(int page);
  void showCurrentPager();
  QStringList nodePath() const;

  lists::ListPane* panes_[3] = {};
  QString columns_[3];
  lists::SidePane* side_ = nullptr;
  std::unique_ptr<SearchOpener> opener_;
  lists::SchemeListBox* schemes_ = nullptr;
  WarehouseStatistics* statistics_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QComboBox* grouping_ = nullptr;
  QTabWidget* right_ = nullptr;
  lists::RecordCommands* commands_ = nullptr;
  ui::SplitterBar* split_ = nullptr;
  lists::PagedQuery warehouseSql_;
  QList<QPointer<QWidget>> opened_;  // documents and sheets opened by double-click
  bool fillingTree_ = false;
  bool laidOut_ = false;
};

}  // namespace sk::stock
