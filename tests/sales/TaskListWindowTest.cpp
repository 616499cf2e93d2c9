// The to-do and birthday lists: the nine nodes, birthdays across the year end and by the lunar
// calendar, handling and deleting.
#include "tests/sales/SalesFixture.h"

#include "frame/HomePageWindow.h"
#include "lists/ListPane.h"
#include "platform/calendar/LunarCalendar.h"
#include "sales/TaskEditWindow.h"
#include "sales/TaskListWindow.h"
#include "tests/support/ListSelection.h"
#include "tests/support/Shots.h"
#include "ui/ReportList.h"
#include "ui/ShortcutRegistry.h"
#include "ui/SplitterBar.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMdiSubWindow>
#include <QToolBar>

using namespace sk;
using sales::TaskListWindow;

namespace {

// Fixture for the task list tests: the helpers seed KHSJ, TSSJ and DBSJ rows through SQL and read
// a list column back as the text the list shows.
class TaskList : public test::SalesFixture {
 protected:
  // EXPECT_NE rather than ASSERT_NE, so a missing window is recorded as a failure and the null
  // pointer still goes back to the caller.
  TaskListWindow* openList() {
    auto* w = open<TaskListWindow>("待办事项");
    EXPECT_NE(w, nullptr);
    return w;
  }
  // The solar date goes to GLSR and the lunar date to NLSR, each with " 00:00:00" appended. An
  // empty string becomes NULL, not an empty text. Every person is inserted with XB '女'.
  void addPerson(const QString& table, int id, const QString& name, const QString& solar, const QString& lunar = {}) {
    exec("insert into " + table + " (ID,XM,XB,GLSR,NLSR) values (?,?,'女',?,?)",
         {id, name, solar.isEmpty() ? QVariant() : QVariant(solar + " 00:00:00"),
          lunar.isEmpty() ? QVariant() : QVariant(lunar + " 00:00:00")});
  }
  // TQSJ is always 5 and SHTX always '否'. A task in state 待办 gets a NULL CLSJ; any other state
  // gets its due time as CLSJ. The returned lastInsertId is the row's ID, which later updates use.
  qint64 addTask(const QString& text, const QString& due, const QString& state = "待办") {
    exec("insert into DBSJ (NR,TXSJ,TQSJ,SHTX,CLQK,CLSJ) values (?,?,5,'否',?,?)",
         {text, due, state, state == "待办" ? QVariant() : QVariant(due)});
    return db().lastInsertId();
  }
  // Looks the column up by its caption and collects that column's text from every row, so a test
  // compares what the operator sees rather than the stored values.
  static QStringList column(TaskListWindow* w, const QString& caption) {
    const int c = w->pane()->columnOf(caption, -1);
    QStringList out;
    for (int r = 0; r < w->list()->rowCount(); ++r) out << w->list()->text(r, c);
    return out;
  }
  static void selectRows(TaskListWindow* w, const QList<int>& rows) { test::selectRows(w->list(), rows); }
};

// With `today` as the clock, every date in `inside` must appear in the birthday lists and no date
// in `outside` may appear; the birth years play no part.
struct BirthdayCase {
  QDate today;
  QStringList inside, outside;  // solar birthdays (any year) of customers
};

TEST_F(TaskList, SolarBirthdaysWithinTenDaysRunOverTheYearEnd) {
  // The span runs from today through ten days later. From 2023-12-25 it reaches 2024-01-04, so
  // 01-04 is in and 01-05 is out. From 2023-02-20 it reaches 03-02, because February 2023 has 28
  // days. From 2024-02-19 it ends on 02-29, which leaves 03-01 out. The past day before today is
  // always out.
  const BirthdayCase cases[] = {
      {QDate(2023, 12, 25), {"1985-12-25", "1970-12-31", "2000-01-01", "2000-01-04"}, {"1990-12-24", "1999-01-05"}},
      {QDate(2023, 12, 21), {"1981-12-21", "1982-12-31"}, {"1983-12-20", "1984-01-01"}},
      // 29 February is kept on the 28th in a common year, and counted once.
      {QDate(2023, 2, 20), {"1992-02-28", "1996-02-29", "1980-03-02"}, {"1980-03-03", "1980-02-19"}},
      {QDate(2023, 3, 1), {"1980-03-01"}, {"1996-02-29"}},
      {QDate(2024, 2, 19), {"1996-02-29"}, {"1980-03-01"}},
  };
  start();
  for (const BirthdayCase& c : cases) {
    // Each case clears KHSJ so that customers from the previous case cannot show up. The ids
    // restart at 1.
    exec("delete from KHSJ");
    int id = 1;
    for (const QString& d : c.inside + c.outside) addPerson("KHSJ", id++, "客户" + d, d);
    // The clock is moved before the window opens and the node is selected, so the list is worked
    // out for this case's day.
    now = QDateTime(c.today, QTime(8, 0));
    TaskListWindow* w = openList();
    // Only customers with solar dates exist here, so the all-birthdays node and the customer solar
    // node must list the same people.
    for (int node : {TaskListWindow::AllBirthdays, TaskListWindow::CustomerSolarBirthdays}) {
      w->selectNode(node);
      QStringList shown;
      // Only the yyyy-MM-dd part of each shown value is compared, which drops any time text.
      for (const QString& d : column(w, "公历生日")) shown << d.left(10);
      QStringList expected = c.inside;
      // Both sides are sorted, so only membership is checked here; the order of the lists is
      // checked in the lunar test.
      std::sort(shown.begin(), shown.end());
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(shown, expected) << c.today.toString(Qt::ISODate).toStdString() << " node " << node;
    }
  }
}

TEST_F(TaskList, LunarBirthdaysAreFoundByTheirLunarDateAndListedOnce) {
  // 2024-09-17 is the 15th of the 8th lunar month: the span is lunar 08-15 to 08-25.
  now = QDateTime(QDate(2024, 9, 17), QTime(8, 0));
  start();
  addPerson("KHSJ", 1, "农历客户", "1980-10-30", "1980-08-20");
  // Both dates fall inside their spans: solar 09-20 lies within 09-17 to 09-27, and lunar 08-18
  // lies within 08-15 to 08-25. The all-birthdays node must still name this person once.
  addPerson("KHSJ", 2, "两个生日", "1990-09-20", "1990-08-18");
  // Solar 09-27 is the last day of the solar span, so this person is in. The lunar date is far
  // outside its span.
  addPerson("KHSJ", 3, "公历客户", "1991-09-27", "1991-03-01");
  // Solar 09-28 and lunar 08-26 each lie one day past the end of their span, so this person
  // appears in no list.
  addPerson("KHSJ", 4, "不在其中", "1992-09-28", "1992-08-26");
  addPerson("TSSJ", 5, "农历同事", "1970-01-01", "1970-08-15");
  TaskListWindow* w = openList();
  // The solar list puts 公历客户 (1991) before 两个生日 (1990) even though 09-20 comes sooner. The order
  // therefore follows the birth year, as in the lunar list, and not the next birthday.
  const QList<std::pair<int, QStringList>> expected = {
      {TaskListWindow::AllBirthdays, {"两个生日", "公历客户", "农历同事", "农历客户"}},
      {TaskListWindow::CustomerLunarBirthdays, {"两个生日", "农历客户"}},  // youngest first
      {TaskListWindow::CustomerSolarBirthdays, {"公历客户", "两个生日"}},
      {TaskListWindow::StaffLunarBirthdays, {"农历同事"}},
      {TaskListWindow::StaffSolarBirthdays, {}},
  };
  for (const auto& [node, names] : expected) {
    w->selectNode(node);
    QStringList shown = column(w, "姓名");
    // The all-birthdays node merges the per-kind lists, so only its members are compared. Every
    // other node is compared in its shown order.
    if (node == TaskListWindow::AllBirthdays) std::sort(shown.begin(), shown.end());
    QStringList want = names;
    if (node == TaskListWindow::AllBirthdays) std::sort(want.begin(), want.end());
    EXPECT_EQ(shown, want) << node;
    EXPECT_EQ(w->listMark(), "生日1");
  }
}

// The home page's "today" and a birthday list of 0 days name the same people: one rule for a
// 29 February, a lunar 30th in a short month and a leap month.
TEST_F(TaskList, TheHomePageAndTheBirthdayListsFollowOneRule) {
  start();
  // With 0 reminder days the span is today only. Each day below therefore lists exactly the
  // birthdays that fall on it.
  app->Settings.write("待办事项窗口", "生日提醒天数", "0");
  addPerson("KHSJ", 1, "闰日生", "1996-02-29");
  addPerson("KHSJ", 2, "三十生", "", "1990-12-30");
  addPerson("KHSJ", 3, "二月生", "", "1990-02-01");
  // Inserted by hand, with a lunar date only. Its expected days are the leap 4th month 1st of 2020
  // and the ordinary 4th month 1st of 2024.
  exec("insert into TSSJ (ID,XM,XB,NLSR) values (9,'闰月生','男','2020-04-01 01:00:00')");
  // Days are paired with `expected` by index. 2023-02-28 shows the 29 February person, because
  // 2023 has no 29th; in 2024 that person shows only on the 29th. The lunar 30th shows on 2023's
  // 12/30 and on 2024's 12/29, but not on 2023's 12/29. The 2nd-month person shows on both the
  // leap and the ordinary 2nd month 1st of 2023.
  const QDate days[] = {QDate(2023, 2, 28), QDate(2023, 3, 1), QDate(2024, 2, 28), QDate(2024, 2, 29),
                        calendar::lunarToSolar({2024, 12, 29, false}), calendar::lunarToSolar({2023, 12, 29, false}),
                        calendar::lunarToSolar({2023, 12, 30, false}), calendar::lunarToSolar({2023, 2, 1, true}),
                        calendar::lunarToSolar({2023, 2, 1, false}), calendar::lunarToSolar({2020, 4, 1, true}),
                        calendar::lunarToSolar({2024, 4, 1, false})};
  const QStringList expected[] = {{"闰日生"}, {}, {}, {"闰日生"}, {"三十生"}, {}, {"三十生"}, {"二月生"},
                                  {"二月生"}, {"闰月生"}, {"闰月生"}};
  HomePageWindow home;
  for (size_t i = 0; i < std::size(days); ++i) {
    // An invalid date from lunarToSolar would make the rest of the check meaningless, so the test
    // stops there.
    ASSERT_TRUE(days[i].isValid()) << i;
    now = QDateTime(days[i], QTime(8, 0));
    TaskListWindow* w = openList();
    w->selectNode(TaskListWindow::AllBirthdays);
    // Selecting a node that is already current may not reload the list, and the clock has moved
    // since the last pass.
    w->RefreshTaskList();  // the node may be the current one already
    QStringList listed = column(w, "姓名");
    // The home page is given the day directly, while the task list reads it from `now`.
    home.FillBirthdaysList(days[i]);
    auto* today = home.findChild<ui::ReportList*>("超级列表框4");
    QStringList onHomePage;
    // Only the text before the first '[' is kept. Duplicates are then dropped from the home page
    // names only, so the birthday list must name each person once.
    for (int r = 0; r < today->rowCount(); ++r) onHomePage << today->text(r, 1).section('[', 0, 0);
    listed.sort();
    onHomePage.sort();
    onHomePage.removeDuplicates();
    const std::string day = days[i].toString(Qt::ISODate).toStdString();
    EXPECT_EQ(listed, expected[i]) << day;
    EXPECT_EQ(onHomePage, expected[i]) << day;
  }
}

TEST_F(TaskList, BirthdayRowsCarryTheSalesSumsOrNothing) {
  now = QDateTime(QDate(2024, 5, 7), QTime(8, 0));
  start();
  addPerson("KHSJ", 1, "老顾客", "1980-05-08");
  addPerson("KHSJ", 2, "新顾客", "1981-05-09");
  // The two sales lines give SL 2+1=3, JE 180+50=230 and JF 18+5=23. Profit is SL×(DJ−CBJ), which
  // is 2×40 + 1×20 = 100. It is not JE minus cost, which would be 80.
  for (const QVariantList& line : {QVariantList{2, 100, 60, 180, 18}, QVariantList{1, 50, 30, 50, 5}})
    exec("insert into XSSJ (KHXM,TSXM,XSRQ,SL,DJ,CBJ,JE,JF) values ('老顾客','店员','2024-01-01 10:00:00',?,?,?,?,?)", line);
  TaskListWindow* w = openList();
  w->selectNode(TaskListWindow::CustomerSolarBirthdays);
  ASSERT_EQ(column(w, "姓名"), (QStringList{"新顾客", "老顾客"}));
  // A customer with no sales lines shows empty sums rather than zeros.
  EXPECT_EQ(column(w, "数量合计"), (QStringList{"", "3"}));
  EXPECT_EQ(column(w, "金额合计"), (QStringList{"", "230"}));
  EXPECT_EQ(column(w, "积分合计"), (QStringList{"", "23"}));
  EXPECT_EQ(column(w, "利润合计"), (QStringList{"", "100"}));
  test::saveShot(main->grab().toImage(), "task-list-birthdays.png");
}

TEST_F(TaskList, OpensWithEveryItemAndTheCommandsFollowTheNode) {
  start();
  for (int i = 0; i < 3; ++i) addTask(QString("事项%1").arg(i), "2024-05-08 10:00:00");
  addTask("做完了", "2024-05-01 10:00:00", "已完成");
  // The page size is set before the window opens. The first fill still shows all four rows; paging
  // starts only once a node is selected.
  app->PageSize = 2;
  TaskListWindow* w = openList();
  EXPECT_EQ(w->list()->rowCount(), 4);  // newly opened: every row, no pages
  EXPECT_EQ(w->listMark(), "事件");
  // Pending items come before the done one, even though the done one has the earliest due time.
  EXPECT_EQ(column(w, "内容").first(), "事项0");  // pending first
  QToolBar* bar = w->findChild<QToolBar*>("工具条1");
  auto button = [bar](int i) { return bar->findChild<QAction*>(QString("工具条1_%1").arg(i)); };
  w->selectNode(TaskListWindow::StaffSolarBirthdays);
  // On a birthday node, buttons 2, 3 and 9 are disabled while button 1 stays enabled. On a task
  // node all of them are enabled again.
  for (int i : {2, 3, 9}) EXPECT_FALSE(button(i)->isEnabled()) << i;
  EXPECT_TRUE(button(1)->isEnabled());
  w->selectNode(TaskListWindow::DoneTasks);
  for (int i : {2, 3, 9}) EXPECT_TRUE(button(i)->isEnabled()) << i;
  EXPECT_EQ(column(w, "内容"), QStringList{"做完了"});
  w->selectNode(TaskListWindow::PendingTasks);  // paged now
  EXPECT_EQ(w->list()->rowCount(), 2);
  EXPECT_TRUE(control<QWidget>(w, "图片框1")->isVisible());
  test::saveShot(main->grab().toImage(), "task-list-window.png");
  w->selectNode(TaskListWindow::DoneTasks);
  // Opened again: only the layout is restored, the list stays as it is.
  main->runCommand("待办事项");
  EXPECT_EQ(control<QWidget>(main, "TaskListWindow"), w);
  EXPECT_EQ(w->currentNode(), TaskListWindow::DoneTasks);
}

TEST_F(TaskList, HandlingSeveralItemsSetsTheNoteAndOneMoment) {
  start();
  QList<qint64> ids;
  for (int i = 0; i < 4; ++i) ids << addTask(QString("事项%1").arg(i), QString("2024-05-08 1%1:00:00").arg(i));
  TaskListWindow* w = openList();
  w->selectNode(TaskListWindow::PendingTasks);
  selectRows(w, {0, 1, 2});
  // The clock is set after the rows are chosen. All three handled rows get this one moment, to the
  // second, as CLSJ.
  now = QDateTime(QDate(2024, 5, 7), QTime(15, 30, 12));
  scripted.inputs.push_back(QString("已完成"));
  w->HandleTaskItems();
  ASSERT_EQ(scripted.records.back().kind, prompts::PromptRecord::Kind::Input);
  EXPECT_EQ(scripted.records.back().text, "请在下面输入框里输入您处理方法：");
  const db::Recordset r = db().query("select CLQK, CLSJ from DBSJ order by ID");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r.at(i, 0).toString(), "已完成");
    EXPECT_EQ(r.at(i, 1).toString(), "2024-05-07 15:30:12");
  }
  EXPECT_EQ(r.at(3, 0).toString(), "待办");
  // Handled items leave the pending list, so only the unselected fourth item remains there.
  EXPECT_EQ(column(w, "内容"), QStringList{"事项3"});
  w->selectNode(TaskListWindow::DoneTasks);
  EXPECT_EQ(w->list()->rowCount(), 3);
}

