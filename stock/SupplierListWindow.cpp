#include "stock/SupplierListWindow.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "frame/LayoutPersistence.h"
#include "frame/RecordFolder.h"
#include "frame/SharedRoutines.h"
#include "lists/CategoryTree.h"
#include "lists/CategoryTreePane.h"
#include "lists/ColumnSort.h"
#include "lists/CommonCommands.h"
#include "lists/ExportList.h"
#include "lists/ListPane.h"
#include "lists/ListWindowLayout.h"
#include "lists/PrintSettingsWindow.h"
#include "stock/SupplierPick.h"
#include "ui/AnchorLayout.h"
#include "ui/ReportList.h"
#include "ui/SplitterBar.h"
#include "ui/WindowShortcuts.h"

#include <QComboBox>
#include <QFrame>
#include <QMenu>
#include <QShowEvent>
#include <QToolBar>
#include <QTreeWidget>

namespace sk::stock {

namespace {

const QString kCaption = QStringLiteral("供应商管理");
const QString kOrder = QStringLiteral("GYSSJ.ID");
// The mark a picker list carries: only its rights check reads it (the pick itself asks
// whether a stock document is being edited, however the list was opened).
const QString kPickerMark = QStringLiteral("库存操作");

// The form's client size and where the panes start.
constexpr int kWidth = 792;
constexpr int kHeight = 486;
constexpr int kTop = 46;  // under the toolbar, unless its captions need more
constexpr int kSplitter = 140;

}  // namespace

SupplierListWindow::SupplierListWindow(QWidget* parent, bool asPicker)
    : ui::FormWidget(QSize(kWidth, kHeight), parent), picker_(QStringList{}) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("SupplierListWindow"));
  setWindowTitle(kCaption);
  setWindowIcon(CommandIcon(QStringLiteral("厂商管理")));
  if (asPicker) picker_.setRequest({kPickerMark, nullptr, nullptr});
  build();

  columns_ = pane_->loadColumns(10);
  FillSupplierCategoryTree();
}

SupplierListWindow::~SupplierListWindow() = default;

void SupplierListWindow::build() {
  lists::CategoryTreeSpec spec{QStringLiteral("GYSLB"), QStringLiteral("所有供应商"), QStringLiteral("GYSSJ"),
                               QStringLiteral("BM")};
  spec.menuCaptions = {QStringLiteral("添加类别(F10)"), QStringLiteral("修改类别(F11)"),
                       QStringLiteral("删除类别(F12)"), QStringLiteral("刷新类别(F5)")};
  // F5 is the function key's: in the tree it refreshes the categories, elsewhere the list.
  spec.menuShortcuts = {QKeySequence(Qt::Key_F10), QKeySequence(Qt::Key_F11), QKeySequence(Qt::Key_F12)};
  tree_ = new lists::CategoryTreePane(this, spec);
  tree_->setRightsCheck([this](lists::CategoryTreePane::Write) { return picker_.allowWrite(this); });

  pane_ = new lists::ListPane(this);
  pane_->setFillRoutine([this](int size) { FillSupplierList(size); });
  pane_->setShowAllRequeries(true);
  lists::ShowGenderPictures(*pane_);

  splitter_ = new ui::SplitterBar(Qt::Vertical, this);
  splitter_->setObjectName(QStringLiteral("分隔条1"));

  records_.setSpec({.list = pane_, .noun = QStringLiteral("供应商"), .table = QStringLiteral("GYSSJ"),
                    .folderKind = SupplierKindFolder, .allowed = [this] { return picker_.allowWrite(this); },
                    // After a save the first page read afresh, the saved supplier selected there.
                    .refill = [this] { RequerySupplierList(); }, .reread = [this] { RequerySupplierList(); }});
  // A new supplier starts in the selected category; the root (or a name the box lacks) leaves the first.
  records_.setEditor<SupplierEditWindow>(this, [this](SupplierEditWindow* e) {
    lists::SelectItemText(e->categoryBox(), tree_->selectedText());
  });
  buildCommands();

  // The form's places; the remembered splitter is laid out once the window stands in its frame.
  lists::LayOutTreeAndList(commands_->toolBar(), tree_->tree(), splitter_, pane_, QSize(kWidth, kHeight),
                           qMax(kTop, commands_->toolBar()->sizeHint().height() + 2), kSplitter);

  connect(tree_, &lists::CategoryTreePane::selectionChanged, this, [this] {
    // The tree's fill announces nothing; a category chosen shows its first page.
    RequerySupplierList();
  });
  connect(pane_, &lists::ListPane::rowActivated, this, &SupplierListWindow::PickSupplier);
  connect(splitter_, &ui::SplitterBar::moved, this,
          [this](int from, int to) { layout::MoveTreeAndListSplitter(this, from, to, kCaption); });
}

