// 销售单 from the main window: menu and toolbar open the one ticket window, owned by the frame.
#include "sales/SalesCommands.h"
#include "sales/SalesTicketWindow.h"
#include "stock/StockLinks.h"
#include "tests/sales/SalesFixture.h"

#include <QAction>

namespace sk::test {
namespace {

class SalesTicketCommand : public SalesFixture {
 protected:
  void SetUp() override {
    SalesFixture::SetUp();
    sales::RegisterSalesTicketCommands();
    registered << sales::SalesTicketCaption;
  }
  // Clears the two stock links before the base teardown, so hooks left by registration do not
  // carry into later tests.
  void TearDown() override {
    stock::stockLinks().setNewTicketForGoods({});
    stock::stockLinks().setShowTicket({});
    SalesFixture::TearDown();
  }
};

TEST_F(SalesTicketCommand, MenuAndToolbarOpenOneTicketWindowOwnedByTheFrame) {
  start();
  QAction* item = main->menuAction(QStringLiteral("销售单"));
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());
  // Toolbar button 5 and the 销售单 menu item must both reach the single window parented to the main
  // window. The test deletes it itself at the end.
  main->toolButtonClicked(5);
  QApplication::processEvents();
  sales::SalesTicketWindow* w = sales::LoadedSalesTicketWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->parentWidget(), main);
  EXPECT_TRUE(w->isVisible());
  item->trigger();
  EXPECT_EQ(sales::LoadedSalesTicketWindow(), w);
  delete w;
}

}  // namespace
}  // namespace sk::test
