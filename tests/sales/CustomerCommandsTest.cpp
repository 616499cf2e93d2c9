// 客户管理 and 登记会员 from the running main window: one window, its splitters kept.
#include "tests/sales/SalesFixture.h"

#include "lists/CategoryTreePane.h"
#include "lists/ListPane.h"
#include "sales/CustomerCommands.h"
#include "sales/CustomerListWindow.h"
#include "tests/support/Shots.h"
#include "ui/ReportList.h"
#include "ui/SplitterBar.h"

#include "frame/MdiClientArea.h"

#include <QMdiArea>
#include <QTabWidget>

namespace sk::test {
namespace {

using sales::CustomerListWindow;

// Fixture that registers the two customer commands after SalesFixture's own setup, so a test's
// start() finds both names ready to open.
class CustomerCommands : public SalesFixture {
 protected:
  void SetUp() override {
    SalesFixture::SetUp();
    sales::RegisterCustomerCommands();
    registered << "客户管理" << "登记会员";
  }
  // Counts the MDI children that are CustomerListWindow, to prove that a second command reuses the
  // open window instead of adding one.
  int customerWindows() const { return int(mdiChildren<CustomerListWindow>().size()); }
};

TEST_F(CustomerCommands, BothCommandsOpenTheOneCustomerWindow) {
  start();
  main->resize(1280, 760);
  exec("insert into KHLB (LBMC, LBWZ) values ('普通会员', 1)");
  // 李四 has an empty FL, so the whole list (index 0) shows both customers and the 普通会员 category
  // (index 1) shows only 张三.
  exec("insert into KHSJ (ID, XM, XB, FL) values (1, '张三', '女', '普通会员'), (2, '李四', '男', '')");
  auto* w = open<CustomerListWindow>("客户管理");
  ASSERT_NE(w, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(w->listPane()->list()->rowCount(), 2);
  EXPECT_EQ(w->categories()->selectedIndex(), 0);
  w->selectCategory(1);
  EXPECT_EQ(w->listPane()->list()->rowCount(), 1);

  EXPECT_EQ(open<CustomerListWindow>("登记会员"), w);
  EXPECT_EQ(open<CustomerListWindow>("客户管理"), w);
  EXPECT_EQ(customerWindows(), 1);
  // Reactivating the existing window leaves its tree where the user left it, so the list still
  // holds one row.
  EXPECT_EQ(w->categories()->selectedIndex(), 1);  // the tree's selection stays
  EXPECT_EQ(w->listPane()->list()->rowCount(), 1);
  w->listPane()->list()->selectRow(0);
  test::saveShot(main->grab().toImage(), "customer-list-window.png");
  // Paged: the pager at the toolbar's right end.
  app->PageSize = 2;
  // With three more customers, five in all, and a page size of two, the whole list is more than
  // one page and the pager appears.
  exec("insert into KHSJ (ID, XM, XB, FL, SJ) values (3, '王五', '男', '普通会员', '13800001111'), "
       "(4, '赵六', '女', '普通会员', '13900002222'), (5, '孙七', '男', '普通会员', '')");
  w->selectCategory(0);
  w->listPane()->list()->selectRow(1);
  test::saveShot(main->grab().toImage(), "customer-list-paged.png");
}

TEST_F(CustomerCommands, TheSplittersAreKeptForTheNextOpening) {
  start();
  auto* w = open<CustomerListWindow>("客户管理");
  ASSERT_NE(w, nullptr);
  auto* split1 = w->findChild<ui::SplitterBar*>("分隔条1");
  auto* split2 = w->findChild<ui::SplitterBar*>("分隔条2");
  split1->dragTo(200);
  EXPECT_EQ(app->Settings.read("客户管理", "分隔位置1"), "200");
  // After the drag to 200, the list's left edge sits 3 pixels to the right of the bar.
  EXPECT_EQ(w->findChild<QWidget*>("超级列表框1")->x(), 203);
  split2->dragTo(split2->y() - 50);
  const QString detailHeight = QString::number(w->findChild<QTabWidget*>("高级选择夹2")->height());
  // For the second bar the stored value is the detail tabs' height, not the bar's y.
  EXPECT_EQ(app->Settings.read("客户管理", "分隔位置2"), detailHeight);

  // Closing every sub-window and opening again makes the new window lay itself out from the stored
  // settings.
  main->mdiArea()->closeAllSubWindows();
  QApplication::processEvents();
  w = open<CustomerListWindow>("客户管理");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->findChild<ui::SplitterBar*>("分隔条1")->x(), 200);
  EXPECT_EQ(QString::number(w->findChild<QTabWidget*>("高级选择夹2")->height()), detailHeight);
}

}  // namespace
}  // namespace sk::test
