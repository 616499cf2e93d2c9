/*
 * Builds the staff list window: a department tree over TSLB beside a paged list of TSSJ, a
 * RecordKeeper that runs add, modify and delete through StaffEditWindow, and one command table
 * that feeds the toolbar, menu and keys. Choosing a tree item requeries the list with the tree's
 * member query, ordered by TSSJ.ID. Department writes pass allowDepartmentWrite first, and staff
 * writes pass the keeper's allowed and veto checks. Activating a row either hands that staff
 * member to a loaded sales ticket window and closes this one, or opens the editor.
 */
#include "sales/StaffListWindow.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "frame/LayoutPersistence.h"
#include "frame/Rights.h"
#include "frame/SharedRoutines.h"
#include "lists/CategoryTreePane.h"
#include "lists/ColumnSort.h"
#include "lists/CommonCommands.h"
#include "lists/ExportList.h"
#include "lists/ListPane.h"
#include "lists/ListWindowLayout.h"
#include "lists/PrintSettingsWindow.h"
#include "lists/TreeItems.h"
#include "sales/RememberedSalesperson.h"
#include "sales/SalesTicketWindow.h"
#include "sales/StaffRights.h"
#include "ui/AnchorLayout.h"
#include "ui/ReportList.h"
#include "ui/SplitterBar.h"
#include "ui/VirtualKeys.h"
#include "ui/WindowShortcuts.h"

#include <QFrame>
#include <QMenu>
#include <QShowEvent>
#include <QToolBar>
#include <QTreeWidget>

namespace sk::sales {

namespace {

// The client size is given both to FormWidget and to LayOutTreeAndList, so the two agree on the
// form's places.
constexpr int kClientWidth = 792;
constexpr int kClientHeight = 486;
constexpr int kSplitter = 140;
// The tree and list start at the larger of this and the toolbar's height plus 2, so a taller
// toolbar never covers them.
constexpr int kTop = 46;  // under the toolbar

// The sort key for every fill, so each page comes in ID order.
const QString kOrder = QStringLiteral("TSSJ.ID");

using Write = lists::CategoryTreePane::Write;

}  // namespace

StaffListWindow::StaffListWindow(QWidget* parent) : ui::FormWidget(QSize(kClientWidth, kClientHeight), parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("StaffListWindow"));
  setWindowTitle(StaffListCaption);
  setWindowIcon(CommandIcon(StaffListCaption));
  build();
  // List type 1 decides the columns, and the same string goes into every FillStaffList query.
  columns_ = pane_->loadColumns(1);
  // The numbers staff type show whole, however many digits the ID box let them type.
  pane_->list()->setFirstColumnFits(true);
  FillStaffDepartmentTree();
  // The opener may choose a department; a window opened without one (the ticket's picker)
  // shows every staff member.
  QMetaObject::invokeMethod(
      this, [this] {
        // Queued so that it runs after the constructor returns and an opener has had its chance to
        // select a department; only when nothing is selected by then is the root, index 0, chosen.
        if (tree_->selectedIndex() < 0) selectDepartment(0);
      },
      Qt::QueuedConnection);
}

StaffListWindow::~StaffListWindow() { records_.discard(); }

void StaffListWindow::build() {
  // The tree takes its categories from TSLB under the root 所有同事, and it is tied to TSSJ through
  // the column BM.
  tree_ = new lists::CategoryTreePane(
      this, {QStringLiteral("TSLB"), QStringLiteral("所有同事"), QStringLiteral("TSSJ"), QStringLiteral("BM")});
  // Every department write is put to allowDepartmentWrite before the tree pane carries it out.
  tree_->setRightsCheck([this](Write w) { return allowDepartmentWrite(int(w)); });

  pane_ = new lists::ListPane(this);
  pane_->setFillRoutine([this](int size) { FillStaffList(size); });
  pane_->setShowAllRequeries(true);
  lists::ShowGenderPictures(*pane_);

  splitter_ = new ui::SplitterBar(Qt::Vertical, this);
  splitter_->setObjectName(QStringLiteral("分隔条1"));

  // allowed turns a 营业员 away before any staff write, refill reloads a page of app().PageSize, and
  // reread requeries after a write.
  records_.setSpec({.list = pane_, .noun = QStringLiteral("同事"), .table = QStringLiteral("TSSJ"),
                    .folderKind = StaffKindFolder, .allowed = [this] { return !RefuseSalesClerk(this); },
                    .refill = [this] { FillStaffList(app().PageSize); },
                    // The shop keeps one administrator at least: asked after the question.
                    .veto = [this](const QList<qint64>& ids) {
                      // This passes when there is no administrator at all, or when one is left
                      // outside the chosen IDs. For example, with administrators 3 and 7, deleting
                      // {3} leaves 1 and passes, while deleting {3,7} leaves 0 and is refused.
                      if (CountAdministrators() == 0 || CountAdministrators(ids) > 0) return true;
                      ShowStaffRefusal(this, LastAdministratorDeleteText);
                      return false;
                    },
                    .reread = [this] { RequeryStaffList(); }});
  // Each editor the keeper opens is preset to the tree's selected department; as the editor's
  // header says, a name its box lacks changes nothing.
  records_.setEditor<StaffEditWindow>(this, [this](StaffEditWindow* e) {
    e->selectDepartment(tree_->selectedText());
  });
  buildCommands();

  // The form's places; the remembered splitter is laid out once the window stands in its frame.
  lists::LayOutTreeAndList(commands_->toolBar(), tree_->tree(), splitter_, pane_, QSize(kClientWidth, kClientHeight),
                           qMax(kTop, commands_->toolBar()->sizeHint().height() + 2), kSplitter);

  // A different department refills the list with that department's members.
  connect(tree_, &lists::CategoryTreePane::selectionChanged, this, [this] {
    pane_->closeQuery();
    RequeryStaffList();
  });
  connect(pane_, &lists::ListPane::rowActivated, this, &StaffListWindow::PickStaffMember);
  connect(splitter_, &ui::SplitterBar::moved, this, &StaffListWindow::moveSplitter);
}

