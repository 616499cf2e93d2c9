/*
 * Builds the to-do window: a tree of nine nodes on the left, a paged report list on the right, a
 * splitter between them and a toolbar of record commands above. Making a tree node current closes
 * the pane's query and refills the list through FillTaskList, which takes the node's SQL from
 * TaskNodeQuery and sets mark_ so that the commands know whether to-do items or birthdays are
 * shown. Adding and changing go through records_, which makes a TaskEditWindow; deleting and
 * handling write through the TaskQueries functions and then refresh or trim the list. closing_
 * stops refreshes once the window starts to go.
 */
#include "sales/TaskListWindow.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "frame/LayoutPersistence.h"
#include "frame/SharedRoutines.h"
#include "lists/ColumnSort.h"
#include "lists/CommonCommands.h"
#include "lists/ExportList.h"
#include "lists/ListHost.h"
#include "lists/ListPane.h"
#include "lists/PrintSettingsWindow.h"
#include "lists/TreeItems.h"
#include "platform/prompts/Prompts.h"
#include "platform/text/Gbk.h"
#include "frame/BirthdaySpan.h"
#include "sales/Clock.h"
#include "sales/Reminders.h"
#include "sales/TaskEditWindow.h"
#include "sales/TaskQueries.h"
#include "ui/AnchorLayout.h"
#include "ui/ReportList.h"
#include "ui/SplitterBar.h"
#include "ui/VirtualKeys.h"

#include <QAction>
#include <QFrame>
#include <QSignalBlocker>
#include <QToolBar>
#include <QTreeWidget>