// A note too long is refused and offered again as typed, to be shortened: nothing typed is lost,
// and the note saved is the one the operator settles on (or nothing, when the box is cancelled).
TEST_F(TaskList, AHandlingNoteHoldsAtMostFiftyBytes) {
  const QString tooLong = "不好意思，您输入的处理方法过长。（不能超过25个字，如有特殊需求请联系作者处理！）";
  const struct {
    QString note;
    bool accepted;
  } cases[] = {{QString(25, QChar(0x5DF2)), true}, {QString(26, QChar(0x5DF2)), false},
               {QString(50, 'a'), true},           {QString(51, 'a'), false}};
  start();
  const qint64 id = addTask("事项", "2024-05-08 10:00:00");
  TaskListWindow* w = openList();
  for (const auto& c : cases) {
    for (const bool shortened : {true, false}) {
      SCOPED_TRACE(std::to_string(c.note.size()) + (shortened ? " shortened" : " cancelled"));
      // An accepted note needs no second prompt, so it is run only once, as if shortened.
      if (c.accepted && !shortened) continue;
      // The task is put back to pending and the list refilled, so row 0 is this task again on
      // every pass.
      exec("update DBSJ set CLQK='待办' where ID=?", {id});
      w->RefreshTaskList();
      w->list()->selectRow(0);
      const QString shorter = c.note.chopped(1);
      scripted.inputs = {c.note};
      // A shortened note is the refused note minus its last character, which is within the limit
      // again. When no second input is queued, the re-offered box gets no answer.
      if (shortened) scripted.inputs.push_back(shorter);
      scripted.records.clear();
      w->HandleTaskItems();
      QStringList offered;
      for (const prompts::PromptRecord& r : scripted.records)
        if (r.kind == prompts::PromptRecord::Kind::Input) offered << r.request.fileName;
      const QString saved = scalar("select CLQK from DBSJ where ID=?", {id}).toString();
      if (c.accepted) {
        EXPECT_EQ(saved, c.note);
        EXPECT_EQ(offered, QStringList{"已完成"});
        EXPECT_TRUE(scripted.messageTexts().isEmpty());
        continue;
      }
      EXPECT_EQ(scripted.messageTexts(), QStringList{tooLong});
      ASSERT_EQ(offered.size(), 2);
      EXPECT_EQ(offered[1], c.note);  // given back to be shortened
      EXPECT_EQ(saved, shortened ? shorter : QString("待办"));
    }
  }
}

