// The start of the program in an empty directory, the login that shows the main window, and
// the ways out before and after it.
#include "tests/frame/FrameFixture.h"

#include "frame/NavigationBar.h"
#include "frame/SharedRoutines.h"
#include "frame/SplashWindow.h"
#include "platform/files/IniFile.h"
#include "platform/files/PackedData.h"
#include "platform/files/SafeFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QTimer>

using namespace sk;

namespace {

// The fixture adds nothing of its own; startUp, logInAs, loginWindow, control, confirm, home, app,
// main and scripted all come from FrameFixture.
class StartUp : public test::FrameFixture {};

TEST_F(StartUp, EmptyDirectoryGetsFoldersDatabaseAndSettingsAndAsksForLogin) {
  // startUp runs against an empty directory, so everything checked below (the five folders,
  // data.mdb, the settings file and its version key) is what the start created, and the App fields
  // are the values it read back.
  startUp();
  for (const char* folder : {"备份", "客户", "同事", "商品", "供应商"})
    EXPECT_TRUE(QDir(home.file(QString::fromUtf8(folder))).exists()) << folder;
  EXPECT_TRUE(QFile::exists(home.file("data.mdb")));
  EXPECT_EQ(files::IniFile(home.file("配置.ini")).read("其他", "V"), "20090101");
  // 100 is the page size used when the settings give none; SettingsGivePageSizeAndBackupFolder
  // covers the values that fall back to it.
  EXPECT_EQ(app->PageSize, 100);
  EXPECT_EQ(app->BackupFolder, home.file("备份"));
  EXPECT_EQ(main->windowTitle(), "澄禾服装销售管理系统(单机版)  No.20180418");
  EXPECT_EQ(main->size(), QSize(1000, 700));

  LoginWindow* login = loginWindow();
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->windowTitle(), "人员登录窗口");
  auto* box = control<QComboBox>(login, "销售员框");
  // A fresh database offers exactly one operator, already selected in the box.
  ASSERT_EQ(box->count(), 1);
  EXPECT_EQ(box->currentText(), "系统管理员");
  EXPECT_FALSE(main->isVisible());
  EXPECT_TRUE(app->CurrentOperatorName.isEmpty());
  // A clean start records no prompt of any kind.
  EXPECT_TRUE(scripted.records.empty());
}

TEST_F(StartUp, EmptyPasswordLogsTheFirstOperatorInAndShowsTheMainWindow) {
  startUp();
  // logInAs goes through the login window the fixture found, naming the operator whose password
  // stays empty.
  logInAs("系统管理员");
  EXPECT_TRUE(main->isVisible());
  EXPECT_EQ(loginWindow(), nullptr);
  EXPECT_EQ(app->CurrentOperatorName, "系统管理员");
  EXPECT_EQ(app->CurrentOperatorRole, "管理员");
  EXPECT_EQ(main->statusPart(0)->text(), "系统管理员");
  EXPECT_FALSE(app->programEnding);

  // The clock part: date, time and the weekday of that date, refreshed by 时钟1.
  const QString clock = main->statusPart(1)->text();
  const QDate today = QDate::currentDate();
  // Today or yesterday is accepted so a run that crosses midnight between the last tick and
  // QDate::currentDate still passes.
  EXPECT_TRUE(clock.startsWith(FormatDate(today)) || clock.startsWith(FormatDate(today.addDays(-1)))) << clock.toStdString();
  EXPECT_TRUE(clock.endsWith(WeekdayName(today)) || clock.endsWith(WeekdayName(today.addDays(-1))));
  auto* timer = main->findChild<QTimer*>("时钟1");
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 1000);
  // The part is cleared and timeout is invoked by hand, which shows the timer's slot writes the
  // clock without waiting a second for a real tick.
  main->statusPart(1)->clear();
  QMetaObject::invokeMethod(timer, "timeout");
  EXPECT_FALSE(main->statusPart(1)->text().isEmpty());
}