namespace sk::sales {

namespace {

// The client area in pixels: every geometry set in the constructor is laid out in it before the
// anchors take over.
constexpr int kClientWidth = 792;
constexpr int kClientHeight = 486;
// The tree's width; the splitter is 3 pixels wide at this x, and the list starts at kSplitter + 3.
constexpr int kSplitter = 142;
constexpr int kTop = 46;  // under the toolbar, unless its captions need more

// Also names the settings section read by birthdayDays and handed to the splitter's layout
// persistence.
const QString kCaption = QStringLiteral("待办事项窗口");
// The values of mark_: ModifyTaskItem, DeleteTaskItems and HandleTaskItems compare mark_ with
// kTaskMark to tell the to-do lists from the birthday lists.
const QString kTaskMark = QStringLiteral("事件");
const QString kBirthdayMark = QStringLiteral("生日1");
const QString kPromptTitle = QStringLiteral("提示信息：");
// A handling note: 25 Chinese characters, or 50 letters (GBK bytes).
constexpr int kHandlingNoteBytes = 50;
// Written as BirthdayCare::kind by handleBirthdays, through personKind.
constexpr int kCustomer = 1, kStaff = 2;  // SRCLSJ.DXLX

// The tree: caption, parent position (-1 top level), image.
struct NodeSpec {
  const char* caption;
  int parent;
  int image;
};
const NodeSpec kNodes[] = {
    {"事件提醒", -1, 0},        {"待办", 0, 7},           {"已经完成", 0, 8},      {"过期未完成", 0, 9},
    {"生日(10天内)", -1, 1},    {"客户生日(农)", 4, 3},   {"客户生日(公)", 4, 3},  {"同事生日(农)", 4, 4},
    {"同事生日(公)", 4, 4},
};

// The position in this list is the image number in kNodes; the empty icons keep the positions of
// images 2, 5 and 6.
QList<QIcon> treeIcons() {
  QList<QIcon> icons;
  icons << CommandIcon(QStringLiteral("事"), QColor(0x8e, 0x24, 0xaa))   // 0 reminders
        << CommandIcon(QStringLiteral("生"), QColor(0xd8, 0x1b, 0x60))   // 1 birthdays
        << QIcon()                                                       // 2
        << CommandIcon(QStringLiteral("客户管理"))                       // 3 customers
        << CommandIcon(QStringLiteral("同事管理"))                       // 4 staff
        << QIcon() << QIcon()                                            // 5, 6
        << CommandIcon(QStringLiteral("待"), QColor(0xfb, 0x8c, 0x00))   // 7 pending
        << CommandIcon(QStringLiteral("完"), QColor(0x43, 0xa0, 0x47))   // 8 done
        << CommandIcon(QStringLiteral("过"), QColor(0xe5, 0x39, 0x35));  // 9 overdue
  return icons;
}

}  // namespace

TaskListWindow::TaskListWindow(QWidget* parent) : ui::FormWidget(QSize(kClientWidth, kClientHeight), parent) {
  setObjectName(QStringLiteral("TaskListWindow"));
  setWindowTitle(kCaption);

  pane_ = new lists::ListPane(this);
  // The pane calls this routine with a page size when it pages; FillTaskList takes 0 as every row
  // on one page.
  pane_->setFillRoutine([this](int pageSize) { FillTaskList(pageSize); });
  // Image 0 is blank and image 1 marks the rows picked by the row icon rule that FillTaskList sets
  // for the to-do lists.
  QList<QIcon> marks{QIcon(), CommandIcon(QStringLiteral("待"), QColor(0xfb, 0x8c, 0x00))};
  pane_->list()->setImageList(marks);
  buildTree();
  buildCommands();
  records_.setSpec({.list = pane_,
                    .make = [this](const QString& mode, qint64) {
                     // mode is the tag the record keeper passes; TaskEditWindow adds for "添加" and
                     // otherwise changes the selected item.
                     auto* editor = new TaskEditWindow(this, mode);
                     // Over the middle of the frame, where the list is.
                     const QRect frame = window()->frameGeometry();
                     editor->move(frame.center() - QPoint(editor->width() / 2, editor->height() / 2));
                     return editor;
                   }});

  splitter_ = new ui::SplitterBar(Qt::Vertical, this);
  splitter_->setObjectName(QStringLiteral("分隔条1"));
  connect(splitter_, &ui::SplitterBar::moved, this, &TaskListWindow::moveSplitter);

  // The toolbar takes the height its captions need under the pictures.
  const int top = qMax(kTop, commands_->toolBar()->sizeHint().height() + 2);
  splitter_->setGeometry(kSplitter, top, 3, kClientHeight - top);
  tree_->setGeometry(0, top, kSplitter, kClientHeight - top);
  pane_->list()->setGeometry(kSplitter + 3, top, kClientWidth - kSplitter - 3, kClientHeight - top);
  QFrame* pager = pane_->pagerPanel();
  // The pager sits 2 pixels from the right edge, centred in the band above the list.
  pager->move(kClientWidth - pager->width() - 2, (top - pager->height()) / 2);
  // The toolbar ends 4 pixels left of the pager, so the two never overlap.
  commands_->toolBar()->setGeometry(0, 0, pager->x() - 4, top - 2);

  layout::RestoreTaskListLayout(this);
  // The tree and splitter keep their height with the window, the list stretches both ways, the
  // pager follows the top-right corner and the toolbar widens.
  ui::AnchorControl(tree_, true, true, false, true);
  ui::AnchorControl(splitter_, true, true, false, true);
  ui::AnchorControl(pane_->list(), true, true, true, true);
  ui::AnchorControl(pager, false, true, true, false);
  ui::AnchorControl(commands_->toolBar(), true, true, true, false);
  // Empty until the first fill, so the modify command does nothing before a list is shown.
  mark_.clear();
  {
    // The blocker keeps the tree's currentItemChanged handler from closing the query and filling
    // the list here.
    const QSignalBlocker quiet(tree_);
    tree_->setCurrentItem(lists::treeItemAt(tree_, AllTasks));
  }

  // Activating a row changes its item; ModifyTaskItem ignores rows of a birthday list.
  connect(pane_, &lists::ListPane::rowActivated, this, [this] { ModifyTaskItem(); });
}

TaskListWindow::~TaskListWindow() {
  // Set before the editor is discarded, so a refresh that its schedule renewal reaches returns at
  // once in RefreshTaskList.
  closing_ = true;
  // The editor goes first, while this window is whole: it renews the schedule as it goes.
  records_.discard();
}

void TaskListWindow::buildTree() {
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("树型框1"));
  tree_->setHeaderHidden(true);
  lists::setTreeImageList(tree_, treeIcons());
  QList<QTreeWidgetItem*> made;
  for (const NodeSpec& n : kNodes)
    made << lists::addTreeItem(tree_, n.parent >= 0 ? made[n.parent] : nullptr, QString::fromUtf8(n.caption), n.image,
                               n.image, 0);
  tree_->expandAll();
  // A null item, as when the tree is cleared, changes nothing.
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (!item) return;
    // Closing the query makes FillTaskList reset it with the new node's SQL; an open query would
    // be kept as it is.
    pane_->closeQuery();
    FillTaskList(app().PageSize);
  });
}

void TaskListWindow::buildCommands() {
  // The add, modify and delete rows of the record commands; FillTaskList refers to the modify and
  // delete commands by their captions.
  QList<lists::RecordCommand> table = lists::RecordRows(QStringLiteral("待办"), [this] { AddTaskItem(); },
                                                        [this] { ModifyTaskItem(); }, [this] { DeleteTaskItems(); });
  // Button 9 is the 处理 command that FillTaskList disables on the birthday lists.
  table += {lists::RefreshCommand([this] { RefreshTaskList(); }).separatedAbove(),
            lists::ExportCommand([this] { ExportTaskList(); }),
            lists::PrintCommand([this] { PrintTaskList(); }),
            {.caption = QStringLiteral("处理(F12)"), .key = ui::vk::F12, .button = {9, QStringLiteral("处理(F12)")},
             .separated = true, .run = [this] { HandleTaskItems(); }},
            lists::ExitCommand(10, [this] { CloseTaskListWindow(); })};
  // Captions under the pictures, as on the main window's bar: the eight fit beside the pager.
  commands_ = lists::RecordCommands::ForWindow(this, table,
                                               {.list = pane_, .menu = QStringLiteral("数据操作"), .captionsUnder = true});
}