TEST_F(TaskList, DeletingFromAOnePageListRemovesExactlyTheSelectedRows) {
  start();
  for (int i = 1; i <= 6; ++i) addTask(QString("事项%1").arg(i), QString("2024-05-08 1%1:00:00").arg(i));
  TaskListWindow* w = openList();
  selectRows(w, {1, 4});
  scripted.answers.push_back(prompts::Answer::Yes);
  w->DeleteTaskItems();
  // The delete confirmation opens with its second button as the default.
  EXPECT_EQ(scripted.records.back().defaultButton, prompts::DefaultButton::Second);
  // Selected rows 1 and 4 (counting from 0) are 事项2 and 事项5. Exactly those two are gone from both
  // the list and DBSJ.
  EXPECT_EQ(column(w, "内容"), (QStringList{"事项1", "事项3", "事项4", "事项6"}));
  EXPECT_EQ(scalar("select count(*) from DBSJ").toInt(), 4);

  // Answered No, nothing goes.
  selectRows(w, {0});
  scripted.answers.push_back(prompts::Answer::No);
  w->DeleteTaskItems();
  EXPECT_EQ(scalar("select count(*) from DBSJ").toInt(), 4);
}

TEST_F(TaskList, DeleteOnABirthdayListAsksAndDeletesNothing) {
  now = QDateTime(QDate(2024, 5, 7), QTime(8, 0));
  start();
  addPerson("KHSJ", 1, "寿星", "1980-05-07");
  addTask("事项", "2024-05-08 10:00:00");
  TaskListWindow* w = openList();
  w->selectNode(TaskListWindow::AllBirthdays);
  w->list()->selectRow(0);
  scripted.answers.push_back(prompts::Answer::Yes);
  w->DeleteTaskItems();
  // The confirmation is still shown and answered Yes, yet no table loses a row and the birthday
  // list keeps its row.
  EXPECT_TRUE(scripted.messageTexts().contains("是否真的要删除您所选中的待办数据，删除后将永远不可恢复！"));
  EXPECT_EQ(scalar("select count(*) from KHSJ").toInt(), 1);
  EXPECT_EQ(scalar("select count(*) from DBSJ").toInt(), 1);
  EXPECT_EQ(w->list()->rowCount(), 1);
}

