#include "sales/TaskListWindow.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "frame/LayoutPersistence.h"
#include "frame/SharedRoutines.h"
#include "lists/ColumnSort.h"
#include "lists/ExportList.h"
#include "lists/ListHost.h"
#include "lists/ListPane.h"
#include "lists/ListToolBar.h"
#include "lists/PrintSettingsWindow.h"
#include "lists/TreeItems.h"
#include "platform/prompts/Prompts.h"
#include "platform/text/Gbk.h"
#include "frame/BirthdaySpan.h"
#include "sales/Clock.h"
#include "sales/Reminders.h"
#include "sales/TaskEditWindow.h"
#include "ui/AnchorLayout.h"
#include "ui/ReportList.h"
#include "ui/SplitterBar.h"
#include "ui/VirtualKeys.h"
#include "ui/WindowShortcuts.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolBar>
#include <QTreeWidget>

namespace sk::sales {

namespace {

constexpr int kClientWidth = 792;
constexpr int kClientHeight = 486;
constexpr int kSplitter = 142;
constexpr int kTop = 46;  // under the toolbar, unless its captions need more

const QString kCaption = QStringLiteral("待办事项窗口");
const QString kTaskMark = QStringLiteral("事件");
const QString kBirthdayMark = QStringLiteral("生日1");
const QString kPromptTitle = QStringLiteral("提示信息：");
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

// A person of table, with the sums of the sales lines that name him in nameColumn; only the
// people whose birthday matches are summed.
QString birthdayPeople(const QString& table, const QString& nameColumn, const QString& condition) {
  const QString sum = QStringLiteral("(select sum(%1) from XSSJ where %2=%3.XM)");
  // Birthdays are dates: shown without the time of day.
  return QStringLiteral("select ID,XM,XB,substr(GLSR,1,10) as GLSR,substr(NLSR,1,10) as NLSR,") + sum.arg(QStringLiteral("SL"), nameColumn, table) +
         QStringLiteral(" as SSL,") + sum.arg(QStringLiteral("JE"), nameColumn, table) + QStringLiteral(" as SJE,") +
         sum.arg(QStringLiteral("JF"), nameColumn, table) + QStringLiteral(" as SJF,") +
         sum.arg(QStringLiteral("(DJ-CBJ)*SL"), nameColumn, table) + QStringLiteral(" as SLR from ") + table +
         QStringLiteral(" where ") + condition;
}

QString joinedIds(const QList<qint64>& ids, QVariantList& args) {
  QStringList marks;
  for (qint64 id : ids) {
    marks << QStringLiteral("?");
    args << id;
  }
  return marks.join(QLatin1Char(','));
}

}  // namespace

TaskListWindow::TaskListWindow(QWidget* parent) : ui::FormWidget(QSize(kClientWidth, kClientHeight), parent) {
  setObjectName(QStringLiteral("TaskListWindow"));
  setWindowTitle(kCaption);

  pane_ = new lists::ListPane(this);
  pane_->setFillRoutine([this](int pageSize) { FillTaskList(pageSize); });
  QList<QIcon> marks{QIcon(), CommandIcon(QStringLiteral("待"), QColor(0xfb, 0x8c, 0x00))};
  pane_->list()->setImageList(marks);
  buildTree();
  buildCommands();

  splitter_ = new ui::SplitterBar(Qt::Vertical, this);
  splitter_->setObjectName(QStringLiteral("分隔条1"));
  connect(splitter_, &ui::SplitterBar::moved, this, &TaskListWindow::moveSplitter);

  // The toolbar takes the height its captions need under the pictures.
  const int top = qMax(kTop, toolBar_->sizeHint().height() + 2);
  splitter_->setGeometry(kSplitter, top, 3, kClientHeight - top);
  tree_->setGeometry(0, top, kSplitter, kClientHeight - top);
  pane_->list()->setGeometry(kSplitter + 3, top, kClientWidth - kSplitter - 3, kClientHeight - top);
  QFrame* pager = pane_->pagerPanel();
  pager->move(kClientWidth - pager->width() - 2, (top - pager->height()) / 2);
  toolBar_->setGeometry(0, 0, pager->x() - 4, top - 2);

  layout::RestoreTaskListLayout(this);
  ui::AnchorControl(tree_, true, true, false, true);
  ui::AnchorControl(splitter_, true, true, false, true);
  ui::AnchorControl(pane_->list(), true, true, true, true);
  ui::AnchorControl(pager, false, true, true, false);
  ui::AnchorControl(toolBar_, true, true, true, false);
  mark_.clear();
  {
    const QSignalBlocker quiet(tree_);
    tree_->setCurrentItem(lists::treeItemAt(tree_, AllTasks));
  }

  connect(pane_, &lists::ListPane::rowActivated, this, [this] { ModifyTaskItem(); });
  connect(pane_, &lists::ListPane::deletePressed, this, &TaskListWindow::DeleteTaskItems);
  connect(pane_, &lists::ListPane::contextMenuRequested, this, [this](const QPoint& at) { menu_->popup(at); });
  ui::BindWindowShortcuts(this, {ui::vk::F3, ui::vk::F4, ui::vk::F5, ui::vk::F6, ui::vk::F7, ui::vk::F12},
                          [this](const QString& name, int state) { runKey(name, state); });
  ui::CloseOnEscape(this);
}

TaskListWindow::~TaskListWindow() {
  closing_ = true;
  // The editor goes first, while this window is whole: it renews the schedule as it goes.
  delete editor_.data();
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
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (!item) return;
    pane_->closeQuery();
    FillTaskList(app().PageSize);
  });
}

