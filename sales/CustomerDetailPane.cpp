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
#include "sales/CustomerPointsLevel.h"
#include "sales/SalesTicketWindow.h"
#include "ui/ReportList.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

namespace sk::sales {

CustomerDetailPane::CustomerDetailPane(QWidget* window, std::function<Customer()> selected,
                                       const lists::PickerContract* picker)
    : QObject(window), window_(window), selected_(std::move(selected)), picker_(picker) {
  tabs_ = new lists::DetailTabs(
      window, {QStringLiteral("基本信息"), QStringLiteral("销售记录"), QStringLiteral("相关文档")},
      {QStringLiteral("客户的基本信息"), QStringLiteral("客户买我公司产品的记录"), QStringLiteral("和客户有关的合同及图片等文件")},
      {{1, QStringLiteral("添加(F3)")},
       {2, QStringLiteral("编辑(F4)")},
       {3, QStringLiteral("删除(Del)")},
       {5, QStringLiteral("刷新(F5)")},
       {6, QStringLiteral("导出(F6)")},
       {7, QStringLiteral("打印(F7)")}},
      [this](int index) { toolButton(index); });
  detailColumns_ = tabs_->loadFieldRows(2);
  lists::ListPane* lines = purchases();
  salesColumns_ = lines->loadColumns(5);
  lines->setFillRoutine([this](int size) { FillCustomerPurchases(size); });
  lines->setShowAllRequeries(true);

  level_ = new QLabel(tabs_->tabs());
  level_->setObjectName(QStringLiteral("标签"));
  level_->hide();

  menu_ = new QMenu(QStringLiteral("销售菜单"), lines->list());
  menu_->setObjectName(QStringLiteral("销售菜单"));
  auto add = [this](const QString& caption, auto f) {
    QAction* a = menu_->addAction(caption, this, f);
    a->setObjectName(caption);
    return a;
  };
  add(QStringLiteral("添加销售单(F3)"), &CustomerDetailPane::newTicketRequested);
  // Changing and deleting lines go through the toolbar, the keys and a double-click only.
  add(QStringLiteral("修改销售单(F4)"), &CustomerDetailPane::OpenPurchaseTicket)->setEnabled(false);
  add(QStringLiteral("删除销售单(Del)"), &CustomerDetailPane::DeleteCustomerPurchases)->setEnabled(false);
  menu_->addSeparator();
  add(QStringLiteral("刷新(F5)"), &CustomerDetailPane::RequeryCustomerPurchases);
  add(QStringLiteral("导出(F6)"), &CustomerDetailPane::ExportCustomerPurchases);
  add(QStringLiteral("打印(F7)"), &CustomerDetailPane::PrintCustomerPurchases);
  menu_->addSeparator();
  add(QStringLiteral("退出(Esc)"), &CustomerDetailPane::closeRequested);

  connect(lines, &lists::ListPane::contextMenuRequested, this, [this](const QPoint& at) { menu_->popup(at); });
  connect(lines, &lists::ListPane::rowActivated, this, [this] { OpenPurchaseTicket(); });
  connect(lines, &lists::ListPane::deletePressed, this, &CustomerDetailPane::DeleteCustomerPurchases);
  connect(tabs_, &lists::DetailTabs::pageChanged, this, &CustomerDetailPane::ShowCustomerDetail);
}

lists::ListPane* CustomerDetailPane::purchases() const { return tabs_->lines(); }

void CustomerDetailPane::toolButton(int index) {
  switch (index) {
    case 1: emit newTicketRequested(); break;
    case 2: OpenPurchaseTicket(); break;
    case 3: DeleteCustomerPurchases(); break;
    case 5: RequeryCustomerPurchases(); break;
    case 6: ExportCustomerPurchases(); break;
    case 7: PrintCustomerPurchases(); break;
    default: break;
  }
}

void CustomerDetailPane::ShowCustomerDetail() {
  shown_ = selected_();
  switch (tabs_->currentPage()) {
    case lists::DetailTabs::BasicPage: {
      tabs_->showPhoto(lists::RecordPhotoBytes(CustomerKindFolder, shown_.id));
      QStringList totals;
      if (shown_.id > 0) {
        const db::Recordset rs = app().DbConnection.query(
            QStringLiteral("select sum(SL), sum(JE) from XSSJ where KHXM = ?"), {shown_.name});
        CustomerPointsLevel(shown_.name, level_);
        totals << rs.text(0) << rs.text(1) << level_->text();
      }
      tabs_->showFields(detailColumns_, QStringLiteral("KHSJ"), shown_.id, totals);
      break;
    }
    case lists::DetailTabs::LinesPage:
      purchases()->closeQuery();
      RequeryCustomerPurchases();
      break;
    case lists::DetailTabs::FolderPage:
      // The folder view's style lives in the section named by the window's tag.
      ShowRecordFolder(tabs_->folderView(), shown_.id, picker_ ? picker_->tag() : QString(), CustomerKindFolder);
      break;
    default: break;
  }
}

void CustomerDetailPane::FillCustomerPurchases(int pageSize) {
  lists::ListPane* lines = purchases();
  const QString sql = "select " + salesColumns_ + " from XSSJ where KHXM = ?";
  const QVariantList args{shown_.name};
  lines->fillQuery(sql, args, QStringLiteral("XSSJ.ID"), pageSize);
}

void CustomerDetailPane::RequeryCustomerPurchases() {
  purchases()->closeQuery();
  FillCustomerPurchases(app().PageSize);
}

void CustomerDetailPane::OpenPurchaseTicket() {
  lists::ListPane* lines = purchases();
  if (lines->currentRow() < 0) {
    ShowBalloonTip(lines->list(),
                   QStringLiteral("您还没选中您要修改的数据！请先选中再按修改按钮！（你可以直接按F4键操作）"));
    return;
  }
  // The line's ticket number, by its ID: the columns need not show it.
  const db::Recordset rs =
      app().DbConnection.query(QStringLiteral("select PH from XSSJ where ID = ?"), {lines->currentId()});
  if (rs.RecordCount() > 0) OpenTicketNumber(window_, rs.integer(0));
}

void CustomerDetailPane::DeleteCustomerPurchases() {
  if (!RequireAdministrator(window_)) return;
  lists::DeleteSelectedRecords(
      *purchases(),
      {QStringLiteral("XSSJ"), QStringLiteral("是否真的要删除您所选中的销售数据，删除后将永远不可恢复！"),
       QStringLiteral("您还没选中您要删除的数据！请先选中再按删除键！（你可以直接按Del键操作）"), QString()},
      [this] { FillCustomerPurchases(app().PageSize); }, window_);
}

void CustomerDetailPane::ExportCustomerPurchases() {
  lists::ExportListToFile(purchases()->list(), lists::ExportDialog{window_}, purchases()->kept());
}

void CustomerDetailPane::PrintCustomerPurchases() {
  lists::OpenListPrintWindow(purchases()->list(), QStringLiteral("销售记录"));
}

}  // namespace sk::sales
