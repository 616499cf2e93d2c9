// The staff list and the ticket window: while the ticket window is loaded a staff row is its
// salesperson, however the list was opened; without it the row is edited. 销售(F12) opens the
// ticket window with the selected staff member as salesperson.
#include "tests/sales/ShopFixture.h"

#include "lists/ListPane.h"
#include "sales/SalesTicketWindow.h"
#include "sales/StaffCommands.h"
#include "sales/StaffEditWindow.h"
#include "sales/StaffListWindow.h"
#include "sales/TicketLinks.h"
#include "ui/ReportList.h"

#include <QComboBox>
#include <QPushButton>

namespace sk::test {
namespace {

using sales::StaffListWindow;

class StaffPicker : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    addStaff(3, "李四", "店长");
    sales::RegisterStaffCommands();
  }
  static int rowOf(StaffListWindow* w, const QString& name) {
    for (int r = 0; r < w->listPane()->list()->rowCount(); ++r)
      if (w->nameOf(r) == name) return r;
    return -1;
  }
  StaffListWindow* openList() {
    auto* w = new StaffListWindow;
    activate(w);
    w->selectDepartment(0);
    return w;
  }
  static QComboBox* salespersonBox(sales::SalesTicketWindow* t) {
    return t->findChild<QComboBox*>(QStringLiteral("销售员框"));
  }
};

TEST_F(StaffPicker, WithTheTicketWindowLoadedARowIsItsSalesperson) {
  sales::SalesTicketWindow* ticket = sales::OpenSalesTicketWindow(nullptr);
  activate(ticket);
  // Opened from the menu all the same: the row goes to the ticket and the list closes.
  QPointer<StaffListWindow> w = openList();
  w->PickStaffMember(rowOf(w, "李四"));
  settle();
  EXPECT_EQ(ticket->ticket().salesperson(), "李四");
  EXPECT_EQ(salespersonBox(ticket)->property("tag").toString(), "3");
  EXPECT_TRUE(w.isNull());

  // The ticket's 销售员按钮 (a new ticket being built) opens the list owned by the ticket window,
  // as a window of its own.
  ticket->NewTicket();
  QTest::mouseClick(ticket->findChild<QPushButton*>(QStringLiteral("销售员按钮")), Qt::LeftButton);
  settle();
  StaffListWindow* picker = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* s = qobject_cast<StaffListWindow*>(t)) picker = s;
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->parentWidget(), ticket);
  EXPECT_EQ(picker->listPane()->list()->rowCount(), 2);
  picker->PickStaffMember(rowOf(picker, "系统管理员"));
  settle();
  EXPECT_EQ(ticket->ticket().salesperson(), "系统管理员");
  EXPECT_EQ(scripted.records.size(), 0u);

  // Without the ticket window a row is edited (behind the clerk's refusal).
  delete ticket;
  settle();
  w = openList();
  logInAs("王芳", "营业员");
  w->PickStaffMember(rowOf(w, "李四"));
  EXPECT_EQ(scripted.messageTexts(), QStringList{"不好意思，您没有操作此项功能的权限！"});
  EXPECT_EQ(w->editor(), nullptr);
  logInAs("系统管理员", AdministratorRole);
  w->listPane()->list()->selectRow(rowOf(w, "李四"));
  w->PickStaffMember(rowOf(w, "李四"));
  ASSERT_NE(w->editor(), nullptr);
  EXPECT_EQ(w->editor()->windowTitle(), "修改同事信息窗口");
}

TEST_F(StaffPicker, SaleOpensTheTicketWithTheSelectedSalesperson) {
  StaffListWindow* w = openList();
  // Nothing selected: the ticket window only comes up.
  w->listPane()->list()->selectRow(-1);
  w->StaffListShortcut("F12", 1);
  settle();
  sales::SalesTicketWindow* ticket = sales::LoadedSalesTicketWindow();
  ASSERT_NE(ticket, nullptr);
  const QString before = ticket->ticket().salesperson();
  EXPECT_NE(before, "李四");
  w->listPane()->list()->selectRow(rowOf(w, "李四"));
  w->StaffListShortcut("F12", 1);
  settle();
  EXPECT_EQ(sales::LoadedSalesTicketWindow(), ticket);
  EXPECT_EQ(ticket->ticket().salesperson(), "李四");
}

}  // namespace
}  // namespace sk::test
