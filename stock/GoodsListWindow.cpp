/*
 * The goods list window. Its category tree chooses the SPSJ rows that pane_ lists, the detail pane
 * shows the selected row, and when opened as a picker, activating a row hands that row to the
 * requester. The constructor sets the pick request, builds the panes and commands, and loads the
 * list-type-3 columns. It then selects the last tree item with constructing_ set, so the selection
 * does not fill the list yet. A queued call fills the list only if nothing has been shown by then.
 * Tree fills, quick search and schemes all show their rows in the same pane. Every write command
 * first asks picker_.allowWrite.
 */
#include "stock/GoodsListWindow.h"

#include "frame/App.h"
#include "frame/LayoutPersistence.h"
#include "frame/SharedRoutines.h"
#include "lists/CategoryTree.h"
#include "lists/CategoryTreePane.h"
#include "lists/ColumnSort.h"
#include "lists/DetailTabs.h"
#include "lists/ExportList.h"
#include "lists/PrintSettingsWindow.h"
#include "lists/TreeItems.h"
#include "lists/ListPane.h"
#include "lists/ListWindowLayout.h"
#include "lists/CommonCommands.h"
#include "lists/PaneSearchOpener.h"
#include "lists/QuickSearch.h"
#include "lists/SalesLines.h"
#include "lists/SchemeListBox.h"
#include "lists/SidePane.h"
#include "stock/GoodsDetailPane.h"
#include "stock/GoodsEditWindow.h"
#include "stock/StockLinks.h"
#include "ui/AnchorLayout.h"
#include "ui/ReportList.h"
#include "ui/SplitterBar.h"
#include "ui/VirtualKeys.h"
#include "ui/WindowShortcuts.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace sk::stock {

namespace {

const QString kCaption = QStringLiteral("商品管理");
// The order used by every query this window shows.
const QString kOrder = QStringLiteral("SPSJ.ID");

// The form's client size (the panes' measures are the shared design's).
constexpr int kWidth = 920;
constexpr int kHeight = 560;

}  // namespace

// These are the three requester tags a pick request can carry, fixed for the window's lifetime.
const QStringList& GoodsListWindow::PickerTags() {
  static const QStringList tags = {QStringLiteral("销售单"), QStringLiteral("条码打印"), QStringLiteral("积分兑换")};
  return tags;
}

GoodsListWindow::GoodsListWindow(QWidget* parent, const lists::PickRequest& request)
    : ui::FormWidget(QSize(kWidth, kHeight), parent), picker_(PickerTags()) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("GoodsListWindow"));
  setWindowTitle(kCaption);
  picker_.setRequest(request);
  build();

  // columns_ serves both the tree query and the quick search.
  columns_ = pane_->loadColumns(3);
  FillGoodsCategoryTree();
  // The last category shows its goods, unless the opener chooses another item first (the
  // main menu chooses the root at once): the list is filled once, for what is chosen.
  constructing_ = true;
  // The last item of the tree: with 5 items, that is index 4.
  tree_->selectIndex(lists::treeItemCount(tree_->tree()) - 1);
  constructing_ = false;
  // The queued call runs after the opener's own calls in the same turn, such as selectCategory(0)
  // from the main menu. If one of those has already filled the pane, the shown SQL is not empty
  // and no second fill happens.
  QMetaObject::invokeMethod(
      this, [this] {
        if (pane_->shown().sql.isEmpty()) RefreshGoodsList();
      },
      Qt::QueuedConnection);
}

GoodsListWindow::~GoodsListWindow() = default;

