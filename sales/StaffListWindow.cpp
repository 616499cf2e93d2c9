#include "sales/StaffListWindow.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "frame/LayoutPersistence.h"
#include "frame/Rights.h"
#include "frame/SharedRoutines.h"
#include "lists/CategoryTreePane.h"
#include "lists/ColumnSort.h"
#include "lists/ExportList.h"
#include "lists/ListPane.h"
#include "lists/ListToolBar.h"
#include "lists/ListWindowLayout.h"
#include "lists/PrintSettingsWindow.h"
#include "lists/RecordDelete.h"
#include "lists/TreeItems.h"
#include "sales/RememberedSalesperson.h"
#include "sales/SalesTicketWindow.h"
#include "sales/StaffRights.h"
#include "ui/AnchorLayout.h"
#include "ui/ReportList.h"
#include "ui/SplitterBar.h"
#include "ui/VirtualKeys.h"
#include "ui/WindowShortcuts.h"


#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QShowEvent>
#include <QToolBar>
#include <QTreeWidget>

namespace sk::sales {

namespace {

constexpr int kClientWidth = 792;
constexpr int kClientHeight = 486;
constexpr int kSplitter = 140;
constexpr int kTop = 46;  // under the toolbar

const QString kCategoryFocus = QStringLiteral("类别");
const QString kOrder = QStringLiteral("TSSJ.ID");

using Write = lists::CategoryTreePane::Write;

}  // namespace

StaffListWindow::StaffListWindow(QWidget* parent) : ui::FormWidget(QSize(kClientWidth, kClientHeight), parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("StaffListWindow"));
  setWindowTitle(StaffListCaption);
  setWindowIcon(CommandIcon(StaffListCaption));
  build();
  columns_ = pane_->loadColumns(1);
  FillStaffDepartmentTree();
  // The opener may choose a department; a window opened without one (the ticket's picker)
  // shows every staff member.
  QMetaObject::invokeMethod(
      this, [this] {
        if (tree_->selectedIndex() < 0) selectDepartment(0);
      },
      Qt::QueuedConnection);

  ui::BindWindowShortcuts(this, {ui::vk::F3, ui::vk::F4, ui::vk::F5, ui::vk::F6, ui::vk::F7, ui::vk::F12},
                          [this](const QString& name, int state) { StaffListShortcut(name, state); });
  ui::CloseOnEscape(this);
}

StaffListWindow::~StaffListWindow() { delete editor_.data(); }

