// The reminder schedule on an injected clock: when the pop-up comes, when an item goes
// overdue, postponing and handling from the pop-up, the editor renewing the schedule.
#include "tests/sales/SalesFixture.h"

#include "sales/ReminderWindow.h"
#include "sales/TaskEditWindow.h"
#include "sales/TaskListWindow.h"
#include "tests/support/Shots.h"
#include "ui/HotkeyRegistry.h"
#include "ui/ReportList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QLineEdit>
#include <QTimer>

using namespace sk;
using sales::ReminderWindow;

namespace {

// Fixture for the reminder tests: it adds pending tasks straight into DBSJ, moves the clock and
// runs one reminder tick, reads a task's CLQK state, and reaches the main window's reminder timer
// and the single open pop-up.
class Reminders : public test::SalesFixture {
 protected:
  // Inserts a pending ('待办') task whose due time is TXSJ and whose advance in minutes is TQSJ;
  // SHTX defaults to '是' so the task takes part in reminders, and the new row's ID is returned.
  qint64 addTask(const QString& text, const QString& due, int advance, const QString& remind = "是") {
    exec("insert into DBSJ (NR,TXSJ,TQSJ,SHTX,CLQK) values (?,?,?,?,'待办')", {text, due, advance, remind});
    return db().lastInsertId();
  }
  // One tick at the given time of 7 May 2024.
  void tickAt(int h, int m, int s = 0) {
    // The clock is set before the tick runs, so ReminderTick sees exactly this moment.
    now = QDateTime(QDate(2024, 5, 7), QTime(h, m, s));
    sales::ReminderTick();
  }
  QString state(qint64 id) { return scalar("select CLQK from DBSJ where ID=?", {id}).toString(); }
  QTimer* timer() { return main->reminderTimer(); }
  // Returns null while no pop-up is open; the tests use this to check whether one has appeared.
  static ReminderWindow* popup() { return ReminderWindow::openWindow(); }
};

// Due 10:00 with an advance of 15 gives an alert time of 9:45; scheduling starts a one-second
// timer.
TEST_F(Reminders, PopsUpFromTheAlertTimeAndGoesOverdueAfterTheDueTime) {
  start();
  const qint64 item = addTask("给供应商打电话", "2024-05-07 10:00:00", 15);
  commands().run(ScheduleNextReminderCommand);
  EXPECT_TRUE(timer()->isActive());
  EXPECT_EQ(timer()->interval(), 1000);
  EXPECT_EQ(sales::reminderSchedule().NextReminderAlertTime, QDateTime(QDate(2024, 5, 7), QTime(9, 45)));

  // One second before the alert nothing opens; at 9:45:00 exactly the pop-up appears, so the alert
  // time itself counts.
  tickAt(9, 44, 59);
  EXPECT_EQ(popup(), nullptr);
  tickAt(9, 45, 0);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->windowTitle(), "事件提醒：");
  EXPECT_EQ(control<QLabel>(popup(), "时间标签")->text(), "2024/05/07 10:00:00");
  EXPECT_EQ(control<QPlainTextEdit>(popup(), "内容框")->toPlainText(), "    给供应商打电话");
  // By default the second radio button is checked when the pop-up opens.
  EXPECT_TRUE(control<QRadioButton>(popup(), "单选框2")->isChecked());
  test::saveShot(popup()->grab().toImage(), "reminder-window.png");

  ReminderWindow* first = popup();
  tickAt(9, 50);
  EXPECT_EQ(popup(), first);  // one pop-up at a time
  // Exactly at the due time the task is still pending; it is marked overdue only one second later,
  // and with nothing left to track the schedule is emptied and the timer stops.
  tickAt(10, 0, 0);
  EXPECT_EQ(state(item), "待办");
  tickAt(10, 0, 1);
  EXPECT_EQ(state(item), "过期未完成");
  EXPECT_TRUE(sales::reminderSchedule().NextReminderId.isEmpty());
  EXPECT_FALSE(timer()->isActive());
}

// Postponing by 5 minutes moves the due time from 10:00 to 10:05 and lowers the advance from 15 to
// 11. The next alert is then 10:05 minus 11 minutes, which is 9:54; the ticks at 9:53:59 and
// 9:54:00 check that time.
TEST_F(Reminders, PostponingFiveMinutesAtNineFiftyMovesTheTimes) {
  start();
  const qint64 item = addTask("盘点", "2024-05-07 10:00:00", 15);
  commands().run(ScheduleNextReminderCommand);
  tickAt(9, 50, 20);
  ASSERT_NE(popup(), nullptr);
  control<QRadioButton>(popup(), "单选框1")->setChecked(true);
  control<QComboBox>(popup(), "组合框1")->setCurrentText("5");
  popup()->ConfirmReminder();
  // Lets the events queued by the confirm run before the row is read back.
  QApplication::processEvents();
  EXPECT_EQ(scalar("select TXSJ from DBSJ where ID=?", {item}).toString(), "2024-05-07 10:05:00");
  EXPECT_EQ(scalar("select TQSJ from DBSJ where ID=?", {item}).toInt(), 11);
  EXPECT_EQ(state(item), "待办");
  tickAt(9, 53, 59);
  EXPECT_EQ(popup(), nullptr);
  tickAt(9, 54, 0);
  EXPECT_NE(popup(), nullptr);
}

