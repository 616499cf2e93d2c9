// The sales list and the till together: a ticket opened from the list, a new one started with
// F3, the list read anew when the ticket window goes, and a deleted newest ticket whose number
// the next sale does not take again.
#include "SalesManagementFixture.h"
#include "lists/ListPane.h"
#include "sales/SalesListWindow.h"
#include "sales/SalesManagementCommands.h"
#include "sales/SalesTicketWindow.h"
#include "sales/TicketLinks.h"
#include "sales/PaymentWindow.h"
#include "frame/CommandTable.h"
#include "ui/ReportList.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QTreeWidget>

namespace sk::test {
namespace {

using sales::SalesListWindow;
using sales::SalesTicketWindow;

class SalesListTill : public SalesManagementFixture {
 protected:
  void SetUp() override {
    SalesManagementFixture::SetUp();
    buildShop();
    sales::RegisterSalesManagementCommands();
  }
  void TearDown() override {
    SalesManagementFixture::TearDown();
    commands().remove("销售管理");
    commands().remove("钱箱管理");
    sales::ticketLinks().setTicketWindowClosed({});
  }
  SalesListWindow* openList() {
    auto* w = new SalesListWindow;
    activate(w);
    w->FillSalesTree();
    w->tree()->setCurrentItem(w->tree()->topLevelItem(0));  // every line
    return w;
  }
  static void selectRow(SalesListWindow* w, int row) {
    w->listPane()->list()->selectRow(row);
  }
  static QStringList ids(SalesListWindow* w) {
    QStringList out;
    for (int r = 0; r < w->listPane()->list()->rowCount(); ++r) out << w->listPane()->list()->text(r, 0);
    return out;
  }
};

TEST_F(SalesListTill, F4OpensTheTicketOfTheChosenLine) {
  SalesListWindow* w = openList();
  ASSERT_EQ(ids(w), (QStringList{"6", "5", "4", "3", "2", "1"}));
  w->DispatchSalesListKey("F4", 1);
  EXPECT_EQ(scripted.balloonTexts(),
            QStringList{"您还没选中您要修改的数据！请先选中再按修改按钮！（你可以直接按F4键操作）"});
  EXPECT_EQ(sales::LoadedSalesTicketWindow(), nullptr);

  selectRow(w, 4);  // line 2 of ticket 2
  w->DispatchSalesListKey("F4", 1);
  SalesTicketWindow* ticket = sales::LoadedSalesTicketWindow();
  ASSERT_TRUE(ticket);
  EXPECT_EQ(ticket->ticket().numberText(), "NO.2");
  EXPECT_EQ(ticket->ticket().lineCount(), 2);  // the whole ticket
  EXPECT_FALSE(ticket->isModal());
  // Another line: the same window shows that line's ticket, whatever it showed before.
  selectRow(w, 0);
  w->OpenSelectedTicket();
  EXPECT_EQ(sales::LoadedSalesTicketWindow(), ticket);
  EXPECT_EQ(ticket->ticket().numberText(), "NO.5");
}

// A shop that renamed the 票号 column, then hid it, still opens the chosen line's own ticket.
TEST_F(SalesListTill, ALineOpensItsOwnTicketWhateverTheNumberColumnIsCalled) {
  const char* changes[] = {
      "update \"窗口设置\" set \"标题\" = '单号', \"字段名\" = 'XSSJ.PH as[单号]' where \"标题\" = '票号' and \"类型\" = 4",
      "update \"窗口设置\" set \"显示否\" = 0 where \"标题\" = '单号' and \"类型\" = 4"};
  for (const char* change : changes) {
    SCOPED_TRACE(change);
    exec(change);
    SalesListWindow* w = openList();
    ASSERT_EQ(ids(w), (QStringList{"6", "5", "4", "3", "2", "1"}));
    selectRow(w, 4);  // line 2 of ticket 2
    w->DispatchSalesListKey("F4", 1);
    SalesTicketWindow* ticket = sales::LoadedSalesTicketWindow();
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->ticket().numberText(), "NO.2");
    selectRow(w, 0);
    w->OpenSelectedTicket();
    EXPECT_EQ(ticket->ticket().numberText(), "NO.5");
    ticket->close();
    w->close();
    settle();
  }
}

TEST_F(SalesListTill, F3RunsTheTillAsADialogAndItsClosingReadsTheListAnew) {
  SalesListWindow* w = openList();
  bool modal = false;
  QTimer::singleShot(0, [this, &modal] {
    SalesTicketWindow* ticket = sales::LoadedSalesTicketWindow();
    ASSERT_TRUE(ticket);
    modal = ticket->isModal();
    EXPECT_EQ(ticket->ticket().numberText(), "NO.5");  // it opens on the last ticket
    // A sale made meanwhile, then the till goes.
    sale(6, "2024-03-20 09:30:00", "张三", "王五", "T1", 1, 90, 50, 90);
    ticket->close();
  });
  w->DispatchSalesListKey("F3", 1);
  settle();
  EXPECT_TRUE(modal);
  EXPECT_EQ(sales::LoadedSalesTicketWindow(), nullptr);
  EXPECT_EQ(ids(w).first(), "7");
}

// The newest ticket deleted from the list: the till's next ticket is numbered above it, also
// when the till was opened after the delete.
TEST_F(SalesListTill, ADeletedNewestTicketsNumberIsNotGivenAgain) {
  exec("insert into SPSJ (TM, HH, MC, BJ, CBJ, JF, ZK) values ('1000010121508', '100001', '衬衫', 100, 40, 100, 1)");
  SalesListWindow* w = openList();
  selectRow(w, 0);  // ticket 5, its only line
  scripted.answers = {prompts::Answer::Yes};
  w->DeleteSalesRecords();
  ASSERT_EQ(scalar("select max(PH) from XSSJ").toLongLong(), 4);

  SalesTicketWindow* ticket = sales::OpenSalesTicketWindow(nullptr);
  activate(ticket);
  EXPECT_EQ(ticket->LastTicketNumber, 4);
  ticket->scanIntoNewTicket("1000010121508");
  EXPECT_EQ(ticket->ticket().numberText(), "NO.6");
  ticket->findChild<QCheckBox*>("选择框1")->click();  // no receipt
  QTimer::singleShot(0, [] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<sales::PaymentWindow*>(top); p && p->isVisible()) p->SaveTicket();
  });
  ticket->OpenPaymentWindow();
  EXPECT_EQ(scalar("select count(*) from XSSJ where PH = 6").toInt(), 1);
  EXPECT_EQ(scalar("select count(*) from XSSJ where PH = 5").toInt(), 0);
  ticket->NewTicket();
  EXPECT_EQ(ticket->ticket().numberText(), "NO.7");
}

}  // namespace
}  // namespace sk::test