TEST_F(StartUp, SplashBuildsTheHiddenMainWindowAndGoesAway) {
  // The splash is built outside startUp; run returns the main window it made, which must be the
  // one App records, still hidden, with the login window already open.
  QPointer<SplashWindow> splash = new SplashWindow;
  EXPECT_EQ(splash->size(), QSize(258, 60));
  main = splash->run();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(app->mainWindow, main);
  EXPECT_FALSE(main->isVisible());
  EXPECT_NE(loginWindow(), nullptr);
  EXPECT_FALSE(app->programEnding);
  // Flushing DeferredDelete runs the splash's deferred deletion; the QPointer then reads null,
  // which shows the splash removed itself.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(splash);
}

TEST_F(StartUp, WrongPasswordShowsTheBalloonAndChangesNothing) {
  startUp();
  LoginWindow* login = loginWindow();
  // confirm picks the operator, types the password and confirms; the refusal balloon is anchored
  // on the password box.
  confirm(login, "系统管理员", "x");
  ASSERT_EQ(scripted.balloonTexts(), QStringList{"密码不正确请纠正！"});
  EXPECT_EQ(scripted.records.back().anchor, control<QLineEdit>(login, "密码框"));
  // Enter confirms from any box, once.
  QTest::keyClick(control<QLineEdit>(login, "密码框"), Qt::Key_Return);
  QTest::keyClick(control<QComboBox>(login, "销售员框"), Qt::Key_Return);
  // Each Enter confirms exactly once, so the first refusal and the two keys make three balloons.
  EXPECT_EQ(scripted.balloonTexts().size(), 3);
  EXPECT_EQ(loginWindow(), login);
  EXPECT_FALSE(main->isVisible());
  EXPECT_TRUE(app->CurrentOperatorName.isEmpty());
  EXPECT_TRUE(app->CurrentOperatorRole.isEmpty());
}

