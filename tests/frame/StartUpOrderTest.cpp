// The home page is built after the login window is on the screen (its rankings are the slow
// part of a start at a large shop), and is there at the latest when the main window shows.
#include "tests/frame/FrameFixture.h"

#include "frame/HomePageWindow.h"
#include "frame/OpenMdiChild.h"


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
  for (int i = 0; i < 50 && homePages() == 0; ++i) QTest::qWait(10);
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

}  // namespace
