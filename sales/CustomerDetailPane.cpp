/*
 * Builds the customer list's detail pane: three tabs over one customer, with the commands of the
 * purchases list bound to this pane's methods and a hidden label that receives the points level.
 * ShowCustomerDetail runs on each page change; it takes the selected customer from the window's
 * callback into shown_, and every later fill, delete and export works from shown_, not from the
 * list's selection at that moment. Starting a ticket and closing are only signalled, for the
 * window to act on.
 */
#include "sales/CustomerDetailPane.h"

#include "frame/App.h"
#include "frame/RecordFolder.h"
#include "frame/Rights.h"
#include "frame/SharedRoutines.h"
#include "lists/DetailTabs.h"
#include "lists/ExportList.h"
#include "lists/ListPane.h"
#include "lists/PhotoBox.h"
#include "lists/Picker.h"
#include "lists/PrintSettingsWindow.h"
#include "lists/RecordDelete.h"
#include "lists/SalesLines.h"
#include "sales/CustomerPointsLevel.h"
#include "sales/SalesTicketWindow.h"
#include "ui/ReportList.h"

#include <QLabel>
#include <QTabWidget>

namespace sk::sales {

CustomerDetailPane::CustomerDetailPane(QWidget* window, std::function<Customer()> selected,
                                       const lists::PickerContract* picker)
    : QObject(window), window_(window), selected_(std::move(selected)), picker_(picker) {
  // commands_ is filled before lineCommands_ is built from it, because SalesLineTable reads these
  // routines.
  commands_ = {.newTicket = [this] { emit newTicketRequested(); },
               .openTicket = [this] { OpenPurchaseTicket(); },
               .deleteLines = [this] { DeleteCustomerPurchases(); },
               .refresh = [this] { RequeryCustomerPurchases(); },
               .exportLines = [this] { ExportCustomerPurchases(); },
               .print = [this] { PrintCustomerPurchases(); },
               .close = [this] { emit closeRequested(); }};
  lineCommands_ = new lists::RecordCommands(window, lists::SalesLineTable(commands_));
  tabs_ = new lists::DetailTabs(
      window, {QStringLiteral("基本信息"), QStringLiteral("销售记录"), QStringLiteral("相关文档")},
      {QStringLiteral("客户的基本信息"), QStringLiteral("客户买我公司产品的记录"), QStringLiteral("和客户有关的合同及图片等文件")},
      lineCommands_->buttons(lists::CommandPane::Detail),
      [this](int slot) { lineCommands_->runButton(slot, lists::CommandPane::Detail); });
  // The column lists are loaded once and kept for every customer shown.
  detailColumns_ = tabs_->loadFieldRows(2);
  lists::ListPane* lines = purchases();
  salesColumns_ = lines->loadColumns(5);
  lines->setFillRoutine([this](int size) { FillCustomerPurchases(size); });
  lines->setShowAllRequeries(true);
  // The purchases' keys act when released, Del too.
  lines->setDeleteOnRelease(true);

  level_ = new QLabel(tabs_->tabs());
  level_->setObjectName(QStringLiteral("标签"));
  level_->hide();

  menu_ = lists::AttachSalesLines(*lines, tabs_->linesToolBar(), *lineCommands_, commands_);
  // Changing and deleting lines go through the toolbar, the keys and a double-click only.
  lineCommands_->menuItem(QStringLiteral("修改销售单(F4)"))->setEnabled(false);
  lineCommands_->menuItem(QStringLiteral("删除销售单(Del)"))->setEnabled(false);
  connect(tabs_, &lists::DetailTabs::pageChanged, this, &CustomerDetailPane::ShowCustomerDetail);
}

lists::ListPane* CustomerDetailPane::purchases() const { return tabs_->lines(); }

void CustomerDetailPane::ShowCustomerDetail() {
  shown_ = selected_();
  // The picker's tag is passed only when the window has a picker; otherwise an empty string.
  tabs_->showRecord({shown_.id, CustomerKindFolder, QStringLiteral("KHSJ"), detailColumns_,
                     picker_ ? picker_->tag() : QString()},
                    [this] {
                      // The two sums are over the sales lines whose KHXM equals his name, so lines
                      // are tied to a customer by name, not by ID.
                      const db::Recordset rs = app().DbConnection.query(
                          QStringLiteral("select sum(SL), sum(JE) from XSSJ where KHXM = ?"), {shown_.name});
                      // CustomerPointsLevel writes the level into the label before its text is
                      // taken as the third value.
                      CustomerPointsLevel(shown_.name, level_);
                      return QStringList{rs.text(0), rs.text(1), level_->text()};
                    },
                    [this] { RequeryCustomerPurchases(); });
}

void CustomerDetailPane::FillCustomerPurchases(int pageSize) {
  // His purchases are the sales lines whose KHXM is the name of the customer last shown.
  lists::FillSalesLines(*purchases(), salesColumns_, QStringLiteral("KHXM"), shown_.name, pageSize);
}

void CustomerDetailPane::RequeryCustomerPurchases() {
  // The open query is closed, so the refill starts over from the first page.
  purchases()->closeQuery();
  FillCustomerPurchases(app().PageSize);
}

void CustomerDetailPane::OpenPurchaseTicket() {
  // Nothing opens when no line with a ticket number is selected.
  if (const auto number = lists::SelectedLineTicket(*purchases())) OpenTicketNumber(window_, *number);
}

void CustomerDetailPane::DeleteCustomerPurchases() {
  // The administrator check comes before anything is deleted; after a deletion the list is filled
  // again at the usual page size.
  if (!RequireAdministrator(window_)) return;
  lists::DeleteSelectedRecords(*purchases(), lists::SalesLinesDeleteSpec(), [this] { FillCustomerPurchases(app().PageSize); },
                               window_);
}

void CustomerDetailPane::ExportCustomerPurchases() {
  lists::ExportListToFile(purchases()->list(), lists::ExportDialog{window_}, purchases()->kept());
}

void CustomerDetailPane::PrintCustomerPurchases() {
  lists::OpenListPrintWindow(purchases()->list(), QStringLiteral("销售记录"));
}

}  // namespace sk::sales