TEST_F(Reminders, HandledFromThePopUpTheNextItemIsTracked) {
  start();
  // An advance of 0 puts the alert at the due time, so the tick at 10:00 opens the pop-up.
  const qint64 first = addTask("第一件", "2024-05-07 10:00:00", 0);
  const qint64 second = addTask("第二件", "2024-05-07 11:00:00", 30);
  commands().run(ScheduleNextReminderCommand);
  EXPECT_EQ(sales::reminderSchedule().NextReminderId, QString::number(first));
  tickAt(10, 0);
  ASSERT_NE(popup(), nullptr);
  // Text typed here becomes the task's new CLQK state, and CLSJ records the tick time at which it
  // was handled. The schedule then moves on to the second task.
  control<QLineEdit>(popup(), "编辑框2")->setText("已打过电话");
  popup()->ConfirmReminder();
  QApplication::processEvents();
  EXPECT_EQ(state(first), "已打过电话");
  EXPECT_EQ(scalar("select CLSJ from DBSJ where ID=?", {first}).toString(), "2024-05-07 10:00:00");
  EXPECT_EQ(sales::reminderSchedule().NextReminderId, QString::number(second));
}

TEST_F(Reminders, AnItemWithoutReminderNeverPopsUpNorGoesOverdue) {
  start();
  // With SHTX '否' the task is never scheduled, so the timer stays off and no tick opens a pop-up
  // or marks the task overdue.
  const qint64 item = addTask("不提醒", "2024-05-07 10:00:00", 15, "否");
  commands().run(ScheduleNextReminderCommand);
  EXPECT_FALSE(timer()->isActive());
  for (int m : {45, 59}) tickAt(9, m);
  tickAt(10, 30);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(state(item), "待办");
}

TEST_F(Reminders, AnItemDueWhileAnotherPopUpWaitsGoesOverdueWithoutPoppingUp) {
  start();
  // The first task alerts at 9:50. The second is due at 10:05 with a 1-minute advance, so its
  // alert is at 10:04, while the first task's pop-up is still open.
  const qint64 first = addTask("第一件", "2024-05-07 10:00:00", 10);
  const qint64 second = addTask("第二件", "2024-05-07 10:05:00", 1);
  commands().run(ScheduleNextReminderCommand);
  tickAt(9, 50);
  ReminderWindow* shown = popup();
  ASSERT_NE(shown, nullptr);
  tickAt(10, 6);  // the first goes overdue, the second is tracked and already overdue
  EXPECT_EQ(state(first), "过期未完成");
  // The second task becomes tracked only after the first goes overdue at 10:06, so it is already
  // overdue. The next tick marks it without opening a second pop-up.
  tickAt(10, 6, 1);
  EXPECT_EQ(state(second), "过期未完成");
  EXPECT_EQ(popup(), shown);
}

TEST_F(Reminders, DeletingTheTrackedItemTracksTheNextOne) {
  start();
  const qint64 first = addTask("第一件", "2024-05-07 10:00:00", 0);
  const qint64 second = addTask("第二件", "2024-05-07 11:00:00", 0);
  commands().run(ScheduleNextReminderCommand);
  auto* w = open<sales::TaskListWindow>("待办事项");
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->list()->itemData(0), first);
  w->list()->selectRow(0);
  // The scripted Yes answers the delete confirmation; deleting the tracked task moves the schedule
  // to the next one.
  scripted.answers.push_back(prompts::Answer::Yes);
  w->DeleteTaskItems();
  EXPECT_EQ(sales::reminderSchedule().NextReminderId, QString::number(second));
  EXPECT_EQ(w->list()->rowCount(), 1);
}

TEST_F(Reminders, AnOverdueMarkThatCannotBeWrittenIsReportedOnceAndPassedOver) {
  start();
  const qint64 broken = addTask("坏的", "2024-05-07 10:00:00", 0);
  const qint64 next = addTask("好的", "2024-05-07 12:00:00", 0);
  // The trigger aborts every update of the broken row, so marking it overdue at 10:00:01 fails.
  exec(QString("create trigger refuse before update on DBSJ when old.ID=%1 begin select raise(abort,'只读'); end").arg(broken));
  commands().run(ScheduleNextReminderCommand);
  tickAt(10, 0, 1);
  EXPECT_EQ(sales::reminderSchedule().NextReminderId, QString::number(next));
  // The four later ticks still produce only the one error message, and the broken row stays
  // pending.
  for (int s = 2; s < 6; ++s) tickAt(10, 0, s);
  int errors = 0;
  for (const auto& r : scripted.records) errors += r.title == "出错信息：";
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(state(broken), "待办");
}

