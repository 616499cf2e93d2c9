// The home page is built after the login window is on the screen (its rankings are the slow
// part of a start at a large shop), and is there at the latest when the main window shows.
#include "tests/frame/FrameFixture.h"

#include "frame/HomePageWindow.h"
#include "frame/OpenMdiChild.h"
#include "frame/Passwords.h"
#include "tests/support/BusyWork.h"
#include "tests/support/QueuedInput.h"
#include "ui/ReportList.h"


using namespace sk;

namespace {

class StartUpOrder : public test::FrameFixture {
 protected:
  int homePages() const { return int(mdiChildren<HomePageWindow>().size()); }
};

TEST_F(StartUpOrder, HomePageFollowsThePaintedLoginWindow) {
  startUp();
  EXPECT_EQ(homePages(), 0);  // nothing stands between start and the login window
  LoginWindow* login = loginWindow();
  ASSERT_NE(login, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(login));
  for (int i = 0; i < 1000 && homePages() == 0; ++i) QTest::qWait(10);
  EXPECT_EQ(homePages(), 1);
  EXPECT_FALSE(main->isVisible());
  logInAs("系统管理员");
  EXPECT_TRUE(main->isVisible());
  EXPECT_EQ(homePages(), 1);
}

TEST_F(StartUpOrder, LoggingInBeforeThePaintShowsTheHomePageToo) {
  startUp();
  logInAs("系统管理员");  // straight away, before the events that paint the login window
  EXPECT_TRUE(main->isVisible());
  EXPECT_EQ(homePages(), 1);
  QApplication::processEvents();
  EXPECT_EQ(homePages(), 1);  // and only once
}

// At a shop of 150,000 sales lines the home page's rankings read them behind the login window.
// The login window is another window: what is typed into it while the home page is built is
// taken, before the work began and during it. A password typed then logs in with that password;
// a wrong one is refused as when the program is idle.
TEST_F(StartUpOrder, TheLoginWindowTakesWhatIsTypedWhileTheHomePageIsBuiltBehindIt) {
  startUp();
  auto& db = app->DbConnection;
  ASSERT_TRUE(db.execute("insert into TSSJ (ID, XM, BM, MM) values (2, '小李', '管理员', ?)", {HashPassword("abc")}))
      << db.lastError().toStdString();
  ASSERT_TRUE(db.execute(
      "with recursive n(i) as (select 1 union all select i + 1 from n where i < 150000) "
      "insert into XSSJ (KHXM, SPTM, TSXM, XSRQ, DJ, CBJ, SL, JE, JF, PH, SKFS, ZK) "
      "select '客户' || (i % 5000), printf('69%011d', i % 3000), '小李', "
      "printf('2023-%02d-%02d 10:00:00', i % 12 + 1, i % 28 + 1), 100, 50, 1, i % 977, 0, i / 3 + 1, '现金', 1 from n"));

  namespace queued = test::queued;
  struct Case {
    const char* typed;  // "a" before the home page is built, the rest and Enter during it
    bool logsIn;
  };
  for (const Case& c : {Case{"abc", true}, Case{"abd", false}}) {
    SCOPED_TRACE(c.typed);
    nextRun();
    startUp();
    LoginWindow* login = loginWindow();
    ASSERT_NE(login, nullptr);
    auto* password = control<QLineEdit>(login, "密码框");
    auto* names = control<QComboBox>(login, "销售员框");
    names->setCurrentIndex(names->findText("小李"));
    ASSERT_EQ(names->currentText(), "小李");
    login->activateWindow();
    QApplication::setActiveWindow(login);
    password->setFocus();
    ASSERT_EQ(homePages(), 0);

    const QString typed = QString::fromLatin1(c.typed);
    queued::keys(password, typed.left(1));
    {
      test::DuringBusyWork during(main, [&] {
        queued::keys(password, typed.mid(1));
        queued::key(password, QEvent::KeyPress, Qt::Key_Return);
        queued::key(password, QEvent::KeyRelease, Qt::Key_Return);
      });
      for (int i = 0; i < 20 && homePages() == 0; ++i) QApplication::processEvents();
      for (int i = 0; i < 3; ++i) QApplication::processEvents();
      EXPECT_EQ(during.pieces, 1);
    }
    ASSERT_EQ(homePages(), 1);
    // The rankings read the lines: ten customers at the top.
    EXPECT_GE(mdiChildren<HomePageWindow>().first()->findChild<ui::ReportList*>("超级列表框1")->rowCount(), 10);
    if (c.logsIn) {
      EXPECT_EQ(loginWindow(), nullptr);
      EXPECT_TRUE(main->isVisible());
      EXPECT_EQ(app->CurrentOperatorName, "小李");
      EXPECT_TRUE(scripted.records.empty());
      continue;
    }
    EXPECT_EQ(scripted.balloonTexts(), QStringList{"密码不正确请纠正！"});
    EXPECT_EQ(loginWindow(), login);
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(password->text(), typed);
    // Typed when the program is idle: the same refusal, then the right password logs in.
    queued::key(password, QEvent::KeyPress, Qt::Key_Return);
    queued::key(password, QEvent::KeyRelease, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(scripted.balloonTexts().size(), 2);
    password->clear();
    queued::keys(password, "abc");
    queued::key(password, QEvent::KeyPress, Qt::Key_Return);
    queued::key(password, QEvent::KeyRelease, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(loginWindow(), nullptr);
    EXPECT_EQ(app->CurrentOperatorName, "小李");
  }
}

}  // namespace