TEST_F(StartUp, ClosingTheLoginWindowFirstEndsTheProgramWithTheMainWindowNeverShown) {
  startUp();
  // The exit button is clicked before any login; processEvents lets the close and the program's
  // ending run.
  QTest::mouseClick(control<QPushButton>(loginWindow(), "退出按钮"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(app->programEnding);
  EXPECT_FALSE(main->isVisible());
  EXPECT_EQ(loginWindow(), nullptr);
  // Nobody logged in: no exit backup.
  EXPECT_TRUE(QDir(home.file("备份")).entryList(QDir::Files).isEmpty());
  // The selected operator is still written to the settings on the way out, under the login
  // window's section.
  EXPECT_EQ(files::IniFile(home.file("配置.ini")).read("人员登录窗口", "销售员"), "系统管理员");
}

TEST_F(StartUp, SettingsGivePageSizeAndBackupFolder) {
  struct Case {
    const char* pageSize;
    int expected;
  };
  // Each case writes a page size and a backup path, then starts: 20 is taken as is, while 0,
  // non-numeric text and empty text all fall back to 100.
  for (const Case& c : {Case{"20", 20}, Case{"0", 100}, Case{"abc", 100}, Case{"", 100}}) {
    SCOPED_TRACE(c.pageSize);
    files::IniFile ini(home.file("配置.ini"));
    ini.write("设置", "每页记录数", c.pageSize);
    ini.write("记忆", "备份路径", home.file("别处"));
    startUp();
    EXPECT_EQ(app->PageSize, c.expected);
    EXPECT_EQ(app->BackupFolder, home.file("别处"));
    // main is deleted after each run so that the next startUp builds a new main window.
    delete main;
    main = nullptr;
  }
}

TEST_F(StartUp, DamagedDatabaseDeclinedEndsTheProgramBeforeTheLogin) {
  // Plain text in place of data.mdb makes the database unreadable; the scripted No declines the
  // restore, so startUp returns false and no login window is made.
  ASSERT_TRUE(files::replaceFile(home.file("data.mdb"), "no database"));
  scripted.answers = {prompts::Answer::No};
  main = new MainWindow;
  EXPECT_FALSE(main->startUp());
  EXPECT_TRUE(app->programEnding);
  EXPECT_EQ(loginWindow(), nullptr);
  EXPECT_EQ(scripted.messageTexts(), QStringList{"数据库已损坏，是否用备份文件还原？"});
}

TEST_F(StartUp, ReminderIsScheduledAtStartAndTheReminderTimerRunsTheTick) {
  int scheduled = 0, ticks = 0;
  // The registered commands stand in for the reminder routines as counters, so the test counts how
  // often start-up schedules and how often the timer ticks.
  registerCommand(ScheduleNextReminderCommand, [&] { ++scheduled; });
  registerCommand(ReminderTickCommand, [&] { ++ticks; });
  startUp();
  EXPECT_EQ(scheduled, 1);
  QTimer* reminder = main->reminderTimer();
  EXPECT_EQ(reminder->objectName(), "时钟2");
  EXPECT_FALSE(reminder->isActive());
  QMetaObject::invokeMethod(reminder, "timeout");
  EXPECT_EQ(ticks, 1);
}

TEST_F(StartUp, ExitWritesTheDaysBackupThatUnpacksToTheDatabase) {
  startUp();
  logInAs("系统管理员");
  // The inserted row shows the backup was written after the change; the file is named after the
  // day of the month, so the 7th gives 自动备份7.bf.
  ASSERT_TRUE(app->DbConnection.execute("INSERT INTO TSLB (ID, LBMC, LBWZ) VALUES (9, '收银', 9)"));
  ASSERT_TRUE(main->runCommand("退出"));
  EXPECT_TRUE(app->programEnding);
  EXPECT_FALSE(main->isVisible());

  const QString backup = home.file(QStringLiteral("备份/自动备份%1.bf").arg(QDate::currentDate().day()));
  const auto packed = files::readFile(backup);
  ASSERT_TRUE(packed.has_value());
  const auto bytes = files::UnpackBytes(*packed);
  ASSERT_TRUE(bytes.has_value());
  const QString copy = home.file("copy.mdb");
  ASSERT_TRUE(files::replaceFile(copy, *bytes));
  db::Connection c;
  ASSERT_TRUE(c.open(copy));
  EXPECT_EQ(c.query("SELECT LBMC FROM TSLB WHERE ID = 9").text(0), "收银");
  c.close();
}

// The close box ends the program too; the connection is closed before the backup is packed, and
// the unpacked backup matches data.mdb byte for byte.
TEST_F(StartUp, CloseBoxClosesTheConnectionThenBacksUp) {
  startUp();
  logInAs("系统管理员");
  main->close();
  EXPECT_FALSE(app->DbConnection.isOpen());
  EXPECT_TRUE(app->programEnding);
  const QString backup = home.file(QStringLiteral("备份/自动备份%1.bf").arg(QDate::currentDate().day()));
  const auto packed = files::readFile(backup);
  ASSERT_TRUE(packed.has_value());
  EXPECT_EQ(files::UnpackBytes(*packed), files::readFile(home.file("data.mdb")));
}

TEST_F(StartUp, MenusToolbarAndNavigationBarAreComplete) {
  startUp();
  QStringList menus;
  // Only visible menu-bar actions count, so menus hidden in this state are left out of the list.
  for (QAction* a : main->menuBar()->actions())
    if (a->isVisible()) menus << a->text();
  EXPECT_EQ(menus, (QStringList{"【系统】", "【工具】", "【窗口】", "【管理窗口】", "【其他窗口】", "【关于】"}));

  QStringList tools;
  int separators = 0;
  for (QAction* a : main->toolBar()->actions()) {
    // Separators are counted apart from the button texts, so the list holds only the named
    // buttons.
    if (a->isSeparator()) ++separators;
    else tools << a->text();
  }
  EXPECT_EQ(separators, 11);
  EXPECT_EQ(tools, (QStringList{"主页", "换班", "销售单", "积分兑换", "积分转账", "登记会员", "钱箱管理", "业务日记",
                                "待办事项", "计算器", "退出"}));

  NavigationBar* nav = main->navigationBar();
  EXPECT_EQ(nav->objectName(), "卷帘式菜单1");
  ASSERT_EQ(nav->count(), 2);
  EXPECT_EQ(nav->itemText(0), "日常事务");
  EXPECT_EQ(nav->itemText(1), "系统设置");
  EXPECT_EQ(nav->group(0)->count(), 11);
  EXPECT_EQ(nav->group(1)->count(), 6);
  EXPECT_EQ(nav->width(), 80);
}

}  // namespace
