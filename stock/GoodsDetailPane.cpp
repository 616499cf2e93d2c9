#include "stock/GoodsDetailPane.h"

#include "frame/App.h"
#include "frame/SharedRoutines.h"
#include "lists/DetailTabs.h"
#include "lists/ExportList.h"
#include "lists/PrintSettingsWindow.h"
#include "lists/ListPane.h"
#include "lists/ListToolBar.h"
#include "lists/Picker.h"
#include "frame/RecordFolder.h"
#include "lists/PhotoBox.h"
#include "lists/RecordDelete.h"
#include "stock/StockLinks.h"
#include "ui/ReportList.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace sk::stock {

GoodsDetailPane::GoodsDetailPane(QWidget* window, std::function<Goods()> selected, const lists::PickerContract* picker)
    : QObject(window), window_(window), selected_(std::move(selected)), picker_(picker) {
  tabs_ = new lists::DetailTabs(
      window, {QStringLiteral("基本信息"), QStringLiteral("销售记录"), QStringLiteral("相关文档")}, {},
      {{1, QStringLiteral("添加(F3)")},
       {2, QStringLiteral("编辑(F4)")},
       {3, QStringLiteral("删除(Del)")},
       {5, QStringLiteral("刷新(F5)")},
       {6, QStringLiteral("导出(F6)")},
       {7, QStringLiteral("打印(F7)")}},
      [this](int index) { toolButton(index); });
  detailColumns_ = tabs_->loadFieldRows(3);
  lists::ListPane* lines = sales();
  salesColumns_ = lines->loadColumns(6);
  lines->setFillRoutine([this](int size) { FillGoodsSales(size); });
  lines->setShowAllRequeries(true);

  menu_ = new QMenu(QStringLiteral("销售菜单"), lines->list());
  menu_->setObjectName(QStringLiteral("销售菜单"));
  auto add = [this](const QString& caption, void (GoodsDetailPane::*f)()) {
    QAction* a = menu_->addAction(caption, this, f);
    a->setObjectName(caption);
    return a;
  };
  newTicket_ = add(QStringLiteral("添加销售单(F3)"), &GoodsDetailPane::NewTicketForGoods);
  openTicket_ = add(QStringLiteral("修改销售单(F4)"), &GoodsDetailPane::OpenGoodsSaleTicket);
  add(QStringLiteral("删除销售单(Del)"), &GoodsDetailPane::DeleteGoodsSales);
  menu_->addSeparator();
  add(QStringLiteral("刷新(F5)"), &GoodsDetailPane::RefreshGoodsSales);
  add(QStringLiteral("导出(F6)"), &GoodsDetailPane::ExportGoodsSales);
  add(QStringLiteral("打印(F7)"), &GoodsDetailPane::PrintGoodsSales);
  menu_->addSeparator();
  menu_->addAction(QStringLiteral("退出(Esc)"), this, &GoodsDetailPane::closeRequested)
      ->setObjectName(QStringLiteral("退出(Esc)"));

  connect(lines, &lists::ListPane::contextMenuRequested, this, [this](const QPoint& at) { menu_->popup(at); });
  connect(lines, &lists::ListPane::rowActivated, this, [this] { OpenGoodsSaleTicket(); });
  connect(lines, &lists::ListPane::deletePressed, this, &GoodsDetailPane::DeleteGoodsSales);
  connect(tabs_, &lists::DetailTabs::pageChanged, this, &GoodsDetailPane::ShowGoodsDetail);
  connect(&stockLinks(), &StockLinks::changed, this, &GoodsDetailPane::updateTicketCommands);
  updateTicketCommands();
}

lists::ListPane* GoodsDetailPane::sales() const { return tabs_->lines(); }

void GoodsDetailPane::updateTicketCommands() {
  // The ticket window is the till's: until it is there these commands are off.
  const bool newOk = bool(stockLinks().newTicketForGoods());
  const bool openOk = bool(stockLinks().showTicket());
  newTicket_->setEnabled(newOk);
  openTicket_->setEnabled(openOk);
  if (QAction* a = lists::ListToolBarButton(tabs_->linesToolBar(), 1)) a->setEnabled(newOk);
  if (QAction* a = lists::ListToolBarButton(tabs_->linesToolBar(), 2)) a->setEnabled(openOk);
}