TEST_F(TaskList, HandledBirthdaysAreRecordedWithTheirPersonKindInOneTransaction) {
  now = QDateTime(QDate(2024, 5, 7), QTime(8, 30));
  start();
  // The customer and the staff member share ID 7. DXLX tells them apart: 1 for the KHSJ row and 2
  // for the TSSJ row.
  addPerson("KHSJ", 7, "顾客甲", "1980-05-07");
  addPerson("TSSJ", 7, "同事乙", "1981-05-08");
  TaskListWindow* w = openList();
  w->selectNode(TaskListWindow::AllBirthdays);
  selectRows(w, {0, 1});
  scripted.inputs.push_back(QString("送了蛋糕"));
  w->HandleTaskItems();
  EXPECT_EQ(scripted.records.back().kind, prompts::PromptRecord::Kind::Input);
  const db::Recordset r = db().query("select XM,CLFF,CLSJ,DXLX from SRCLSJ order by XM");
  ASSERT_EQ(r.RecordCount(), 2);
  EXPECT_EQ(r.at(0, 0).toString(), "同事乙");
  EXPECT_EQ(r.at(0, 3).toInt(), 2);
  EXPECT_EQ(r.at(1, 0).toString(), "顾客甲");
  EXPECT_EQ(r.at(1, 3).toInt(), 1);
  EXPECT_EQ(r.at(1, 1).toString(), "送了蛋糕");
  EXPECT_EQ(r.at(1, 2).toString(), "2024-05-07 08:30:00");
  // After handling, the birthday list is not refilled, so both handled people remain shown.
  EXPECT_EQ(w->list()->rowCount(), 2);  // the birthday lists stay as they were

  // A refused insert takes the ones before it back.
  exec("delete from SRCLSJ");
  // The trigger aborts only the insert for 顾客甲. A count of 0 afterwards shows that the other
  // insert in the same handling was rolled back too.
  exec("create trigger refuse before insert on SRCLSJ when new.XM='顾客甲' begin select raise(abort,'拒绝'); end");
  w->selectNode(TaskListWindow::AllBirthdays);
  selectRows(w, {0, 1});
  scripted.inputs.push_back(QString("已处理"));
  w->HandleTaskItems();
  EXPECT_EQ(scalar("select count(*) from SRCLSJ").toInt(), 0);
  EXPECT_EQ(scripted.records.back().title, "出错信息：");
}