void TaskListWindow::buildCommands() {
  const QList<lists::ToolButtonSpec> buttons = {
      {1, QStringLiteral("添加(F3)")}, {2, QStringLiteral("编辑(F4)")}, {3, QStringLiteral("删除(Del)")},
      {5, QStringLiteral("刷新(F5)")}, {6, QStringLiteral("导出(F6)")}, {7, QStringLiteral("打印(F7)")},
      {9, QStringLiteral("处理(F12)")}, {10, QStringLiteral("退出(Esc)")}};
  toolBar_ = lists::MakeListToolBar(this, QStringLiteral("工具条1"), buttons, [this](int index) {
    switch (index) {
      case 1: AddTaskItem(); break;
      case 2: ModifyTaskItem(); break;
      case 3: DeleteTaskItems(); break;
      case 5: RefreshTaskList(); break;
      case 6: ExportTaskList(); break;
      case 7: PrintTaskList(); break;
      case 9: HandleTaskItems(); break;
      case 10: CloseTaskListWindow(); break;
      default: break;
    }
  });
  // Captions under the pictures, as on the main window's bar: the eight fit beside the pager.
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolBar_->setIconSize(QSize(20, 20));

  menu_ = new QMenu(QStringLiteral("数据操作"), this);
  menu_->setObjectName(QStringLiteral("数据操作"));
  auto add = [this](const QString& caption, void (TaskListWindow::*command)()) {
    QAction* a = menu_->addAction(caption, this, command);
    a->setObjectName(caption);
  };
  add(QStringLiteral("添加待办(F3)"), &TaskListWindow::AddTaskItem);
  add(QStringLiteral("修改待办(F4)"), &TaskListWindow::ModifyTaskItem);
  add(QStringLiteral("删除待办(Del)"), &TaskListWindow::DeleteTaskItems);
  menu_->addSeparator();
  add(QStringLiteral("刷新(F5)"), &TaskListWindow::RefreshTaskList);
  add(QStringLiteral("导出(F6)"), &TaskListWindow::ExportTaskList);
  add(QStringLiteral("打印(F7)"), &TaskListWindow::PrintTaskList);
  menu_->addSeparator();
  add(QStringLiteral("处理(F12)"), &TaskListWindow::HandleTaskItems);
  add(QStringLiteral("退出(Esc)"), &TaskListWindow::CloseTaskListWindow);
}

void TaskListWindow::runKey(const QString& name, int state) {
  if (state != 1) return;
  if (name == QStringLiteral("F3")) AddTaskItem();
  else if (name == QStringLiteral("F4")) ModifyTaskItem();
  else if (name == QStringLiteral("F5")) RefreshTaskList();
  else if (name == QStringLiteral("F6")) ExportTaskList();
  else if (name == QStringLiteral("F7")) PrintTaskList();
  else if (name == QStringLiteral("F12")) HandleTaskItems();
}

ui::ReportList* TaskListWindow::list() const { return pane_->list(); }

int TaskListWindow::currentNode() const {
  const int q = lists::treeIndexOf(tree_, tree_->currentItem());
  return q < 0 ? AllTasks : q;
}

void TaskListWindow::selectNode(int node) { tree_->setCurrentItem(lists::treeItemAt(tree_, node)); }

qint64 TaskListWindow::selectedItemId() const { return pane_->currentId(); }

int TaskListWindow::birthdayDays() const {
  return app().Settings.readInt(layout::SettingsSection(this, kCaption), QStringLiteral("生日提醒天数"), 10);
}