TEST_F(Reminders, TheEditorAddsAndChangesItemsAndRenewsTheSchedule) {
  start();
  auto* list = open<sales::TaskListWindow>("待办事项");
  ASSERT_NE(list, nullptr);
  list->AddTaskItem();
  sales::TaskEditWindow* editor = list->editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->windowTitle(), "添加新待办事件");
  EXPECT_EQ(control<QLineEdit>(editor, "小时框")->text(), "9");
  test::saveShot(editor->grab().toImage(), "task-edit-window.png");

  // Not closed after adding: the text box empties for the next item.
  control<QCheckBox>(editor, "选择框1")->click();
  EXPECT_EQ(app->Settings.read("添加新待办事件", "添加后关闭"), "假");
  control<QLineEdit>(editor, "小时框")->setText("10");
  control<QLineEdit>(editor, "分框")->setText("0");
  control<QLineEdit>(editor, "秒框")->setText("0");
  control<QLineEdit>(editor, "提前时间框")->setText("15");
  for (const char* text : {"订货", "付租金"}) {
    control<QPlainTextEdit>(editor, "内容框")->setPlainText(QString::fromUtf8(text));
    editor->SaveTaskItem();
    EXPECT_TRUE(control<QPlainTextEdit>(editor, "内容框")->toPlainText().isEmpty());
  }
  // The schedule is renewed only when the editor closes; at that point both saved tasks are listed
  // and the timer runs.
  EXPECT_TRUE(sales::reminderSchedule().NextReminderId.isEmpty());  // renewed when the editor goes
  editor->close();
  QApplication::processEvents();
  EXPECT_EQ(list->editor(), nullptr);
  EXPECT_EQ(list->list()->rowCount(), 2);
  EXPECT_EQ(scalar("select count(*) from DBSJ where TXSJ='2024-05-07 10:00:00' and TQSJ=15 and SHTX='是' and CLQK='待办'").toInt(), 2);
  EXPECT_FALSE(sales::reminderSchedule().NextReminderId.isEmpty());
  EXPECT_TRUE(timer()->isActive());

  // Changing one: its values are loaded, F2 saves and closes.
  list->list()->selectRow(1);
  // In change mode the close-after-adding box is hidden and the task's content is loaded from
  // column 1 of the selected row. Unticking 选择框2 saves SHTX as '否'.
  list->ModifyTaskItem();
  editor = list->editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(control<QCheckBox>(editor, "选择框1")->isVisible());
  EXPECT_EQ(control<QPlainTextEdit>(editor, "内容框")->toPlainText(), list->list()->text(1, 1));
  control<QCheckBox>(editor, "选择框2")->setChecked(false);
  const qint64 id = list->list()->itemData(1);
  // F2 belongs to the editor while it is the active window.
  editor->activateWindow();
  // The F2 hotkey is registered only while the editor is the active window, so the test waits for
  // a nonzero hotkey id before pressing the key.
  QTRY_VERIFY(editor->TaskEditHotkeyId() != 0);
  QTest::keyClick(control<QPlainTextEdit>(editor, "内容框"), Qt::Key_F2);
  QApplication::processEvents();
  EXPECT_EQ(scalar("select SHTX from DBSJ where ID=?", {id}).toString(), "否");
  QTRY_VERIFY(list->editor() == nullptr);

  // An editor that saved goes with its list window and still renews the schedule.
  exec("update DBSJ set CLQK='已完成'");
  commands().run(ScheduleNextReminderCommand);
  list->AddTaskItem();
  control<QPlainTextEdit>(list->editor(), "内容框")->setPlainText("最后一件");
  list->editor()->SaveTaskItem();
  ASSERT_NE(list->editor(), nullptr);
  EXPECT_EQ(scalar("select count(*) from DBSJ where CLQK='待办'").toInt(), 1);
  QPointer<sales::TaskListWindow> gone(list);
  // Closing all MDI children also closes the editor with its list window, and the schedule is
  // still renewed.
  main->closeAllMdiChildren();
  QTRY_VERIFY(gone.isNull());
  EXPECT_FALSE(sales::reminderSchedule().NextReminderId.isEmpty());
}