void SupplierListWindow::buildCommands() {
  QList<lists::RecordCommand> table = lists::RecordRows(QStringLiteral("供应商"), [this] { AddSupplier(); },
                                                        [this] { ModifySupplier(); }, [this] { DeleteSuppliers(); });
  table += {lists::RefreshCommand([this] { RequerySupplierList(); }).separatedAbove(),
            lists::ExportCommand([this] { ExportSupplierList(); }).separatedAbove(),
            lists::PrintCommand([this] { PrintSupplierList(); }),
            lists::ExitCommand(9, [this] { CloseSupplierWindow(); }).separatedAbove()};
  commands_ = lists::RecordCommands::ForWindow(this, table << lists::CategoryTreeKeys(tree_),
                                               {.list = pane_, .tree = tree_, .captionsUnder = true});
}

void SupplierListWindow::AddSupplier() { records_.add(); }
void SupplierListWindow::ModifySupplier() { records_.modify(); }
void SupplierListWindow::DeleteSuppliers() { records_.remove(this); }

void SupplierListWindow::SupplierListShortcut(const QString& name, int state) { commands_->runKey(name, state); }
QString SupplierListWindow::SupplierListFocus() const { return commands_->focusName(); }
QMenu* SupplierListWindow::dataMenu() const { return commands_->menu(); }

void SupplierListWindow::showEvent(QShowEvent* event) {
  ui::FormWidget::showEvent(event);
  if (laidOut_) return;
  laidOut_ = true;
  restoreLayout();
}

void SupplierListWindow::restoreLayout() { layout::RestoreSupplierListLayout(this); }

void SupplierListWindow::resizeEvent(QResizeEvent* event) {
  ui::FormWidget::resizeEvent(event);
  lists::AutoSizeColumns(pane_->list());
}

QString SupplierListWindow::listQuery(QVariantList& args) const { return tree_->memberQuery(columns_, args); }

void SupplierListWindow::FillSupplierList(int pageSize) {
  QVariantList args;
  const QString sql = listQuery(args);
  // A closed query runs anew for the selected category; an open one shows the page asked for.
  pane_->fillQuery(sql, args, kOrder, pageSize);
}

void SupplierListWindow::RequerySupplierList() {
  pane_->closeQuery();
  FillSupplierList(app().PageSize);
}

void SupplierListWindow::selectCategory(int index) { tree_->selectIndex(index); }

void SupplierListWindow::ExportSupplierList() {
  lists::ExportListToFile(pane_->list(), lists::ExportDialog{this}, pane_->kept(), QStringLiteral("供应商名单"));
}

void SupplierListWindow::PrintSupplierList() {
  lists::OpenListPrintWindow(pane_->list(), QStringLiteral("供应商名单"), tree_->selectedText());
}

void SupplierListWindow::PickSupplier(int row) {
  if (row < 0) return;
  // The name is the second column, as the list types keep it.
  if (DeliverSupplier(pane_->list()->itemData(row), pane_->list()->text(row, 1))) {
    ui::CloseWindow(this);
    return;
  }
  ModifySupplier();
}

void SupplierListWindow::CloseSupplierWindow() { ui::CloseWindow(this); }

void SupplierListWindow::FillSupplierCategoryTree() { tree_->fill(); }
void SupplierListWindow::AddSupplierCategory() { tree_->addCategory(); }
void SupplierListWindow::RenameSupplierCategory() { tree_->renameCategory(); }
void SupplierListWindow::DeleteSupplierCategory() { tree_->deleteCategory(); }

}  // namespace sk::stock