void TaskListWindow::FillTaskList(int pageSize) {
  const int q = currentNode();
  const bool birthdays = q >= AllBirthdays;
  for (int index : {2, 3, 9})
    if (QAction* a = lists::ListToolBarButton(toolBar_, index)) a->setEnabled(!birthdays);
  for (const char* item : {"修改待办(F4)", "删除待办(Del)"})
    if (QAction* a = menu_->findChild<QAction*>(QString::fromUtf8(item))) a->setEnabled(!birthdays);

  QString sql, orderBy;
  QVariantList args;
  if (!birthdays) {
    const QString columns = pane_->loadColumns(7);
    mark_ = kTaskMark;
    static const QString conditions[] = {QString(), QStringLiteral(" where CLQK='待办'"),
                                         QStringLiteral(" where CLQK not in('待办','过期未完成')"),
                                         QStringLiteral(" where CLQK='过期未完成'")};
    sql = QStringLiteral("select ") + columns + QStringLiteral(" from DBSJ") + conditions[q];
    // Pending items (no CLSJ) first, each group by due time.
    orderBy = QStringLiteral("CLSJ,TXSJ");
    pane_->setRowIconRule(lists::RowIconRule{QStringLiteral("完成情况"), QStringLiteral("待办")});
  } else {
    const QString columns = pane_->loadColumns(8);
    mark_ = kBirthdayMark;
    const QDate today = CurrentDateTime().date();
    const int days = birthdayDays();
    const QString solarDays = SolarBirthdayDays(today, days), lunarDays = LunarBirthdayDays(today, days);
    const QString lunar = BirthdayCondition(QStringLiteral("NLSR")), solar = BirthdayCondition(QStringLiteral("GLSR"));
    pane_->setRowIconRule(std::nullopt);
    if (q == AllBirthdays) {
      // A person matched by both calendars is listed once.
      const QString either = QStringLiteral("(") + lunar + QStringLiteral(") or (") + solar + QStringLiteral(")");
      sql = QStringLiteral("select ID,XM,XB,GLSR,NLSR,SSL,SJE,SJF,SLR from (") +
            birthdayPeople(QStringLiteral("KHSJ"), QStringLiteral("KHXM"), either) + QStringLiteral(" UNION ") +
            birthdayPeople(QStringLiteral("TSSJ"), QStringLiteral("TSXM"), either) + QStringLiteral(")");
      args = {lunarDays, solarDays, lunarDays, solarDays};
    } else {
      const bool customers = q == CustomerLunarBirthdays || q == CustomerSolarBirthdays;
      const bool lunarNode = q == CustomerLunarBirthdays || q == StaffLunarBirthdays;
      sql = QStringLiteral("select ") + columns + QStringLiteral(" from (") +
            birthdayPeople(customers ? QStringLiteral("KHSJ") : QStringLiteral("TSSJ"),
                           customers ? QStringLiteral("KHXM") : QStringLiteral("TSXM"), lunarNode ? lunar : solar) +
            QStringLiteral(")");
      args = {lunarNode ? lunarDays : solarDays};
      // By the stored birthday, year included: the youngest first.
      orderBy = lunarNode ? QStringLiteral("NLSR desc") : QStringLiteral("GLSR desc");
    }
  }
  lists::PagedQuery& query = pane_->shown();
  if (!query.isOpen()) query.reset(sql, args, orderBy);
  if (pageSize == 0) query.page = 1;
  pane_->keep(sql, args, orderBy);
  pane_->fill(pageSize);
}

void TaskListWindow::RefreshTaskList() {
  if (closing_) return;
  pane_->closeQuery();
  FillTaskList(app().PageSize);
  lists::processPendingMessages();
}

void TaskListWindow::openEditor(const QString& tag) {
  // One editor at a time; an open one keeps what is typed in it and comes to the front.
  if (editor_) {
    editor_->raise();
    editor_->activateWindow();
    return;
  }
  editor_ = new TaskEditWindow(this, tag);
  // Over the middle of the frame, where the list is.
  const QRect frame = window()->frameGeometry();
  editor_->move(frame.center() - QPoint(editor_->width() / 2, editor_->height() / 2));
  editor_->show();
  editor_->activateWindow();
}

void TaskListWindow::AddTaskItem() { openEditor(QStringLiteral("添加")); }