void TaskListWindow::AddTaskItem() { records_.add(); }

ui::ReportList* TaskListWindow::list() const { return pane_->list(); }

int TaskListWindow::currentNode() const {
  const int q = lists::treeIndexOf(tree_, tree_->currentItem());
  // Without a current item the node counts as AllTasks.
  return q < 0 ? AllTasks : q;
}

void TaskListWindow::selectNode(int node) { tree_->setCurrentItem(lists::treeItemAt(tree_, node)); }

qint64 TaskListWindow::selectedItemId() const { return pane_->currentId(); }

int TaskListWindow::birthdayDays() const {
  // Read from this window's settings section; 10 days when nothing is stored.
  return app().Settings.readInt(layout::SettingsSection(this, kCaption), QStringLiteral("生日提醒天数"), 10);
}

void TaskListWindow::FillTaskList(int pageSize) {
  const int q = currentNode();
  // Every node from AllBirthdays on is a birthday list.
  const bool birthdays = q >= AllBirthdays;
  // A birthday list has nothing to change or delete, and its 处理 waits for the key or the menu.
  commands_->setEnabled(QStringLiteral("修改待办(F4)"), !birthdays);
  commands_->setEnabled(QStringLiteral("删除待办(Del)"), !birthdays);
  commands_->button(9)->setEnabled(!birthdays);

  // List type 8 gives the birthday columns and type 7 the to-do columns.
  const QString columns = pane_->loadColumns(birthdays ? 8 : 7);
  mark_ = birthdays ? kBirthdayMark : kTaskMark;
  // Birthday rows get no row icon.
  if (birthdays) pane_->setRowIconRule(std::nullopt);
  else pane_->setRowIconRule(lists::RowIconRule{QStringLiteral("完成情况"), QStringLiteral("待办")});
  const TaskQuery t = TaskNodeQuery(q, columns, CurrentDateTime().date(), birthdayDays());
  lists::PagedQuery& query = pane_->shown();
  // Only a closed query is reset, so paging through an open one keeps its SQL and position.
  if (!query.isOpen()) query.reset(t.sql, t.args, t.orderBy);
  // pageSize 0 shows every row, always from the first page.
  if (pageSize == 0) query.page = 1;
  // Kept as the whole query that ExportTaskList writes out.
  pane_->keep(t.sql, t.args, t.orderBy);
  pane_->fill(pageSize);
}

void TaskListWindow::RefreshTaskList() {
  // The destructor sets closing_ before the editor goes, so a refresh triggered by the editor's
  // schedule renewal stops here.
  if (closing_) return;
  pane_->closeQuery();
  FillTaskList(app().PageSize);
  lists::processPendingMessages();
}

void TaskListWindow::ModifyTaskItem() {
  // The birthday lists have no items to change.
  if (mark_ != kTaskMark) return;
  records_.modify();
}

void TaskListWindow::DeleteTaskItems() {
  const QList<int> rows = pane_->selectedRows();
  if (rows.isEmpty()) {
    ShowBalloonTip(list(), QStringLiteral("您还没选中您要删除的数据！请先选中再按删除键！（你可以直接按Del键操作）"));
    return;
  }
  if (!prompts::askYesNo(this, QStringLiteral("是否真的要删除您所选中的待办数据，删除后将永远不可恢复！"), kPromptTitle,
                         prompts::Icon::Question, prompts::DefaultButton::Second))
    return;
  if (mark_ != kTaskMark) return;  // the birthday lists have nothing to delete
  const QList<qint64> ids = pane_->selectedIds();
  auto& db = app().DbConnection;
  if (!DeleteTaskRows(db, ids)) {
    ShowDatabaseError(this);
    return;
  }
  const lists::PagedQuery& shown = pane_->shown();
  // Counts the rows the shown query still returns after the delete.
  const db::Recordset count = db.guardedQuery(QStringLiteral("select count(*) from (") + shown.sql + QLatin1Char(')'), shown.args);
  const int left = int(count.scalar(0).toLongLong());
  const int pageSize = app().PageSize;
  // With 20 rows a page, 15 rows left make 1 page, so the deleted rows are just removed from the
  // list; 25 left make 2 pages and the list is filled anew. A page size of 0 or less shows every
  // row, so it takes the first branch.
  if (pageSize <= 0 || (left + pageSize - 1) / pageSize < 2) {
    pane_->removeRows(rows);
    pane_->closeQuery();
  } else {
    RefreshTaskList();
    // Once filled anew, the row at the first deleted position is selected again.
    pane_->afterFill([this, first = rows.first()] { list()->selectRow(first); });
  }
  // The reminder being tracked may be gone.
  if (ids.contains(reminderSchedule().NextReminderId.toLongLong())) RenewReminderSchedule(false);
}

