// The customer windows and the till: a ticket for the selected customer (F12), a purchase's
// whole ticket, the member picker of the ticket window, and the points level in the detail pane.
#include "tests/sales/CustomerFixture.h"

#include "lists/DetailTabs.h"
#include "lists/ListPane.h"
#include "lists/Picker.h"
#include "sales/CustomerCommands.h"
#include "sales/CustomerDetailPane.h"
#include "sales/CustomerListWindow.h"
#include "sales/SalesTicketWindow.h"
#include "sales/TicketLinks.h"
#include "tests/support/Shots.h"
#include "ui/ReportList.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace sk::test {
namespace {

using sales::CustomerListWindow;
using sales::LoadedSalesTicketWindow;
using sales::SalesTicketWindow;

// Registers the customer commands before each test and seeds two customers and two goods. 张三 buys
// 250 + 100 = 350 on ticket 5, which a third buyer shares. TearDown clears the ticket links'
// customer picker before the base teardown.
class CustomerTill : public CustomerFixture {
 protected:
  void SetUp() override {
    CustomerFixture::SetUp();
    sales::RegisterCustomerCommands();
    addCustomer(7, "张三");
    addCustomer(8, "李四");
    addGoods("1000010121508", "衬衫");
    addGoods("1000020231807", "长裤");
    // Ticket 5 holds three lines, two of them 张三's.
    addLine("张三", "1000010121508", 5, 250);
    addLine("张三", "1000020231807", 5, 100);
    addLine("非会员", "1000020231807", 5, 100);
    addLine("李四", "1000010121508", 6, 80);
  }
  void TearDown() override {
    sales::ticketLinks().setCustomerPicker({});
    CustomerFixture::TearDown();
  }
  CustomerListWindow* open() { return activate(new CustomerListWindow); }
  static QLineEdit* customerBox(SalesTicketWindow* t) { return t->findChild<QLineEdit*>("客户框"); }
};

// The release (0) opens nothing; the press (1) opens a ticket in edit mode. The customer box holds
// the name without an ID, with the cursor after its two characters. The ticket window sits inside
// the list window.
TEST_F(CustomerTill, F12StartsATicketForTheSelectedCustomer) {
  CustomerListWindow* w = open();
  w->listPane()->list()->selectRow(0);
  w->CustomerListShortcut("F12", 0);  // F12 acts when pressed
  EXPECT_EQ(LoadedSalesTicketWindow(), nullptr);
  w->CustomerListShortcut("F12", 1);
  settle();
  SalesTicketWindow* t = LoadedSalesTicketWindow();
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->isEditMode());
  EXPECT_EQ(t->ticket().customer(), "张三");
  EXPECT_EQ(lists::boxTag(customerBox(t)), "");  // no ID: the name as typed
  EXPECT_EQ(customerBox(t)->cursorPosition(), 2);
  EXPECT_EQ(t->parentWidget()->window(), w);
}

// 张三 has two lines, both on ticket 5. Return on one opens the whole ticket, including the 非会员
// line, for viewing rather than editing.
TEST_F(CustomerTill, APurchaseOpensItsWholeTicket) {
  CustomerListWindow* w = open();
  w->listPane()->list()->selectRow(0);
  w->findChild<QTabWidget*>("高级选择夹2")->setCurrentIndex(1);
  ui::ReportList* lines = w->detailPane()->purchases()->list();
  ASSERT_EQ(lines->rowCount(), 2);
  lines->selectRow(1);
  QTest::keyClick(lines, Qt::Key_Return);
  settle();
  SalesTicketWindow* t = LoadedSalesTicketWindow();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->currentTicketNumber(), 5);
  EXPECT_EQ(t->ticket().lineCount(), 3);  // the other customer's line of the ticket too
  EXPECT_FALSE(t->isEditMode());

  // Without a selected line the balloon says so.
  lines->selectRow(-1);
  w->detailPane()->OpenPurchaseTicket();
  EXPECT_EQ(scripted.balloonTexts().last(), "您还没选中您要修改的数据！请先选中再按修改按钮！（你可以直接按F4键操作）");
}

// The member button opens the list as a picker tagged 销售单窗口, found among the top-level windows.
// Picking 张三 fills the box with ID 7, and the level shows his 350 bought.
TEST_F(CustomerTill, TheTicketsMemberButtonPicksIntoItsCustomerBox) {
  SalesTicketWindow* t = sales::OpenSalesTicketWindow(nullptr);
  settle();
  t->NewTicket();
  auto* button = t->findChild<QPushButton*>("客户按钮");
  ASSERT_TRUE(button->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton);
  settle();
  QPointer<CustomerListWindow> w;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* c = qobject_cast<CustomerListWindow*>(top)) w = c;
  ASSERT_FALSE(w.isNull());
  EXPECT_EQ(w->tag(), "销售单窗口");
  w->listPane()->list()->selectRow(0);
  saveShot(w->grab().toImage(), "customer-picker.png");
  QTest::keyClick(w->listPane()->list(), Qt::Key_Return);
  settle();
  EXPECT_TRUE(w.isNull());
  EXPECT_EQ(t->ticket().customer(), "张三");
  EXPECT_EQ(lists::boxTag(customerBox(t)), "7");
  EXPECT_EQ(t->ticket().customerLevel(), "☆☆☆☆[4·350]");
}

TEST_F(CustomerTill, TheDetailPaneShowsTheMembersPointsLevel) {
  // The journal takes 50 points from 张三. The total bought stays 350, while the level's number
  // becomes 350 − 50 = 300. The separate level label stays hidden.
  addJournal("张三", -50);
  CustomerListWindow* w = open();
  w->listPane()->list()->selectRow(0);
  ui::ReportList* fields = w->detailPane()->tabs()->fields();
  const int n = fields->rowCount();
  EXPECT_EQ(fields->text(n - 2, 2), "350");
  EXPECT_EQ(fields->text(n - 1, 2), "☆☆☆☆[4·300]");
  EXPECT_FALSE(w->detailPane()->levelLabel()->isVisible());
}

}  // namespace
}  // namespace sk::test