TEST_F(TaskList, ModifyNeedsASelectedToDoRow) {
  now = QDateTime(QDate(2024, 5, 7), QTime(8, 0));
  start();
  addTask("事项", "2024-05-08 10:00:00");
  addPerson("KHSJ", 1, "寿星", "1980-05-07");
  TaskListWindow* w = openList();
  // A row of -1 clears the selection, so Modify has nothing to edit and only shows the balloon.
  w->list()->selectRow(-1);
  w->ModifyTaskItem();
  EXPECT_EQ(scripted.balloonTexts().value(0),
            "您还没选中您要修改的数据！请先选中再按修改按钮！（你可以直接按F4键操作）");
  EXPECT_EQ(w->editor(), nullptr);
  w->selectNode(TaskListWindow::AllBirthdays);
  w->list()->selectRow(0);
  w->ModifyTaskItem();  // F4 on a birthday list does nothing
  EXPECT_EQ(w->editor(), nullptr);
  w->selectNode(TaskListWindow::AllTasks);
  w->list()->selectRow(0);
  w->ModifyTaskItem();
  ASSERT_NE(w->editor(), nullptr);
  EXPECT_EQ(w->editor()->windowTitle(), "修改待办事件信息");
}

TEST_F(TaskList, TheFunctionKeysWorkWhileTheWindowIsActive) {
  start();
  TaskListWindow* w = openList();
  main->activateWindow();
  // QTRY_VERIFY polls until the window's F3 shortcut is registered; a key sent before that would
  // be missed.
  QTRY_VERIFY(ui::FindShortcut("F3") != 0);
  QTest::keyPress(w->list(), Qt::Key_F3);
  // The registry is polled after the press and again after the release, so the key is seen going
  // down and then up.
  ui::ShortcutRegistry::instance().PollShortcuts();
  QTest::keyRelease(w->list(), Qt::Key_F3);
  ui::ShortcutRegistry::instance().PollShortcuts();
  ASSERT_NE(w->editor(), nullptr);
  EXPECT_EQ(w->editor()->windowTitle(), "添加新待办事件");
}