void GoodsListWindow::build() {
  resize(kWidth, kHeight);

  tree_ = new lists::CategoryTreePane(
      this, {QStringLiteral("SPLB"), QStringLiteral("所有商品"), QStringLiteral("SPSJ"), QStringLiteral("LB")});
  // The tree's category writes are checked the same way as the list's.
  tree_->setRightsCheck([this](lists::CategoryTreePane::Write) { return picker_.allowWrite(this); });
  side_ = new lists::SidePane(this, tree_->tree(),
                              {QStringLiteral("ID"), QStringLiteral("MC"), QStringLiteral("ZJ"), QStringLiteral("BZ")});

  pane_ = new lists::ListPane(this);
  pane_->setFillRoutine([this](int size) { FillGoodsList(size); });

  split1_ = new ui::SplitterBar(Qt::Vertical, this);
  split1_->setObjectName(QStringLiteral("分隔条1"));
  split2_ = new ui::SplitterBar(Qt::Horizontal, this);
  split2_->setObjectName(QStringLiteral("分隔条2"));

  // With no selected row, the detail gets the ID 0 and an empty barcode.
  detail_ = new GoodsDetailPane(
      this,
      [this] {
        const int row = pane_->currentRow();
        return GoodsDetailPane::Goods{row >= 0 ? pane_->list()->itemData(row) : 0, row >= 0 ? barcodeOf(row) : QString()};
      },
      &picker_);

  records_.setSpec({.list = pane_, .noun = QStringLiteral("商品"), .table = QStringLiteral("SPSJ"),
                    .folderKind = QStringLiteral("商品"), .allowed = [this] { return picker_.allowWrite(this); },
                    // A result of several pages shows its page again (not every row), so the row
                    // selected afterwards is the one at the same place on that page.
                    .refill = [this] { RefreshGoodsList(); }, .reread = [this] { rereadPage(); },
                    .showSaved = [this] { ShowGoodsDetail(); }});
  // A new editor preselects the tree's selected category.
  records_.setEditor<GoodsEditWindow>(this, [this](GoodsEditWindow* e) {
    lists::SelectItemText(e->categoryBox(), tree_->selectedText());
  });
  buildCommands();
  layOutDesign();

  // While the constructor is selecting the last category, the selection does not fill the list.
  connect(tree_, &lists::CategoryTreePane::selectionChanged, this, [this] {
    if (constructing_) return;
    // The pane's current query is closed before the list is filled again from the tree.
    pane_->closeQuery();
    RefreshGoodsList();
  });
  connect(detail_, &GoodsDetailPane::closeRequested, this, &GoodsListWindow::CloseGoodsWindow);
  connect(side_->quickSearch(), &lists::QuickSearchBar::searchRequested, this, &GoodsListWindow::RunGoodsQuickSearch);
  // The saved schemes; adding, changing and deleting them are writes, checked first.
  opener_ = std::make_unique<lists::PaneSearchOpener>(pane_, this, 3, QStringLiteral("SPSJ"), side_->schemeList());
  schemes_ = lists::SchemeListBox::OnSidePane(opener_.get(), side_, this, [this] { return picker_.allowWrite(this); });
  connect(pane_, &lists::ListPane::selectedRowChanged, this, &GoodsListWindow::ShowGoodsDetail);
  // Activating a row either picks it or opens the editor; see PickGoods.
  connect(pane_, &lists::ListPane::rowActivated, this, &GoodsListWindow::PickGoods);
  connect(split1_, &ui::SplitterBar::moved, this,
          [this](int from, int to) { layout::MoveFourPaneSplitter(this, from, to, kCaption); });
  connect(split2_, &ui::SplitterBar::moved, this,
          [this](int from, int to) { layout::MoveFourPaneDetailSplitter(this, from, to, kCaption); });
  connect(&stockLinks(), &StockLinks::changed, this, &GoodsListWindow::updateLabelCommands);
  updateLabelCommands();
}

void GoodsListWindow::buildCommands() {
  QList<lists::RecordCommand> table = lists::RecordRows(QStringLiteral("商品"), [this] { AddGoods(); },
                                                        [this] { ModifyGoods(); }, [this] { DeleteGoods(); });
  // F5 refills at the application's page size. The button passes 0, which shows every row on one
  // page.
  table += {lists::RefreshCommand([this] { RefreshGoodsList(); }).withoutButton().separatedAbove(),
            // The button shows every row of the result on one page.
            {.button = {5, QStringLiteral("刷新(F5)")}, .run = [this] { FillGoodsList(0); }},
            lists::ExportCommand([this] { ExportGoodsList(); }),
            lists::PrintCommand([this] { PrintGoodsList(); }),
            {.caption = QStringLiteral("打印条码(F8)"), .key = ui::vk::F8,
             .button = {8, QStringLiteral("条码(F8)"), QStringLiteral("打印条码")},
             .run = [this] { PrintGoodsLabels(); }},
            lists::ExitCommand(10, [this] { CloseGoodsWindow(); }).separatedAbove()};
  // The tree's keys and the detail's sales-line commands are joined to the table, so the window's
  // keys run them too.
  table << lists::CategoryTreeKeys(tree_) << lists::SalesLineTable(detail_->lineCommands());
  commands_ = lists::RecordCommands::ForWindow(this, table, {.list = pane_, .tree = tree_, .detail = detail_->sales()});
}

void GoodsListWindow::AddGoods() { records_.add(); }
void GoodsListWindow::ModifyGoods() { records_.modify(); }
void GoodsListWindow::DeleteGoods() { records_.remove(this); }

void GoodsListWindow::GoodsListShortcut(const QString& name, int state) { commands_->runKey(name, state); }
QString GoodsListWindow::GoodsListFocus() const { return commands_->focusName(); }
QMenu* GoodsListWindow::dataMenu() const { return commands_->menu(); }

void GoodsListWindow::layOutDesign() {
  // The pager stands at the right end of the toolbar's row.
  lists::LayOutSidePaneWindow({commands_->toolBar(), side_->tabs(), split1_, pane_->list(), {pane_->pagerPanel()},
                               split2_, detail_->tabs()->tabs()},
                              {QSize(kWidth, kHeight)});
}

