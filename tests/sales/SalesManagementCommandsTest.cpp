// 销售管理 and 钱箱管理 from the main window's menu, navigation bar and toolbar.
#include "SalesFixture.h"
#include "frame/OpenMdiChild.h"
#include "lists/ListPane.h"
#include "sales/CashDrawerListWindow.h"
#include "sales/SalesListWindow.h"
#include "sales/SalesManagementCommands.h"
#include "ui/ReportList.h"
#include "ui/SplitterBar.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QTreeWidget>

namespace sk::test {
namespace {

// Adds the two sales-management commands to the registry and to `registered` before start() builds
// the main window. It takes `atStart` after start-up, so the window counts below leave out any
// child already open then.
class SalesManagementCommands : public SalesFixture {
 protected:
  void SetUp() override {
    SalesFixture::SetUp();
    sales::RegisterSalesManagementCommands();
    registered << "销售管理" << "钱箱管理";
    start();
    atStart = allChildren();
  }
  // Counts every subwindow in the main window's MDI area, whether open before start-up or not.
  // This assumes the main window holds a QMdiArea; if it doesn't, the call dereferences null.
  int allChildren() const { return int(main->findChild<QMdiArea*>()->subWindowList().size()); }
  // The children opened since start-up (the home page was open before).
  int childCount() const { return allChildren() - atStart; }
  int atStart = 0;
};

TEST_F(SalesManagementCommands, SalesManagementOpensOnceAndKeepsItsTree) {
  // The two lines fall on 6 and 7 May. The window opens on the newest day, 7, which shows one
  // line. Selecting the first top-level node takes in both days, so the list shows two lines.
  exec("insert into XSSJ (SPTM, XSRQ, JE, PH) values ('T1', '2024-05-06 10:00:00', 10, 1), "
       "('T2', '2024-05-07 08:00:00', 20, 2)");
  auto* w = open<sales::SalesListWindow>("销售管理");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->tree()->currentItem()->text(0), "7");  // the newest day, its lines shown
  EXPECT_EQ(w->listPane()->list()->rowCount(), 1);
  w->tree()->setCurrentItem(w->tree()->topLevelItem(0));
  EXPECT_EQ(w->listPane()->list()->rowCount(), 2);

  // Opened again: activated with its splitter laid out anew, its tree as it was.
  app->Settings.write("销售管理", "分隔位置1", "200");
  EXPECT_EQ(open<sales::SalesListWindow>("销售管理"), w);
  EXPECT_EQ(childCount(), 1);
  EXPECT_EQ(w->findChild<ui::SplitterBar*>("分隔条1")->x(), 200);
  EXPECT_EQ(w->tree()->currentItem(), w->tree()->topLevelItem(0));
}

TEST_F(SalesManagementCommands, CashDrawerRefreshesOnEveryOpeningFromEverySurface) {
  auto* w = open<sales::CashDrawerListWindow>("钱箱管理");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "钱箱管理窗口");
  EXPECT_EQ(w->cashBox()->text(), "0");
  // The row is inserted after the window opened, so the 500 below can only come from reopening it.
  // Reopening is what re-reads the drawer, raising the box from 0.
  exec("insert into QXGL (RQ, SYZJ, XSPH) values ('2024-05-07 08:00:00', 500, 0)");
  main->toolButtonClicked(13);  // 钱箱管理 on the toolbar
  // Lets any queued handling of the toolbar click run before the checks.
  QApplication::processEvents();
  EXPECT_EQ(FindMdiChild<sales::CashDrawerListWindow>(), w);
  EXPECT_EQ(w->cashBox()->text(), "500");
  EXPECT_EQ(w->listPane()->list()->rowCount(), 1);
  EXPECT_EQ(childCount(), 1);
}

// The 营业员 role is refused on the navigation bar with one message and opens nothing. The same
// commands through open() succeed, and the message count stays at 1.
TEST_F(SalesManagementCommands, ASalespersonOpensThemFromTheMenuButNotFromTheNavigationBar) {
  addOperator(5, "小王", "营业员");
  app->CurrentOperatorRole = "营业员";
  main->navigationItemClicked(0, 0);  // 销售管理
  EXPECT_EQ(scripted.messageTexts(), QStringList{"不好意思，您没有操作此项功能的权限！"});
  EXPECT_EQ(childCount(), 0);
  EXPECT_TRUE(open<sales::SalesListWindow>("销售管理"));
  EXPECT_TRUE(open<sales::CashDrawerListWindow>("钱箱管理"));
  EXPECT_EQ(scripted.messageTexts().size(), 1);
}

}  // namespace
}  // namespace sk::test