// A time typed beyond the clock, an advance the column cannot hold and an empty text are
// refused at their box as typed, and nothing is written; the edge values beside them are saved
// as typed.
TEST_F(Reminders, TheEditorRefusesATimeBeyondTheClockAndAnEmptyText) {
  start();
  auto* list = open<sales::TaskListWindow>("待办事项");
  ASSERT_NE(list, nullptr);
  list->AddTaskItem();
  sales::TaskEditWindow* editor = list->editor();
  ASSERT_NE(editor, nullptr);
  // Unticked so the editor stays open for every case in the table.
  control<QCheckBox>(editor, "选择框1")->setChecked(false);  // stays open
  auto* text = control<QPlainTextEdit>(editor, "内容框");
  const QString advance = "提前时间必须是0到32767之间的整数";
  const struct {
    const char* box;
    const char* typed;
    const char* content;
    QString refusal;  // empty: saved
  } cases[] = {
      {"小时框", "25", "订货", "小时必须是0到23之间的整数"},
      {"小时框", "24", "订货", "小时必须是0到23之间的整数"},
      {"小时框", "", "订货", "小时必须是0到23之间的整数"},
      {"小时框", "-1", "订货", "小时必须是0到23之间的整数"},
      {"分框", "60", "订货", "分钟必须是0到59之间的整数"},
      {"分框", "1.5", "订货", "分钟必须是0到59之间的整数"},
      {"秒框", "99", "订货", "秒必须是0到59之间的整数"},
      {"秒框", "abc", "订货", "秒必须是0到59之间的整数"},
      {"提前时间框", "-5", "订货", advance},
      {"提前时间框", "99999", "订货", advance},
      {"提前时间框", "", "订货", advance},
      {"提前时间框", "1e3", "订货", advance},
      {"小时框", "23", "", "内容不能为空"},
      {"小时框", "23", " \n\u3000", "内容不能为空"},
      {"小时框", "23", "订货", ""},
      {"分框", "59", "付租金", ""},
      {"提前时间框", "32767", "盘点", ""},
  };
  // Each case clears the message records and counts the rows first. It resets all four time boxes
  // to "0", then deletes the chosen box's text and types the keys in. Every key is taken as typed,
  // so any refusal comes from the save.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.typed + " " + c.content);
    scripted.records.clear();
    const int before = scalar("select count(*) from DBSJ").toInt();
    for (const char* name : {"小时框", "分框", "秒框", "提前时间框"}) control<QLineEdit>(editor, name)->setText("0");
    auto* box = control<QLineEdit>(editor, c.box);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, c.typed);
    EXPECT_EQ(box->text(), c.typed);  // every key taken as typed
    text->setPlainText(QString::fromUtf8(c.content));
    editor->SaveTaskItem();
    if (c.refusal.isEmpty()) {
      EXPECT_TRUE(scripted.records.empty());
      EXPECT_EQ(scalar("select count(*) from DBSJ").toInt(), before + 1);
    } else {
      EXPECT_EQ(scripted.balloonTexts(), QStringList{c.refusal});
      // A refusal about empty content is anchored on the content box, and any other refusal on the
      // typed box; focus moves to that same widget.
      QWidget* at = c.refusal.startsWith("内容") ? static_cast<QWidget*>(text) : box;
      EXPECT_EQ(scripted.records[0].anchor, at);
      EXPECT_EQ(editor->focusWidget(), at);
      EXPECT_EQ(scalar("select count(*) from DBSJ").toInt(), before);
    }
  }
  QStringList saved;
  // substr from character 12 drops the "YYYY-MM-DD " part of TXSJ. The three saved cases give hour
  // 23, minute 59 and an advance of 32767, each with every other box at 0.
  for (const QVariantList& r : db().query("select substr(TXSJ, 12) || ' ' || TQSJ from DBSJ order by ID").rows())
    saved << r.value(0).toString();
  EXPECT_EQ(saved, (QStringList{"23:00:00 0", "00:59:00 0", "00:00:00 32767"}));
}

TEST_F(Reminders, TheTickWaitsWhileTheFileIsClosedAndANewFileIsReadAnew) {
  start();
  const qint64 item = addTask("第一件", "2024-05-07 10:00:00", 0);
  commands().run(ScheduleNextReminderCommand);
  ASSERT_TRUE(timer()->isActive());
  // While the database is closed a tick reports nothing and changes nothing; after reopening, the
  // task is still pending even though 10:00:01 has passed.
  db().close();
  tickAt(10, 0, 1);
  EXPECT_TRUE(scripted.records.empty());
  ASSERT_TRUE(db().open(home.file("data.mdb")));
  EXPECT_EQ(state(item), "待办");

  // Cleared data: nothing is tracked any more.
  scripted.answers.push_back(prompts::Answer::Yes);
  main->runCommand("清空数据");
  EXPECT_EQ(scalar("select count(*) from DBSJ").toInt(), 0);
  EXPECT_TRUE(sales::reminderSchedule().NextReminderId.isEmpty());
  EXPECT_FALSE(timer()->isActive());
}

}  // namespace