void GoodsListWindow::showEvent(QShowEvent* event) {
  ui::FormWidget::showEvent(event);
  // The layout is restored only the first time the window is shown. Later shows leave the
  // splitters where the user put them.
  if (laidOut_) return;
  laidOut_ = true;
  // The remembered splitters, laid out once the window stands in its frame (the sizes they
  // compute with include it), as the open command lays them out again.
  restoreLayout(20);
}

// correction is passed on to the shared layout routine. Both this window and the open command pass
// 20.
void GoodsListWindow::restoreLayout(int correction) {
  layout::RestoreGoodsListLayout(this, correction);
  // The side pane is fitted to the detail tabs after the splitters move.
  lists::FitSidePaneToDetail(side_->tabs(), split1_, detail_->tabs()->tabs());
}

// The columns of the three lists are sized again on every resize.
void GoodsListWindow::resizeEvent(QResizeEvent* event) {
  ui::FormWidget::resizeEvent(event);
  lists::AutoSizeColumns(detail_->tabs()->fields());
  lists::AutoSizeColumns(pane_->list());
  lists::AutoSizeColumns(detail_->sales()->list());
}

void GoodsListWindow::updateLabelCommands() {
  // Label printing is the label window's; until it is there F8 and its buttons are off.
  commands_->setEnabled(QStringLiteral("打印条码(F8)"), bool(stockLinks().printLabels()));
}

// The text of the given row in the pane's 条码 column.
QString GoodsListWindow::barcodeOf(int row) const {
  return pane_->list()->text(row, pane_->columnOf(QStringLiteral("条码"), 1));
}

// args is filled in place with the values the returned SQL needs.
QString GoodsListWindow::treeQuery(QVariantList& args) const { return tree_->memberQuery(columns_, args); }

// A pageSize of 0 shows every row on one page.
void GoodsListWindow::FillGoodsList(int pageSize) {
  QVariantList args;
  const QString sql = treeQuery(args);
  pane_->fillQuery(sql, args, kOrder, pageSize);
}

void GoodsListWindow::RefreshGoodsList() { FillGoodsList(app().PageSize); }

// The quick search runs over all of SPSJ, whatever the tree selects. With no condition, it lists
// every row.
void GoodsListWindow::RunGoodsQuickSearch() {
  QVariantList args;
  const QString condition = side_->quickSearch()->condition(args);
  QString sql = "select " + columns_ + " from SPSJ";
  if (!condition.isEmpty()) sql += " where " + condition;
  // showQuery leaves the kept list query as it was, which export and rereadPage depend on.
  pane_->showQuery(sql, args, kOrder);
}

void GoodsListWindow::selectCategory(int index) { tree_->selectIndex(index); }

void GoodsListWindow::rereadPage() {
  // The same rows read afresh on the same page.
  QVariantList args;
  const QString sql = treeQuery(args);
  // The tree query is kept again before requery, so the requery reads the tree's rows and not a
  // scheme's.
  pane_->keep(sql, args, kOrder);
  pane_->requery(app().PageSize);
}

void GoodsListWindow::ExportGoodsList() {
  // The list query kept: a scheme's rows shown meanwhile are not what is exported.
  lists::ExportListToFile(pane_->list(), lists::ExportDialog{this}, pane_->kept());
}

void GoodsListWindow::PrintGoodsList() {
  lists::OpenListPrintWindow(pane_->list(), QStringLiteral("商品列表"), tree_->selectedText());
}

// Labels are printed for the selected rows, in selection order. Nothing happens while the label
// window has not set the link.
void GoodsListWindow::PrintGoodsLabels() {
  const auto& print = stockLinks().printLabels();
  if (!print) return;
  QStringList barcodes;
  for (int row : pane_->selectedRows()) barcodes << barcodeOf(row);
  print(barcodes);
}

void GoodsListWindow::CloseGoodsWindow() { ui::CloseWindow(this); }

// A negative row is ignored. As a picker, the window closes only when delivering the ID and
// barcode succeeds. Otherwise, activating a row opens the editor on it.
void GoodsListWindow::PickGoods(int row) {
  if (row < 0) return;
  if (picker_.picks()) {
    if (picker_.deliver(pane_->list()->itemData(row), barcodeOf(row))) ui::CloseWindow(this);
    return;
  }
  ModifyGoods();
}

// The category commands are handed on to the tree pane, which checks write rights through the
// picker.
void GoodsListWindow::FillGoodsCategoryTree() { tree_->fill(); }
void GoodsListWindow::AddGoodsCategory() { tree_->addCategory(); }
void GoodsListWindow::RenameGoodsCategory() { tree_->renameCategory(); }
void GoodsListWindow::DeleteGoodsCategory() { tree_->deleteCategory(); }

// The detail reads the selected row itself through the callback given at construction.
void GoodsListWindow::ShowGoodsDetail() { detail_->ShowGoodsDetail(); }

}  // namespace sk::stock