void StaffListWindow::buildCommands() {
  // RecordRows gives the add, modify and delete rows; refresh, 销售(F12), export, print and exit
  // follow, and each separatedAbove starts a new group.
  QList<lists::RecordCommand> table =
      lists::RecordRows(QStringLiteral("同事"), [this] { AddStaffMember(); }, [this] { ModifyStaffMember(); },
                        [this] { DeleteStaffMembers(); });
  table += {lists::RefreshCommand([this] { RequeryStaffList(); }).separatedAbove(),
            {.caption = QStringLiteral("销售(F12)"), .key = ui::vk::F12, .button = {8, QStringLiteral("销售(F12)")},
             .run = [this] { OpenTicketForStaffMember(); }},
            lists::ExportCommand([this] { ExportStaffList(); }).separatedAbove(),
            lists::PrintCommand([this] { PrintStaffList(); }),
            lists::ExitCommand(10, [this] { CloseStaffWindow(); }).separatedAbove()};
  // The tree's keys are appended, so one table drives the commands of both the list and the tree.
  commands_ = lists::RecordCommands::ForWindow(this, table << lists::CategoryTreeKeys(tree_),
                                               {.list = pane_, .tree = tree_, .captionsUnder = true});
}

void StaffListWindow::AddStaffMember() { records_.add(); }
void StaffListWindow::ModifyStaffMember() { records_.modify(); }

void StaffListWindow::StaffListShortcut(const QString& name, int state) { commands_->runKey(name, state); }
QString StaffListWindow::StaffListFocus() const { return commands_->focusName(); }
QMenu* StaffListWindow::dataMenu() const { return commands_->menu(); }

void StaffListWindow::moveSplitter(int oldPosition, int newPosition) {
  layout::MoveTreeAndListSplitter(this, oldPosition, newPosition, StaffListCaption);
}

void StaffListWindow::showEvent(QShowEvent* event) {
  ui::FormWidget::showEvent(event);
  // The remembered layout is restored only on the first show; later shows leave the window as it
  // is.
  if (laidOut_) return;
  laidOut_ = true;
  layout::RestoreStaffListLayout(this);
}

void StaffListWindow::resizeEvent(QResizeEvent* event) {
  ui::FormWidget::resizeEvent(event);
  // The columns are fitted again on each resize.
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
  // memberQuery builds the SQL for the selected department from columns_ and fills args with its
  // parameters; the pane then pages the result by pageSize.
  const QString sql = tree_->memberQuery(columns_, args);
  pane_->fillQuery(sql, args, kOrder, pageSize);
}

void StaffListWindow::RequeryStaffList() {
  pane_->closeQuery();
  FillStaffList(app().PageSize);
}

void StaffListWindow::selectDepartment(int index) { tree_->selectIndex(index); }

void StaffListWindow::DeleteStaffMembers() {
  // No ticket is booked to a salesperson who is gone.
  records_.remove(this, [] { ForgetDeletedSalespersons(); });
}

void StaffListWindow::ExportStaffList() {
  lists::ExportListToFile(pane_->list(), lists::ExportDialog{this}, pane_->kept(), QStringLiteral("同事名单"));
}

void StaffListWindow::PrintStaffList() {
  lists::OpenListPrintWindow(pane_->list(), QStringLiteral("同事名单"), tree_->selectedText());
}

void StaffListWindow::PickStaffMember(int row) {
  // A row below 0 means no row, and nothing happens.
  if (row < 0) return;
  // While a ticket window is loaded, a row is always its salesperson.
  if (SalesTicketWindow* ticket = LoadedSalesTicketWindow()) {
    // The row's item data is passed as the staff ID, and the second column as the name.
    ticket->takeSalesperson(pane_->list()->itemData(row), nameOf(row));
    CloseStaffWindow();
    return;
  }
  ModifyStaffMember();
}

void StaffListWindow::OpenTicketForStaffMember() {
  SalesTicketWindow* ticket = OpenSalesTicketWindow(this);
  const int row = pane_->currentRow();
  // The new ticket gets the current row's name as its salesperson text; with no ticket or no
  // current row, nothing is set.
  if (ticket && row >= 0) ticket->setSalespersonText(nameOf(row));
}

void StaffListWindow::CloseStaffWindow() { ui::CloseWindow(this); }

// The department commands delegate to the tree pane, which asks allowDepartmentWrite before any
// write.
void StaffListWindow::FillStaffDepartmentTree() { tree_->fill(); }
void StaffListWindow::AddStaffDepartment() { tree_->addCategory(); }
void StaffListWindow::RenameStaffDepartment() { tree_->renameCategory(); }
void StaffListWindow::DeleteStaffDepartment() { tree_->deleteCategory(); }

}  // namespace sk::sales