void GoodsDetailPane::toolButton(int index) {
  switch (index) {
    case 1: NewTicketForGoods(); break;
    case 2: OpenGoodsSaleTicket(); break;
    case 3: DeleteGoodsSales(); break;
    case 5: RefreshGoodsSales(); break;
    case 6: ExportGoodsSales(); break;
    case 7: PrintGoodsSales(); break;
    default: break;
  }
}

void GoodsDetailPane::ShowGoodsDetail() {
  shownGoods_ = selected_();
  switch (tabs_->currentPage()) {
    case lists::DetailTabs::BasicPage: {
      tabs_->showPhoto(lists::RecordPhotoBytes(GoodsKindFolder, shownGoods_.id));
      QStringList totals;
      if (shownGoods_.id > 0) {
        const db::Recordset rs = app().DbConnection.query(
            QStringLiteral("select sum(SL), sum(JE), sum(JF) from XSSJ where SPTM = ?"), {shownGoods_.barcode});
        totals << rs.text(0) << rs.text(1) << rs.text(2);
      }
      tabs_->showFields(detailColumns_, QStringLiteral("SPSJ"), shownGoods_.id, totals);
      break;
    }
    case lists::DetailTabs::LinesPage:
      sales()->closeQuery();
      RefreshGoodsSales();
      break;
    case lists::DetailTabs::FolderPage:
      // The style setting lives in the section named by the window's tag.
      ShowRecordFolder(tabs_->folderView(), shownGoods_.id, picker_ ? picker_->tag() : QString(), GoodsKindFolder);
      break;
    default: break;
  }
}

void GoodsDetailPane::FillGoodsSales(int pageSize) {
  lists::ListPane* lines = sales();
  const QString sql = "select " + salesColumns_ + " from XSSJ where SPTM = ?";
  const QVariantList args{shownGoods_.barcode};
  lines->fillQuery(sql, args, QStringLiteral("XSSJ.ID"), pageSize);
}

void GoodsDetailPane::RefreshGoodsSales() { FillGoodsSales(app().PageSize); }

void GoodsDetailPane::NewTicketForGoods() {
  if (const auto& open = stockLinks().newTicketForGoods()) open(window_, selected_().barcode);
}

void GoodsDetailPane::OpenGoodsSaleTicket() {
  const auto& show = stockLinks().showTicket();
  if (!show) return;
  lists::ListPane* lines = sales();
  if (lines->currentRow() < 0) {
    ShowBalloonTip(lines->list(),
                   QStringLiteral("您还没选中您要修改的数据！请先选中再按修改按钮！（你可以直接按F4键操作）"));
    return;
  }
  // The line's ticket number, by its ID: the columns need not show it.
  const db::Recordset rs =
      app().DbConnection.query(QStringLiteral("select PH from XSSJ where ID = ?"), {lines->currentId()});
  if (rs.RecordCount() > 0) show(window_, rs.integer(0));
}

void GoodsDetailPane::DeleteGoodsSales() {
  if (picker_ && !picker_->allowWrite(window_)) return;
  lists::DeleteSelectedRecords(
      *sales(),
      {QStringLiteral("XSSJ"), QStringLiteral("是否真的要删除您所选中的销售数据，删除后将永远不可恢复！"),
       QStringLiteral("您还没选中您要删除的数据！请先选中再按删除键！（你可以直接按Del键操作）"), QString()},
      [this] { RefreshGoodsSales(); }, window_);
}

void GoodsDetailPane::ExportGoodsSales() {
  lists::ExportListToFile(sales()->list(), lists::ExportDialog{window_}, sales()->kept());
}

void GoodsDetailPane::PrintGoodsSales() { lists::OpenListPrintWindow(sales()->list(), QStringLiteral("销售记录")); }

}  // namespace sk::stock
