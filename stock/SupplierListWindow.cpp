#include "stock/SupplierListWindow.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "frame/LayoutPersistence.h"
#include "frame/RecordFolder.h"
#include "frame/SharedRoutines.h"
#include "lists/CategoryTreePane.h"
#include "lists/ColumnSort.h"
#include "lists/ExportList.h"
#include "lists/ListPane.h"
#include "lists/ListToolBar.h"
#include "lists/ListWindowLayout.h"
#include "lists/PrintSettingsWindow.h"
#include "lists/RecordDelete.h"
#include "stock/SupplierPick.h"
#include "ui/AnchorLayout.h"
#include "ui/ReportList.h"
#include "ui/SplitterBar.h"
#include "ui/VirtualKeys.h"
#include "ui/WindowShortcuts.h"

#include <QAction>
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
const QString kCategoryFocus = QStringLiteral("类别");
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

  ui::BindWindowShortcuts(this, {ui::vk::F3, ui::vk::F4, ui::vk::F5, ui::vk::F6, ui::vk::F7},
                          [this](const QString& name, int state) { SupplierListShortcut(name, state); });
  ui::CloseOnEscape(this);
}

SupplierListWindow::~SupplierListWindow() = default;

void SupplierListWindow::build() {
  toolBar_ = lists::MakeListToolBar(this, QStringLiteral("工具条1"),
                                    lists::RecordListButtons({{9, QStringLiteral("退出(Esc)")}}),
                                    [this](int index) { toolButton(index); });
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolBar_->setIconSize(QSize(20, 20));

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

  dataMenu_ = new QMenu(QStringLiteral("【数据操作】"), this);
  dataMenu_->setObjectName(QStringLiteral("【数据操作】"));
  auto item = [this](const QString& caption, void (SupplierListWindow::*f)()) {
    dataMenu_->addAction(caption, this, f)->setObjectName(caption);
  };
  item(QStringLiteral("添加供应商(F3)"), &SupplierListWindow::AddSupplier);
  item(QStringLiteral("修改供应商(F4)"), &SupplierListWindow::ModifySupplier);
  item(QStringLiteral("删除供应商(Del)"), &SupplierListWindow::DeleteSuppliers);
  dataMenu_->addSeparator();
  item(QStringLiteral("刷新(F5)"), &SupplierListWindow::RequerySupplierList);
  dataMenu_->addSeparator();
  item(QStringLiteral("导出(F6)"), &SupplierListWindow::ExportSupplierList);
  item(QStringLiteral("打印(F7)"), &SupplierListWindow::PrintSupplierList);
  dataMenu_->addSeparator();
  item(QStringLiteral("退出(Esc)"), &SupplierListWindow::CloseSupplierWindow);

  // The form's places; the remembered splitter is laid out once the window stands in its frame.
  lists::LayOutTreeAndList(toolBar_, tree_->tree(), splitter_, pane_, QSize(kWidth, kHeight),
                           qMax(kTop, toolBar_->sizeHint().height() + 2), kSplitter);

  connect(tree_, &lists::CategoryTreePane::selectionChanged, this, [this] {
    // The tree's fill announces nothing; a category chosen shows its first page.
    RequerySupplierList();
  });
  connect(tree_, &lists::CategoryTreePane::focusEntered, this, [this] { focus_ = kCategoryFocus; });
  connect(tree_, &lists::CategoryTreePane::focusLeft, this, [this] { focus_.clear(); });
  connect(pane_, &lists::ListPane::rowActivated, this, &SupplierListWindow::PickSupplier);
  connect(pane_, &lists::ListPane::deletePressed, this, &SupplierListWindow::DeleteSuppliers);
  connect(pane_, &lists::ListPane::contextMenuRequested, this, [this](const QPoint& at) { dataMenu_->popup(at); });
  connect(splitter_, &ui::SplitterBar::moved, this,
          [this](int from, int to) { layout::MoveTreeAndListSplitter(this, from, to, kCaption); });
}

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

void SupplierListWindow::openEditor(const QString& mode, qint64 id) {
  // One editor at a time; an open one keeps what is typed in it and comes to the front.
  if (editor_) {
    editor_->raise();
    editor_->activateWindow();
    return;
  }
  auto* editor = new SupplierEditWindow(this, mode, id);
  editor_ = editor;
  connect(editor, &SupplierEditWindow::closedAfterSave, this, &SupplierListWindow::afterEdit);
  if (mode == QStringLiteral("添加")) {
    // The selected category; the root (or a name the box lacks) leaves the first one.
    QComboBox* box = editor->categoryBox();
    const int i = box->findText(tree_->selectedText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) box->setCurrentIndex(i);
  }
  editor->show();
  editor->activateWindow();
}

void SupplierListWindow::afterEdit(qint64 id) {
  // The first page read afresh, and the saved supplier selected when it is there.
  RequerySupplierList();
  pane_->selectId(id);
}

void SupplierListWindow::AddSupplier() {
  if (!picker_.allowWrite(this)) return;
  openEditor(QStringLiteral("添加"), 0);
}

void SupplierListWindow::ModifySupplier() {
  if (!picker_.allowWrite(this)) return;
  if (pane_->currentRow() < 0) {
    ShowBalloonTip(pane_->list(),
                   QStringLiteral("您还没选中您要修改的供应商数据！请先选中再按修改按钮！（你可以直接按F4键操作）"));
    return;
  }
  openEditor(QStringLiteral("修改"), pane_->currentId());
}

void SupplierListWindow::DeleteSuppliers() {
  if (!picker_.allowWrite(this)) return;
  lists::DeleteSelectedRecords(
      *pane_,
      {QStringLiteral("GYSSJ"), QStringLiteral("是否真的要删除您所选中的供应商数据，删除后将永远不可恢复！"),
       QStringLiteral("您还没选中您要删除的供应商数据！请先选中再按删除键！（你可以直接按Del键操作）"),
       SupplierKindFolder},
      [this] { RequerySupplierList(); }, this);
}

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

void SupplierListWindow::SupplierListShortcut(const QString& name, int state) {
  if (state != 1) return;
  const bool category = focus_ == kCategoryFocus;
  if (name == QStringLiteral("F3")) {
    if (category) AddSupplierCategory();
    else AddSupplier();
  } else if (name == QStringLiteral("F4")) {
    if (category) RenameSupplierCategory();
    else ModifySupplier();
  } else if (name == QStringLiteral("F5")) {
    if (category) FillSupplierCategoryTree();
    else RequerySupplierList();
  } else if (name == QStringLiteral("F6")) {
    ExportSupplierList();
  } else if (name == QStringLiteral("F7")) {
    PrintSupplierList();
  }
}

void SupplierListWindow::toolButton(int index) {
  switch (index) {
    case 1: AddSupplier(); break;
    case 2: ModifySupplier(); break;
    case 3: DeleteSuppliers(); break;
    case 5: RequerySupplierList(); break;
    case 6: ExportSupplierList(); break;
    case 7: PrintSupplierList(); break;
    case 9: CloseSupplierWindow(); break;
    default: break;
  }
}

}  // namespace sk::stock