void StaffListWindow::build() {
  toolBar_ = lists::MakeListToolBar(this, QStringLiteral("工具条1"),
                                    lists::RecordListButtons(
                                        {{8, QStringLiteral("销售(F12)")}, {10, QStringLiteral("退出(Esc)")}}),
                                    [this](int index) { toolButton(index); });
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolBar_->setIconSize(QSize(20, 20));

  tree_ = new lists::CategoryTreePane(
      this, {QStringLiteral("TSLB"), QStringLiteral("所有同事"), QStringLiteral("TSSJ"), QStringLiteral("BM")});
  tree_->setRightsCheck([this](Write w) { return allowDepartmentWrite(int(w)); });

  pane_ = new lists::ListPane(this);
  pane_->setFillRoutine([this](int size) { FillStaffList(size); });
  pane_->setShowAllRequeries(true);
  lists::ShowGenderPictures(*pane_);

  splitter_ = new ui::SplitterBar(Qt::Vertical, this);
  splitter_->setObjectName(QStringLiteral("分隔条1"));

  dataMenu_ = new QMenu(QStringLiteral("【数据操作】"), this);
  dataMenu_->setObjectName(QStringLiteral("【数据操作】"));
  auto item = [this](const QString& caption, void (StaffListWindow::*f)()) {
    QAction* a = dataMenu_->addAction(caption, this, f);
    a->setObjectName(caption);
    return a;
  };
  item(QStringLiteral("添加同事(F3)"), &StaffListWindow::AddStaffMember);
  item(QStringLiteral("修改同事(F4)"), &StaffListWindow::ModifyStaffMember);
  item(QStringLiteral("删除同事(Del)"), &StaffListWindow::DeleteStaffMembers);
  dataMenu_->addSeparator();
  item(QStringLiteral("刷新(F5)"), &StaffListWindow::RequeryStaffList);
  item(QStringLiteral("销售(F12)"), &StaffListWindow::OpenTicketForStaffMember);
  dataMenu_->addSeparator();
  item(QStringLiteral("导出(F6)"), &StaffListWindow::ExportStaffList);
  item(QStringLiteral("打印(F7)"), &StaffListWindow::PrintStaffList);
  dataMenu_->addSeparator();
  item(QStringLiteral("退出(Esc)"), &StaffListWindow::CloseStaffWindow);

  // The form's places; the remembered splitter is laid out once the window stands in its frame.
  lists::LayOutTreeAndList(toolBar_, tree_->tree(), splitter_, pane_, QSize(kClientWidth, kClientHeight),
                           qMax(kTop, toolBar_->sizeHint().height() + 2), kSplitter);

  connect(tree_, &lists::CategoryTreePane::selectionChanged, this, [this] {
    pane_->closeQuery();
    RequeryStaffList();
  });
  connect(tree_, &lists::CategoryTreePane::focusEntered, this, [this] { focus_ = kCategoryFocus; });
  connect(tree_, &lists::CategoryTreePane::focusLeft, this, [this] { focus_.clear(); });
  connect(pane_, &lists::ListPane::rowActivated, this, &StaffListWindow::PickStaffMember);
  connect(pane_, &lists::ListPane::deletePressed, this, &StaffListWindow::DeleteStaffMembers);
  connect(pane_, &lists::ListPane::contextMenuRequested, this, [this](const QPoint& at) { dataMenu_->popup(at); });
  connect(splitter_, &ui::SplitterBar::moved, this, &StaffListWindow::moveSplitter);
}

void StaffListWindow::moveSplitter(int oldPosition, int newPosition) {
  layout::MoveTreeAndListSplitter(this, oldPosition, newPosition, StaffListCaption);
}

void StaffListWindow::showEvent(QShowEvent* event) {
  ui::FormWidget::showEvent(event);
  if (laidOut_) return;
  laidOut_ = true;
  layout::RestoreStaffListLayout(this);
}

void StaffListWindow::resizeEvent(QResizeEvent* event) {
  ui::FormWidget::resizeEvent(event);
  lists::AutoSizeColumns(pane_->list());
}

bool StaffListWindow::allowDepartmentWrite(int write) {
  // Reordering is open to everyone; the rest changes who has which rights.
  if (Write(write) == Write::Move) return true;
  if (!RequireAdministrator(this)) return false;
  // Renaming 管理员 would leave the shop without an administrator.
  if (Write(write) == Write::Rename && tree_->selectedIndex() > 0 && tree_->selectedText() == AdministratorRole &&
      CountAdministrators() > 0) {
    ShowStaffRefusal(this, AdministratorDepartmentRenameText);
    return false;
  }
  return true;
}

QString StaffListWindow::nameOf(int row) const { return pane_->list()->text(row, 1); }

void StaffListWindow::FillStaffList(int pageSize) {
  QVariantList args;
  const QString sql = tree_->memberQuery(columns_, args);
  pane_->fillQuery(sql, args, kOrder, pageSize);
}

void StaffListWindow::RequeryStaffList() {
  pane_->closeQuery();
  FillStaffList(app().PageSize);
}

void StaffListWindow::selectDepartment(int index) { tree_->selectIndex(index); }

void StaffListWindow::openEditor(const QString& mode, qint64 id) {
  // One editor at a time; an open one keeps what is typed in it and comes to the front.
  if (editor_) {
    editor_->raise();
    editor_->activateWindow();
    return;
  }
  auto* editor = new StaffEditWindow(this, mode, id);
  editor_ = editor;
  connect(editor, &StaffEditWindow::closedAfterSave, this, &StaffListWindow::afterEdit);
  if (mode == QStringLiteral("添加")) editor->selectDepartment(tree_->selectedText());
  editor->show();
  editor->activateWindow();
}

void StaffListWindow::afterEdit(qint64 id) {
  RequeryStaffList();
  pane_->selectId(id);
}

