// A command button clicked while a search drop-down shows takes no row, wherever its window
// sits: inside the main window (条码打印, 积分管理), where a click on any button gives the focus
// away, or on its own (销售单, 库存操作, the labels opened alone). The list closes before the
// click goes on, and the command judges what the box shows.
#include "tests/sales/SalesFixture.h"

#include "lists/ListToolBar.h"
#include "lists/Picker.h"
#include "sales/PointsCommands.h"
#include "sales/PointsListWindow.h"
#include "sales/SalesCommands.h"
#include "sales/SalesTicketWindow.h"
#include "stock/BarcodePrintWindow.h"
#include "stock/StockDocumentCommands.h"
#include "stock/StockDocumentWindow.h"
#include "tests/support/QueuedInput.h"
#include "ui/HotkeyRegistry.h"
#include "ui/ReportList.h"

#include <QToolBar>
#include <QToolButton>
#include <functional>

namespace sk::test {
namespace {

class DropDownCommandButtons : public SalesFixture {
 protected:
  void SetUp() override {
    SalesFixture::SetUp();
    stock::RegisterStockDocumentCommands();
    sales::RegisterPointsCommands();
    sales::RegisterSalesTicketCommands();
    registered << "进货单" << "条码打印" << "积分管理" << "积分兑换" << "积分转账" << "销售单";
    start();
    // Both barcodes begin with 60, and every customer and supplier code (ZJ) begins with Z. These
    // are the rows the typed 6, 60 and z in the cases are meant to find, and each case requires at
    // least one row before its click.
    exec("insert into SPSJ (TM, HH, MC, ZJ, BJ) values ('6010011030853', '601001', '纯棉衬衫', 'CMCS', 89), "
         "('6020024300959', '602002', '牛仔裤', 'NZK', 209.5)");
    exec("insert into KHSJ (ID, XM, ZJ) values (1, '赵磊', 'ZL'), (2, '张伟', 'ZW')");
    exec("insert into GYSSJ (ID, XM, ZJ) values (1, '志诚制衣', 'ZCZY')");
  }
  void TearDown() override {
    // A failing ASSERT in the case loop returns before that case's own delete, so any sales
    // ticket, stock document or label window still standing as a top-level window is deleted here.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<sales::SalesTicketWindow*>(w) || qobject_cast<stock::StockDocumentWindow*>(w) ||
          qobject_cast<stock::BarcodePrintWindow*>(w))
        delete w;
    SalesFixture::TearDown();
    // Runs after the fixture's own teardown, so no global hotkey is left for the next test.
    ui::ClearGlobalHotkeys();
  }
  // Three rounds of event processing, so that events posted while an earlier round is handled are
  // handled too.
  static void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  // Shows w as a window of its own and makes it the active one before settling, then returns w so
  // openers can chain on it.
  template <class W>
  static W* shownAlone(W* w) {
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    settle();
    return w;
  }
  // Looks the tool bar up by object name and maps slot to its action through ListToolBarButton.
  // Gives nullptr when there is no such bar, which the case loop asserts against.
  static QWidget* toolButton(QWidget* window, const char* bar, int slot) {
    auto* b = window->findChild<QToolBar*>(QString::fromUtf8(bar));
    return b ? b->widgetForAction(lists::ListToolBarButton(b, slot)) : nullptr;
  }
};

TEST_F(DropDownCommandButtons, AButtonClosesTheListAndTakesNoRow) {
  // Opens 条码打印 through the main window's command, so the labels are an MDI child, not a top-level
  // window.
  const auto labelsInside = [this] {
    main->runCommand("条码打印");
    settle();
    return static_cast<QWidget*>(FindMdiChild<stock::BarcodePrintWindow>());
  };
  const auto pointsInside = [this] {
    main->runCommand("积分管理");
    settle();
    return static_cast<QWidget*>(FindMdiChild<sales::PointsListWindow>());
  };
  // Counters of what a taken row would have added: label rows, ticket lines and document lines.
  // Each is expected to be 0 after the click.
  const auto labelRows = [](QWidget* w) { return static_cast<stock::BarcodePrintWindow*>(w)->labelList()->rowCount(); };
  const auto ticketLines = [](QWidget* w) { return static_cast<sales::SalesTicketWindow*>(w)->ticket().lineCount(); };
  const auto documentLines = [](QWidget* w) {
    return int(static_cast<stock::StockDocumentWindow*>(w)->document().lines().size());
  };
  // Each case names the window, how it opens, its search box and drop-down list, the text typed,
  // the button clicked and, where given, the counter of added rows. 积分管理 and the 销售单 customer case
  // give none, so only text and tag are checked there.
  const struct {
    const char* how;
    std::function<QWidget*()> open;
    const char* box;
    const char* dropDown;
    QString typed;
    std::function<QWidget*(QWidget*)> button;
    std::function<int(QWidget*)> added;  // what a row taken would have added (nothing: -1)
  } cases[] = {
      {"条码打印 inside the main window, its 添加(F3)", labelsInside, "条码框", "超级列表框2", "6",
       [](QWidget* w) { return toolButton(w, "工具条1", 1); }, labelRows},
      {"条码打印 inside the main window, its 修改(F4)", labelsInside, "条码框", "超级列表框2", "6",
       [](QWidget* w) { return toolButton(w, "工具条1", 2); }, labelRows},
      {"条码打印 inside the main window, the main window's 计算器", labelsInside, "条码框", "超级列表框2", "6",
       [this](QWidget*) { return main->toolBar()->widgetForAction(lists::ListToolBarButton(main->toolBar(), 19)); },
       labelRows},
      {"条码打印 alone, its 添加(F3)", [] { return static_cast<QWidget*>(shownAlone(new stock::BarcodePrintWindow)); },
       "条码框", "超级列表框2", "6", [](QWidget* w) { return toolButton(w, "工具条1", 1); }, labelRows},
      {"积分管理 inside the main window, its 刷新(F5)", pointsInside, "客户框", "超级列表框2", "z",
       [](QWidget* w) { return toolButton(w, "工具条1", 5); }, nullptr},
      {"销售单, 条码 and its 打印", [] {
         auto* w = shownAlone(sales::OpenSalesTicketWindow(nullptr));
         w->NewTicket();
         return static_cast<QWidget*>(w);
       },
       "条码框", "超级列表框2", "60", [](QWidget* w) { return toolButton(w, "工具条1", 9); }, ticketLines},
      {"销售单, 客户 and its 打印", [] {
         auto* w = shownAlone(sales::OpenSalesTicketWindow(nullptr));
         w->NewTicket();
         return static_cast<QWidget*>(w);
       },
       "客户框", "超级列表框2", "z", [](QWidget* w) { return toolButton(w, "工具条1", 9); }, nullptr},
      {"库存操作, its line's 添加(F3)", [] {
         auto* w = shownAlone(new stock::StockDocumentWindow(nullptr));
         w->NewStockDocument();
         return static_cast<QWidget*>(w);
       },
       "供应商框", "超级列表框2", "z", [](QWidget* w) { return toolButton(w, "工具条2", 1); }, documentLines},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    scripted.records.clear();
    QWidget* w = c.open();
    ASSERT_NE(w, nullptr);
    auto* box = w->findChild<QLineEdit*>(QString::fromUtf8(c.box));
    auto* list = w->findChild<ui::ReportList*>(QString::fromUtf8(c.dropDown));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(list, nullptr);
    box->setFocus();
    QTest::keyClicks(box, c.typed);
    settle();
    // Both asserts make sure the list is showing rows before the button is clicked; without them a
    // case could pass without any row ever being offered.
    ASSERT_TRUE(list->isVisible());
    ASSERT_GT(list->rowCount(), 0);
    QWidget* button = c.button(w);
    ASSERT_NE(button, nullptr);
    queued::click(button);
    settle();
    EXPECT_FALSE(list->isVisible());
    // The box keeps exactly the typed text and carries no tag, so no row from the list was copied
    // into it.
    EXPECT_EQ(box->text(), c.typed);
    EXPECT_EQ(lists::boxTag(box), "");
    if (c.added) EXPECT_EQ(c.added(w), 0);
    // Nothing is left to be taken when the box is left afterwards.
    box->setFocus();
    // Moving the focus from the box to the window is the leaving meant above; the text must still
    // be what was typed.
    w->setFocus();
    settle();
    EXPECT_EQ(box->text(), c.typed);
    // An MDI child goes with its frame.
    delete (w->isWindow() ? w : w->parentWidget());
    // Lets deferred work from the deletion run before the next case opens its window.
    settle();
  }
}

}  // namespace
}  // namespace sk::test
