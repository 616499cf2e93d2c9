#pragma once
// The detail pane of the customer list: the customer selected in the list on the tabs
// 基本信息 (photo, fields, purchase totals and points level), 销售记录 (his sales lines, paged,
// with the commands to open their ticket, start a ticket for him, delete lines, export and
// print) and 相关文档 (his record folder). Only the page that is shown is filled.
#include "lists/SalesLines.h"

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QWidget;

namespace sk::lists {
class DetailTabs;
class ListPane;
class PickerContract;
}  // namespace sk::lists

namespace sk::sales {

class CustomerDetailPane : public QObject {
  Q_OBJECT
 public:
  struct Customer {
    qint64 id = 0;
    QString name;
  };
  // window: the customer list window; selected: its selected customer; picker: its picker
  // contract (the folder page's settings section is its tag).
  CustomerDetailPane(QWidget* window, std::function<Customer()> selected, const lists::PickerContract* picker);

  lists::DetailTabs* tabs() const { return tabs_; }
  lists::ListPane* purchases() const;
  QMenu* salesMenu() const { return menu_; }
  // What the commands over the purchases run (the window's keys run them too).
  const lists::SalesLineCommands& lineCommands() const { return commands_; }
  // The hidden label 标签 that receives the points level.
  QLabel* levelLabel() const { return level_; }

  void ShowCustomerDetail();
  void FillCustomerPurchases(int pageSize);
  void RequeryCustomerPurchases();
  void OpenPurchaseTicket();
  // Administrators only: sales lines are the shop's takings.
  void DeleteCustomerPurchases();
  void ExportCustomerPurchases();
  void PrintCustomerPurchases();

  const QString& CustomerDetailColumns() const { return detailColumns_; }
  const QString& CustomerSalesColumns() const { return salesColumns_; }

 signals:
  // 添加销售单: a new ticket for the customer (the window's OpenTicketForCustomer).
  void newTicketRequested();
  // 退出(Esc) of 销售菜单.
  void closeRequested();

 private:

  QWidget* window_;
  std::function<Customer()> selected_;
  const lists::PickerContract* picker_;
  lists::DetailTabs* tabs_ = nullptr;
  lists::SalesLineCommands commands_;
  lists::RecordCommands* lineCommands_ = nullptr;
  QMenu* menu_ = nullptr;
  QLabel* level_ = nullptr;
  QString detailColumns_;
  QString salesColumns_;
  Customer shown_;
};

}  // namespace sk::sales