void StaffListWindow::AddStaffMember() {
  if (RefuseSalesClerk(this)) return;
  openEditor(QStringLiteral("添加"), 0);
}

void StaffListWindow::ModifyStaffMember() {
  if (RefuseSalesClerk(this)) return;
  if (pane_->currentRow() < 0) {
    ShowBalloonTip(pane_->list(),
                   QStringLiteral("您还没选中您要修改的同事数据！请先选中再按修改按钮！（你可以直接按F4键操作）"));
    return;
  }
  openEditor(QStringLiteral("修改"), pane_->currentId());
}

void StaffListWindow::DeleteStaffMembers() {
  if (RefuseSalesClerk(this)) return;
  const lists::DeleteSpec spec{
      QStringLiteral("TSSJ"), QStringLiteral("是否真的要删除您所选中的同事数据，删除后将永远不可恢复！"),
      QStringLiteral("您还没选中您要删除的同事数据！请先选中再按删除键！（你可以直接按Del键操作）"), StaffKindFolder};
  // The shop keeps one administrator at least: asked after the question, before the delete.
  const bool deleted = lists::DeleteSelectedRecords(
      *pane_, spec, [this] { FillStaffList(app().PageSize); }, this,
      [this](const QList<qint64>& ids) {
        if (CountAdministrators() == 0 || CountAdministrators(ids) > 0) return true;
        ShowStaffRefusal(this, LastAdministratorDeleteText);
        return false;
      });
  // No ticket is booked to a salesperson who is gone.
  if (deleted) ForgetDeletedSalespersons();
}

void StaffListWindow::ExportStaffList() {
  lists::ExportListToFile(pane_->list(), lists::ExportDialog{this}, pane_->kept(), QStringLiteral("同事名单"));
}

void StaffListWindow::PrintStaffList() {
  lists::OpenListPrintWindow(pane_->list(), QStringLiteral("同事名单"), tree_->selectedText());
}

void StaffListWindow::PickStaffMember(int row) {
  if (row < 0) return;
  // While a ticket window is loaded, a row is always its salesperson.
  if (SalesTicketWindow* ticket = LoadedSalesTicketWindow()) {
    ticket->takeSalesperson(pane_->list()->itemData(row), nameOf(row));
    CloseStaffWindow();
    return;
  }
  ModifyStaffMember();
}

void StaffListWindow::OpenTicketForStaffMember() {
  SalesTicketWindow* ticket = OpenSalesTicketWindow(this);
  const int row = pane_->currentRow();
  if (ticket && row >= 0) ticket->setSalespersonText(nameOf(row));
}

void StaffListWindow::CloseStaffWindow() { ui::CloseWindow(this); }

void StaffListWindow::FillStaffDepartmentTree() { tree_->fill(); }
void StaffListWindow::AddStaffDepartment() { tree_->addCategory(); }
void StaffListWindow::RenameStaffDepartment() { tree_->renameCategory(); }
void StaffListWindow::DeleteStaffDepartment() { tree_->deleteCategory(); }

void StaffListWindow::StaffListShortcut(const QString& name, int state) {
  if (state != 1) return;
  const bool category = focus_ == kCategoryFocus;
  if (name == QStringLiteral("F3")) category ? AddStaffDepartment() : AddStaffMember();
  else if (name == QStringLiteral("F4")) category ? RenameStaffDepartment() : ModifyStaffMember();
  else if (name == QStringLiteral("F5")) category ? FillStaffDepartmentTree() : RequeryStaffList();
  else if (name == QStringLiteral("F6")) ExportStaffList();
  else if (name == QStringLiteral("F7")) PrintStaffList();
  else if (name == QStringLiteral("F12")) OpenTicketForStaffMember();
}

void StaffListWindow::toolButton(int index) {
  switch (index) {
    case 1: AddStaffMember(); break;
    case 2: ModifyStaffMember(); break;
    case 3: DeleteStaffMembers(); break;
    case 5: RequeryStaffList(); break;
    case 6: ExportStaffList(); break;
    case 7: PrintStaffList(); break;
    case 8: OpenTicketForStaffMember(); break;
    case 10: CloseStaffWindow(); break;
    default: break;
  }
}

}  // namespace sk::sales