void TaskListWindow::ModifyTaskItem() {
  if (mark_ != kTaskMark) return;
  if (pane_->currentRow() < 0) {
    ShowBalloonTip(list(), QStringLiteral("您还没选中您要修改的数据！请先选中再按修改按钮！（你可以直接按F4键操作）"));
    return;
  }
  openEditor(QStringLiteral("修改"));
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
  QVariantList args;
  const QString marks = joinedIds(ids, args);
  auto& db = app().DbConnection;
  if (!db.execute(QStringLiteral("delete from DBSJ where ID in(") + marks + QLatin1Char(')'), args)) {
    ShowDatabaseError(this);
    return;
  }
  const lists::PagedQuery& shown = pane_->shown();
  const db::Recordset count = db.guardedQuery(QStringLiteral("select count(*) from (") + shown.sql + QLatin1Char(')'), shown.args);
  const int left = int(count.scalar(0).toLongLong());
  const int pageSize = app().PageSize;
  if (pageSize <= 0 || (left + pageSize - 1) / pageSize < 2) {
    pane_->removeRows(rows);
    pane_->closeQuery();
  } else {
    RefreshTaskList();
    list()->selectRow(rows.first());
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
  const std::optional<QString> note =
      prompts::prompts().input(this, QStringLiteral("请在下面输入框里输入您处理方法："), QString(),
                               tasks ? QStringLiteral("已完成") : QStringLiteral("已处理"));
  if (!note) return;
  if (text::gbkByteCount(*note) > 50) {
    prompts::inform(this,
                    QStringLiteral("不好意思，您输入的处理方法过长。（不能超过25个字，如有特殊需求请联系作者处理！）"),
                    kPromptTitle);
    return;
  }
  if (tasks) handleTasks(rows, *note);
  else handleBirthdays(rows, *note);
}

void TaskListWindow::handleTasks(const QList<int>& rows, const QString& note) {
  QVariantList args{db::toDbDateTime(CurrentDateTime()), note};
  const QString marks = joinedIds(pane_->selectedIds(), args);
  if (!app().DbConnection.execute(QStringLiteral("update DBSJ set CLSJ=?,CLQK=? where ID in(") + marks + QLatin1Char(')'),
                                  args)) {
    ShowDatabaseError(this, {{QStringLiteral("CLQK"), QStringLiteral("处理方法")}});
    return;
  }
  // Renewing the schedule refreshes the list.
  ScheduleNextReminder();
  list()->selectRow(rows.first());
}

int TaskListWindow::personKind(int row) const {
  const int q = currentNode();
  if (q == CustomerLunarBirthdays || q == CustomerSolarBirthdays) return kCustomer;
  if (q == StaffLunarBirthdays || q == StaffSolarBirthdays) return kStaff;
  const db::Recordset r = app().DbConnection.query(QStringLiteral("select count(*) from KHSJ where ID=? and XM=?"),
                                                   {list()->itemData(row), list()->text(row, 1)});
  return r.scalar(0).toLongLong() > 0 ? kCustomer : kStaff;
}

void TaskListWindow::handleBirthdays(const QList<int>& rows, const QString& note) {
  auto& db = app().DbConnection;
  const QString now = db::toDbDateTime(CurrentDateTime());
  {
    db::Transaction t(db);
    for (int row : rows) {
      if (!db.execute(QStringLiteral("insert into SRCLSJ (XM,CLFF,CLSJ,DXLX) values(?,?,?,?)"),
                      {list()->text(row, 1), note, now, personKind(row)})) {
        t.rollback();  // the insert's reason stays the one shown
        ShowDatabaseError(this, {{QStringLiteral("CLFF"), QStringLiteral("处理方法")}});
        return;
      }
    }
    if (!t.commit()) {
      ShowDatabaseError(this);
      return;
    }
  }
  RefreshTaskList();
  list()->selectRow(rows.first());
}

void TaskListWindow::ExportTaskList() {
  // The window's own export dialog (通用对话框1), the whole query, the default sheet.
  lists::ExportListToFile(list(), lists::ExportDialog{this}, pane_->kept());
}

void TaskListWindow::PrintTaskList() {
  const QTreeWidgetItem* node = tree_->currentItem();
  lists::OpenListPrintWindow(list(), QStringLiteral("待办事项列表"), node ? node->text(0) : QString());
}

void TaskListWindow::CloseTaskListWindow() { SendKeystrokes(QStringLiteral("{Esc}")); }

void TaskListWindow::moveSplitter(int oldPosition, int newPosition) {
  layout::MoveTreeAndListSplitter(this, oldPosition, newPosition, kCaption);
}

void TaskListWindow::resizeEvent(QResizeEvent* event) {
  ui::FormWidget::resizeEvent(event);
  lists::AutoSizeColumns(list());
}

}  // namespace sk::sales