TEST_F(TaskList, MovingTheSplitterMovesThePanesAndIsRemembered) {
  start();
  TaskListWindow* w = openList();
  auto* splitter = control<ui::SplitterBar>(w, "分隔条1");
  auto* tree = control<QWidget>(w, "树型框1");
  const int treeWidth = tree->width(), listWidth = w->list()->width();
  // Dragging the bar by 60 pixels widens the tree by 60 and narrows the list by 60. The list then
  // starts 3 pixels right of the bar, and the bar's x is saved under 分隔位置.
  splitter->dragTo(splitter->x() + 60);
  EXPECT_EQ(tree->width(), treeWidth + 60);
  EXPECT_EQ(w->list()->width(), listWidth - 60);
  EXPECT_EQ(w->list()->x(), splitter->x() + 3);
  EXPECT_EQ(app->Settings.read("待办事项窗口", "分隔位置").toInt(), splitter->x());
}

TEST_F(TaskList, ExportsTheWholeQueryAndPrintsWithTheNodeAsHeader) {
  start();
  for (int i = 0; i < 3; ++i) addTask(QString("事项%1").arg(i), "2024-05-08 10:00:00");
  app->PageSize = 2;
  TaskListWindow* w = openList();
  w->RefreshTaskList();
  // Only one page of two rows is shown, yet the export below writes the whole query to the
  // scripted file and opens it.
  ASSERT_EQ(w->list()->rowCount(), 2);
  const QString file = home.file("待办.xlsx");
  scripted.files.push_back(file);
  w->ExportTaskList();
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_EQ(launcher.opened, QStringList{file});

  w->selectNode(TaskListWindow::PendingTasks);
  w->PrintTaskList();
  QWidget* settings = nullptr;
  // The print settings window is found among the top-level widgets as the one holding a 页眉 field.
  // Its header is the current node's caption.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->findChild<QLineEdit*>("页眉")) settings = top;
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->findChild<QLineEdit*>("标题")->text(), "待办事项列表");
  EXPECT_EQ(settings->findChild<QLineEdit*>("页眉")->text(), "待办");
  // Deleted here so the dialog does not stay open into later tests.
  delete settings;
}

}  // namespace