void TaskListWindow::HandleTaskItems() {
  const QList<int> rows = pane_->selectedRows();
  if (rows.isEmpty()) {
    ShowBalloonTip(list(), QStringLiteral("您还没选中您要处理的数据！请先选中再按处理键！（你可以直接按F12键操作）"));
    return;
  }
  const bool tasks = mark_ == kTaskMark;
  // The default note offered in the box: "已完成" for to-do items, "已处理" for birthdays.
  std::optional<QString> note = tasks ? QStringLiteral("已完成") : QStringLiteral("已处理");
  for (;;) {
    note = prompts::prompts().input(this, QStringLiteral("请在下面输入框里输入您处理方法："), QString(), *note);
    // No value means the user cancelled: nothing is written.
    if (!note) return;
    // 25 Chinese characters are 50 GBK bytes and pass; a 26th makes 52 and is refused.
    if (text::gbkByteCount(*note) <= kHandlingNoteBytes) break;
    // Refused, the note is offered again as typed, to be shortened: nothing typed is lost.
    prompts::inform(this,
                    QStringLiteral("不好意思，您输入的处理方法过长。（不能超过25个字，如有特殊需求请联系作者处理！）"),
                    kPromptTitle);
  }
  if (tasks) handleTasks(rows, *note);
  else handleBirthdays(rows, *note);
}

void TaskListWindow::handleTasks(const QList<int>& rows, const QString& note) {
  // The ids come from the pane's selection; rows is used only to pick the row to select again.
  if (!MarkTasksHandled(app().DbConnection, pane_->selectedIds(), note, CurrentDateTime())) {
    ShowDatabaseError(this, {{QStringLiteral("CLQK"), QStringLiteral("处理方法")}});
    return;
  }
  // Renewing the schedule refreshes the list.
  ScheduleNextReminder();
  // Once the list is filled anew, the first selected row is selected again.
  pane_->afterFill([this, first = rows.first()] { list()->selectRow(first); });
}

int TaskListWindow::personKind(int row) const {
  const int q = currentNode();
  // A node of one table gives the kind directly.
  if (q == CustomerLunarBirthdays || q == CustomerSolarBirthdays) return kCustomer;
  if (q == StaffLunarBirthdays || q == StaffSolarBirthdays) return kStaff;
  // AllBirthdays mixes both tables, so the row's ID (its item data) and the name in column 1 are
  // looked up in KHSJ: a match is a customer, anything else a salesperson.
  return IsCustomerRow(app().DbConnection, list()->itemData(row), list()->text(row, 1)) ? kCustomer : kStaff;
}

void TaskListWindow::handleBirthdays(const QList<int>& rows, const QString& note) {
  QList<BirthdayCare> people;
  // Column 1 holds the name (XM) in the birthday lists.
  for (int row : rows) people.append({list()->text(row, 1), personKind(row)});
  if (!RecordBirthdayCare(app().DbConnection, people, note, CurrentDateTime())) {
    ShowDatabaseError(this, {{QStringLiteral("CLFF"), QStringLiteral("处理方法")}});
    return;
  }
  // Nothing in the shown query changes with SRCLSJ, so the list is refreshed directly and the
  // first handled row selected again.
  RefreshTaskList();
  pane_->afterFill([this, first = rows.first()] { list()->selectRow(first); });
}

void TaskListWindow::ExportTaskList() {
  // The window's own export dialog (通用对话框1), the whole query, the default sheet.
  lists::ExportListToFile(list(), lists::ExportDialog{this}, pane_->kept());
}

void TaskListWindow::PrintTaskList() {
  const QTreeWidgetItem* node = tree_->currentItem();
  // The title carries the current node's caption, or nothing without one.
  lists::OpenListPrintWindow(list(), QStringLiteral("待办事项列表"), node ? node->text(0) : QString());
}

// Closes the window by sending it the Esc key.
void TaskListWindow::CloseTaskListWindow() { SendKeystrokes(QStringLiteral("{Esc}")); }

void TaskListWindow::moveSplitter(int oldPosition, int newPosition) {
  layout::MoveTreeAndListSplitter(this, oldPosition, newPosition, kCaption);
}

void TaskListWindow::resizeEvent(QResizeEvent* event) {
  ui::FormWidget::resizeEvent(event);
  // Once the base class has laid out the anchored controls, the columns are sized to the list's
  // new width.
  lists::AutoSizeColumns(list());
}

}  // namespace sk::sales
