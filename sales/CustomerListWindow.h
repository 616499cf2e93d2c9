#pragma once
// 客户管理: the shop's customers (members). The grouping tree (categories, goods bought,
// salespersons) and the quick and saved searches on the left, the customer list (paged) on the
// right with the detail pane under it; customers are added, changed, deleted, exported, printed
// and sold to from here. Opened from the main window as an MDI child, or by the till
// ("销售单窗口") and the points windows ("积分兑换", "积分转账窗口1", "积分转账窗口2", "积分管理")
// as their member picker (OpenCustomerList).
//
// Built from the shared parts of lists/: ListPane, CategoryTreePane (with the groupings'
// own fill), SidePane with its SchemeListBox, DetailTabs (through CustomerDetailPane),
// PickerContract, RecordDelete, RecordKeeper and RecordCommands; what is its own is the table,
// the list types 2 and 5, the groupings' SQL, the captions and its command table.
#include "lists/Picker.h"
#include "lists/RecordKeeper.h"
#include "sales/CustomerEditWindow.h"
#include "sales/CustomerGrouping.h"
#include "ui/FormWidget.h"

#include <memory>

class QComboBox;
class QMenu;
class QToolBar;

namespace sk::ui {
class SplitterBar;
}

namespace sk::lists {
class CategoryTreePane;
class ListPane;
class PaneSearchOpener;
class RecordCommands;
class SchemeListBox;
class SidePane;
}  // namespace sk::lists

namespace sk::sales {

class CustomerDetailPane;

inline const QString CustomerListCaption = QStringLiteral("客户管理");

class CustomerListWindow : public ui::FormWidget {
  Q_OBJECT
 public:
  explicit CustomerListWindow(QWidget* parent = nullptr, const lists::PickRequest& request = {});
  ~CustomerListWindow() override;

  // The marks of the windows this one picks members for.
  static const QStringList& PickerTags();
  const lists::PickerContract& picker() const { return picker_; }
  const QString& tag() const { return picker_.tag(); }

  // The list.
  void FillCustomerList(int pageSize);
  void RequeryCustomerList();
  void QuickSearchCustomers();
  // The customer commands.
  void AddCustomer();
  void ModifyCustomer();
  void DeleteCustomers();
  void ExportCustomerList();
  void PrintCustomerList();
  void OpenTicketForCustomer();
  void CloseCustomerWindow();
  void PickCustomer(int row);
  // The tree and its categories (the category commands only in the category grouping).
  void FillCustomerTree();
  void AddCustomerCategory();
  void RenameCustomerCategory();
  void DeleteCustomerCategory();
  // The function keys (state 1 pressed, 0 released).
  void CustomerListShortcut(const QString& name, int state);
  void ShowCustomerDetail();

  // RestoreCustomerListLayout with its vertical correction; the left pane follows the detail
  // tabs.
  void restoreLayout(int correction);
  // Selects the tree item (0: the root), which fills the list.
  void selectCategory(int index);
  CustomerGrouping grouping() const;
  // Which pane has the focus: "类别" the tree, "销售" the purchases, else empty.
  QString CustomerListFocus() const;
  const QString& CustomerListTitle() const { return title_; }

  lists::ListPane* listPane() const { return pane_; }
  lists::CategoryTreePane* categories() const { return tree_; }
  lists::SidePane* sidePane() const { return side_; }
  QComboBox* groupingBox() const { return grouping_; }
  CustomerDetailPane* detailPane() const { return detail_; }
  QMenu* dataMenu() const;
  CustomerEditWindow* editor() const { return records_.as<CustomerEditWindow>(); }
  // The name of a list row (column 1).
  QString nameOf(int row) const;

 signals:
  // A member went into the requester's box (the window closes next).
  void customerPicked(qint64 id, const QString& name);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void buildCommands();
  void layOutDesign();
  CustomerListSource treeSource() const;
  bool allowCategoryWrite(int write);
  void rereadPage();
  void fitToolBar();

  lists::PickerContract picker_;
  lists::ListPane* pane_ = nullptr;
  lists::CategoryTreePane* tree_ = nullptr;
  QComboBox* grouping_ = nullptr;
  lists::SidePane* side_ = nullptr;
  std::unique_ptr<lists::PaneSearchOpener> opener_;
  lists::SchemeListBox* schemes_ = nullptr;
  CustomerDetailPane* detail_ = nullptr;
  lists::RecordCommands* commands_ = nullptr;
  ui::SplitterBar* split1_ = nullptr;
  ui::SplitterBar* split2_ = nullptr;
  QString columns_;
  QString title_;
  bool laidOut_ = false;
  bool constructing_ = false;
  lists::RecordKeeper records_;
};

}  // namespace sk::sales
