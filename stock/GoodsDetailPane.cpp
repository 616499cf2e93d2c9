/*
 * Builds the goods list's detail tabs and sends their sales-line commands to this pane's own
 * methods. The constructor fills commands_ with one lambda per command, builds the RecordCommands
 * and the tabs from it, loads the detail field rows (list type 3) and the sales columns (type 6),
 * and attaches the sales menu. ShowGoodsDetail copies the goods selected through selected_ into
 * shownGoods_. The totals query and FillGoodsSales read that copy, so paging and refreshing stay
 * on the goods last shown. The two ticket commands follow StockLinks and are re-enabled whenever
 * it changes.
 */
#include "stock/GoodsDetailPane.h"

#include "frame/App.h"
#include "frame/SharedRoutines.h"
#include "lists/DetailTabs.h"
#include "lists/ExportList.h"
#include "lists/PrintSettingsWindow.h"
#include "lists/ListPane.h"
#include "lists/Picker.h"
#include "frame/RecordFolder.h"
#include "lists/PhotoBox.h"
#include "lists/RecordDelete.h"
#include "lists/SalesLines.h"
#include "stock/StockLinks.h"
#include "ui/ReportList.h"


namespace sk::stock {

GoodsDetailPane::GoodsDetailPane(QWidget* window, std::function<Goods()> selected, const lists::PickerContract* picker)
    : QObject(window), window_(window), selected_(std::move(selected)), picker_(picker) {
  // commands_ has to be filled before the next line, because SalesLineTable builds the command
  // table from it.
  commands_ = {.newTicket = [this] { NewTicketForGoods(); },
               .openTicket = [this] { OpenGoodsSaleTicket(); },
               .deleteLines = [this] { DeleteGoodsSales(); },
               .refresh = [this] { RefreshGoodsSales(); },
               .exportLines = [this] { ExportGoodsSales(); },
               .print = [this] { PrintGoodsSales(); },
               .close = [this] { emit closeRequested(); }};
  // The window owns the command object, and the tabs take their detail buttons from it.
  lineCommands_ = new lists::RecordCommands(window, lists::SalesLineTable(commands_));
  tabs_ = new lists::DetailTabs(window, {QStringLiteral("基本信息"), QStringLiteral("销售记录"), QStringLiteral("相关文档")},
                                {}, lineCommands_->buttons(lists::CommandPane::Detail),
                                [this](int slot) { lineCommands_->runButton(slot, lists::CommandPane::Detail); });
  // The detail field rows of list type 3, kept for every showRecord call.
  detailColumns_ = tabs_->loadFieldRows(3);
  lists::ListPane* lines = sales();
  salesColumns_ = lines->loadColumns(6);
  // Paging the sales lines calls back with the page size it wants.
  lines->setFillRoutine([this](int size) { FillGoodsSales(size); });
  lines->setShowAllRequeries(true);

  menu_ = lists::AttachSalesLines(*lines, tabs_->linesToolBar(), *lineCommands_, commands_);
  // Changing the tab shows the detail again, so the page that has just become visible is filled.
  connect(tabs_, &lists::DetailTabs::pageChanged, this, &GoodsDetailPane::ShowGoodsDetail);
  // Whenever the links change, the ticket commands are set again. The call below sets them once at
  // construction.
  connect(&stockLinks(), &StockLinks::changed, this, &GoodsDetailPane::updateTicketCommands);
  updateTicketCommands();
}

lists::ListPane* GoodsDetailPane::sales() const { return tabs_->lines(); }

void GoodsDetailPane::updateTicketCommands() {
  // The ticket window is the till's: until it is there these commands are off.
  lineCommands_->setEnabled(QStringLiteral("添加销售单(F3)"), bool(stockLinks().newTicketForGoods()));
  lineCommands_->setEnabled(QStringLiteral("修改销售单(F4)"), bool(stockLinks().showTicket()));
}

void GoodsDetailPane::ShowGoodsDetail() {
  // The goods is read once here. The totals and the sales lines of the shown page then use this
  // copy, not the row that happens to be selected later.
  shownGoods_ = selected_();
  // The picker tag is empty when the list is not a picker.
  tabs_->showRecord({shownGoods_.id, GoodsKindFolder, QStringLiteral("SPSJ"), detailColumns_,
                     picker_ ? picker_->tag() : QString()},
                    [this] {
                      // The three sums over the XSSJ rows whose SPTM is the shown barcode,
                      // returned as text in the order the query names them.
                      const db::Recordset rs = app().DbConnection.query(
                          QStringLiteral("select sum(SL), sum(JE), sum(JF) from XSSJ where SPTM = ?"), {shownGoods_.barcode});
                      return QStringList{rs.text(0), rs.text(1), rs.text(2)};
                    },
                    [this] { RefreshGoodsSales(); });
}

void GoodsDetailPane::FillGoodsSales(int pageSize) {
  // The sales lines filtered on SPTM equal to the shown barcode, one page of pageSize rows.
  lists::FillSalesLines(*sales(), salesColumns_, QStringLiteral("SPTM"), shownGoods_.barcode, pageSize);
}

void GoodsDetailPane::RefreshGoodsSales() { FillGoodsSales(app().PageSize); }

void GoodsDetailPane::NewTicketForGoods() {
  // This uses the barcode selected now, not shownGoods_. It does nothing while the till has not
  // set the link.
  if (const auto& open = stockLinks().newTicketForGoods()) open(window_, selected_().barcode);
}

void GoodsDetailPane::OpenGoodsSaleTicket() {
  const auto& show = stockLinks().showTicket();
  if (!show) return;
  // This runs only when the selected line yields a ticket number.
  if (const auto number = lists::SelectedLineTicket(*sales())) show(window_, *number);
}

void GoodsDetailPane::DeleteGoodsSales() {
  // Only a picker checks the write right here. Without one, deletion goes straight on.
  if (picker_ && !picker_->allowWrite(window_)) return;
  // After the delete, the sales lines are read again at the application's page size.
  lists::DeleteSelectedRecords(*sales(), lists::SalesLinesDeleteSpec(), [this] { RefreshGoodsSales(); }, window_);
}

void GoodsDetailPane::ExportGoodsSales() {
  // The kept query is exported, not whatever rows the list shows.
  lists::ExportListToFile(sales()->list(), lists::ExportDialog{window_}, sales()->kept());
}

void GoodsDetailPane::PrintGoodsSales() { lists::OpenListPrintWindow(sales()->list(), QStringLiteral("销售记录")); }

}  // namespace sk::stock
