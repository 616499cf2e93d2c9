// The ticket window: numbering, showing saved tickets, stepping through them, the two modes,
// its keys, its remembered settings and its closing.
#include "frame/CommandTable.h"
#include "sales/SalesCommands.h"
#include "sales/TicketLineEditor.h"
#include "sales/TicketLinks.h"
#include "stock/GoodsListWindow.h"
#include "stock/StockLinks.h"
#include "tests/sales/TillFixture.h"

#include <QAction>
#include <QGroupBox>

namespace sk::test {
namespace {

using namespace sales;

class TicketWindow : public TillFixture {
 protected:
  // Asks the window whether a named command is enabled right now. Navigation and mode checks are
  // made through this.
  bool enabled(const char* command) const { return window->isCommandEnabled(QString::fromUtf8(command)); }
  // 首张, 前进, 后退, 尾张 as four flags.
  std::vector<bool> navigation() const { return {enabled("首张"), enabled("前进"), enabled("后退"), enabled("尾张")}; }
  // Reads under the ticket window's own caption with "(none)" as the default, so a key never
  // written can be told apart from one written as 假.
  QString settings(const char* key) const {
    return app->Settings.read(SalesTicketCaption, QString::fromUtf8(key), QStringLiteral("(none)"));
  }
  // Clicks, focuses, selects all and erases before typing, so the "NO.n" text already in the box
  // doesn't join the typed digits. Return commits the number and settle() lets the window react.
  void typeTicketNumber(const QString& text) {
    QLineEdit* b = box("票号框");
    QTest::mouseClick(b, Qt::LeftButton);
    b->setFocus(Qt::MouseFocusReason);
    b->selectAll();
    QTest::keyClick(b, Qt::Key_Backspace);
    QTest::keyClicks(b, text);
    QTest::keyClick(b, Qt::Key_Return);
    settle();
  }
};

TEST_F(TicketWindow, AnEmptyShopOpensOnTicketZeroAndANewTicketIsOne) {
  open();
  EXPECT_EQ(box("票号框")->text(), "NO.0");
  EXPECT_EQ(lines()->rowCount(), 0);
  EXPECT_FALSE(window->isEditMode());
  EXPECT_FALSE(control<QGroupBox>("分组框1")->isEnabled());
  // The flags follow the order of navigation(). On ticket 0 of an empty shop, 首张 and 前进 are off
  // and 后退 and 尾张 are on. 前进 (PageUp) moves toward lower numbers.
  EXPECT_EQ(navigation(), (std::vector<bool>{false, false, true, true}));
  EXPECT_TRUE(enabled("新建"));
  EXPECT_FALSE(enabled("销售"));

  // F3 starts a new ticket numbered one above the largest used, 0 + 1 = 1 here. It turns on edit
  // mode, the input group box and 销售/取消, and it stamps the time box.
  press(Qt::Key_F3);
  EXPECT_EQ(box("票号框")->text(), "NO.1");
  EXPECT_TRUE(window->isEditMode());
  EXPECT_TRUE(control<QGroupBox>("分组框1")->isEnabled());
  EXPECT_FALSE(enabled("新建"));
  EXPECT_TRUE(enabled("销售"));
  EXPECT_TRUE(enabled("取消"));
  EXPECT_FALSE(box("时间框")->text().isEmpty());
  // F3 again while building does nothing; F4 cancels back to the last saved ticket.
  press(Qt::Key_F3);
  EXPECT_EQ(box("票号框")->text(), "NO.1");
  press(Qt::Key_F4);
  EXPECT_FALSE(window->isEditMode());
  EXPECT_EQ(box("票号框")->text(), "NO.0");
}

TEST_F(TicketWindow, SteppingSkipsMissingNumbersAndStopsAtBothEnds) {
  addExampleShop();
  addSale(3, GoodsA, QStringLiteral("张三"));
  addSale(5, GoodsA);
  addSale(5, GoodsB);
  addSale(9, GoodsB);
  // Ticket 7 still takes part in stepping even though its only line isn't shown. So the newest
  // ticket, 9, opens first.
  addSale(7, QStringLiteral("9999999999999"));  // its goods are gone: the line is not shown
  open();
  EXPECT_EQ(box("票号框")->text(), "NO.9");
  EXPECT_EQ(navigation(), (std::vector<bool>{true, true, false, false}));

  struct Step {
    Qt::Key key;
    const char* shown;
  };
  // Traced from 9: PageUp gives 7, 5, 3, then stays at 3. PageDown gives 5, End gives 9, PageDown
  // stays at 9 and Home gives 3. Numbers without a ticket (4, 6, 8) are never shown.
  const Step steps[] = {{Qt::Key_PageUp, "NO.7"},   {Qt::Key_PageUp, "NO.5"}, {Qt::Key_PageUp, "NO.3"},
                        {Qt::Key_PageUp, "NO.3"},   {Qt::Key_PageDown, "NO.5"}, {Qt::Key_End, "NO.9"},
                        {Qt::Key_PageDown, "NO.9"}, {Qt::Key_Home, "NO.3"}};
  for (const Step& s : steps) {
    press(s.key);
    EXPECT_EQ(box("票号框")->text(), QString::fromUtf8(s.shown)) << s.shown;
  }
  EXPECT_EQ(navigation(), (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(box("客户框")->text(), "张三");
  EXPECT_EQ(label("标签"), "☆[1·100]");

  // Ticket 5 has two lines, numbered from 1 and totalling 200. Being neither first nor last, it
  // enables all four navigation commands.
  press(Qt::Key_PageDown);
  ASSERT_EQ(lines()->rowCount(), 2);
  EXPECT_EQ(lines()->text(1, ColName), "长裤");
  EXPECT_EQ(lines()->text(1, ColLineNumber), "2");
  EXPECT_EQ(label("金额标签"), "200");
  EXPECT_EQ(navigation(), (std::vector<bool>{true, true, true, true}));

  // Ticket 7's line is hidden, so the list, the customer box and the time box all show empty.
  press(Qt::Key_PageDown);
  EXPECT_EQ(box("票号框")->text(), "NO.7");
  EXPECT_EQ(lines()->rowCount(), 0);
  EXPECT_EQ(box("客户框")->text(), "");
  EXPECT_EQ(box("时间框")->text(), "");
}

TEST_F(TicketWindow, ATypedNumberShowsThatTicketAndANumberOfNoTicketIsSaidAtTheBox) {
  addExampleShop();
  addSale(3, GoodsA);
  addSale(4, GoodsB);
  open();
  typeTicketNumber(QStringLiteral("3"));
  EXPECT_EQ(box("票号框")->text(), "NO.3");
  EXPECT_EQ(lines()->text(0, ColBarcode), GoodsA);
  // Full-width digits, as an input method gives them, are the number they stand for.
  box("票号框")->setFocus(Qt::MouseFocusReason);
  box("票号框")->selectAll();
  // insert() places the full-width digit as an input method would. The window reads it as 4.
  box("票号框")->insert(QStringLiteral("４"));
  QTest::keyClick(box("票号框"), Qt::Key_Return);
  settle();
  EXPECT_EQ(box("票号框")->text(), "NO.4");
  EXPECT_EQ(lines()->text(0, ColBarcode), GoodsB);

  // A number of no ticket, or no number: said at the box; ticket 4 stays shown.
  struct Case {
    const char* typed;
    const char* message;
  };
  // Numbers of no saved ticket get one message that names the number. Text, zero and fractions get
  // the "greater than 0" message instead.
  const Case cases[] = {{"12", "票号必须是已有销售单的号码，没有NO.12这张销售单"},
                        {"999", "票号必须是已有销售单的号码，没有NO.999这张销售单"},
                        {"abc", "票号必须是大于0的整数"},
                        {"0", "票号必须是大于0的整数"},
                        {"3.5", "票号必须是大于0的整数"}};
  for (const Case& c : cases) {
    scripted.records.clear();
    typeTicketNumber(QString::fromUtf8(c.typed));
    EXPECT_EQ(scripted.balloonTexts(), QStringList{QString::fromUtf8(c.message)}) << c.typed;
    // The balloon is anchored at the ticket number box. After each failed entry, ticket 4 and its
    // one GoodsB line stay shown.
    EXPECT_EQ(scripted.records.back().anchor, box("票号框")) << c.typed;
    EXPECT_EQ(window->currentTicketNumber(), 4) << c.typed;
    ASSERT_EQ(lines()->rowCount(), 1) << c.typed;
    EXPECT_EQ(lines()->text(0, ColBarcode), GoodsB) << c.typed;
    // Left, the box shows the ticket shown again.
    lines()->setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_EQ(box("票号框")->text(), "NO.4") << c.typed;
  }
  // Left without Enter: said too, and the box shows the ticket shown.
  scripted.records.clear();
  QLineEdit* b = box("票号框");
  b->setFocus(Qt::MouseFocusReason);
  b->selectAll();
  QTest::keyClicks(b, "999");
  // Leaving the box with no Return still checks the typed number and restores the box text.
  lines()->setFocus(Qt::MouseFocusReason);
  settle();
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"票号必须是已有销售单的号码，没有NO.999这张销售单"});
  EXPECT_EQ(b->text(), "NO.4");
  EXPECT_EQ(window->currentTicketNumber(), 4);
}

TEST_F(TicketWindow, OneWindowAtATimeOpenedOnTheTicketAskedFor) {
  addExampleShop();
  addSale(3, GoodsA);
  addSale(4, GoodsB);
  // With no window open yet, OpenTicketNumber opens one on ticket 3. Later opening calls hand back
  // that same window rather than a second one.
  SalesTicketWindow* first = OpenTicketNumber(nullptr, 3);
  window = first;
  EXPECT_EQ(box("票号框")->text(), "NO.3");
  EXPECT_EQ(navigation(), (std::vector<bool>{false, false, true, true}));
  EXPECT_EQ(OpenSalesTicketWindow(nullptr), first);
  EXPECT_EQ(LoadedSalesTicketWindow(), first);

  // From the goods: a new ticket holding the goods; from a customer: a new ticket for him.
  OpenNewTicketForGoods(nullptr, GoodsB);
  EXPECT_EQ(box("票号框")->text(), "NO.5");
  ASSERT_EQ(lines()->rowCount(), 1);
  EXPECT_EQ(lines()->text(0, ColBarcode), GoodsB);
  // Asked for a customer while a new ticket is being built, the window keeps ticket 5 and its
  // line. It fills only the customer, with the drop-down left closed.
  OpenNewTicketForCustomer(nullptr, QStringLiteral("张三"));
  EXPECT_EQ(box("票号框")->text(), "NO.5");
  EXPECT_EQ(box("客户框")->text(), "张三");
  EXPECT_FALSE(dropDown()->isVisible());
  EXPECT_EQ(lines()->rowCount(), 1);
}

TEST_F(TicketWindow, LeavingUnsavedLinesAsksFirst) {
  addExampleShop();
  addSale(3, GoodsA);
  open();
  // No: the lines are dropped and the ticket asked for is shown.
  press(Qt::Key_F3);
  type(box("条码框"), GoodsA);
  // Answers are queued before the key, since the question is asked while the key is handled.
  scripted.answers = {prompts::Answer::No};
  press(Qt::Key_Home);
  ASSERT_EQ(scripted.messageTexts(), QStringList{"票据已经改动，是否保存？"});
  EXPECT_EQ(box("票号框")->text(), "NO.3");
  EXPECT_FALSE(window->isEditMode());

  // Yes, then the payment cancelled: the ticket and its lines stay.
  press(Qt::Key_F3);
  type(box("条码框"), GoodsA);
  scripted.answers = {prompts::Answer::Yes};
  // Clicking the payment window's 按钮2 cancels payment. Navigation is then abandoned, and ticket 4
  // stays in edit mode with its line.
  whenPaymentOpens([](PaymentWindow* p) { p->findChild<QPushButton*>(QStringLiteral("按钮2"))->click(); });
  press(Qt::Key_End);
  EXPECT_EQ(box("票号框")->text(), "NO.4");
  EXPECT_EQ(lines()->rowCount(), 1);
  EXPECT_TRUE(window->isEditMode());

  // Yes and settled: saved, then on to the ticket asked for.
  scripted.answers = {prompts::Answer::Yes};
  // The next Yes saves ticket 4 through a payment settled with 100. Home then goes on to ticket 3,
  // and XSSJ holds ticket 4's line.
  settleWith(QStringLiteral("100"));
  press(Qt::Key_Home);
  EXPECT_EQ(scalar("select count(*) from XSSJ where PH=4").toInt(), 1);
  EXPECT_EQ(box("票号框")->text(), "NO.3");
  // An empty new ticket is left without a question.
  press(Qt::Key_F3);
  // An empty new ticket adds no record when left, proved by the unchanged count. End then shows
  // the newest ticket, 4.
  const size_t asked = scripted.records.size();
  press(Qt::Key_End);
  EXPECT_EQ(scripted.records.size(), asked);
  EXPECT_EQ(box("票号框")->text(), "NO.4");
}

TEST_F(TicketWindow, ClosingAsksForUnsavedLinesAndRemembersTheSalesperson) {
  addExampleShop();
  exec("insert into TSSJ (ID, XM, BM) values (4, '王五', '营业员')");
  open();
  press(Qt::Key_F3);
  chooseSalesperson(QStringLiteral("李四"));
  type(box("条码框"), GoodsA);

  // Yes, payment cancelled: the window stays.
  scripted.answers = {prompts::Answer::Yes};
  // Rejecting payment after Yes cancels the close, so close() returns false and the window lives.
  whenPaymentOpens([](PaymentWindow* p) { p->reject(); });
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window);
  // No: it closes, the lines with it.
  scripted.answers = {prompts::Answer::No};
  // No closes the window without saving. XSSJ stays empty, yet 李四 is written to the 销售员 setting.
  EXPECT_TRUE(window->close());
  settle();
  EXPECT_EQ(scripted.messageTexts(), (QStringList{"票据已经改动，是否保存？", "票据已经改动，是否保存？"}));
  EXPECT_EQ(scripted.records[0].title, "提示信息：");
  EXPECT_EQ(settings("销售员"), "李四");
  EXPECT_EQ(scalar("select count(*) from XSSJ").toInt(), 0);

  // The next new ticket is 李四's again, also after viewing a ticket 王五 sold.
  exec("insert into XSSJ (KHXM, SPTM, TSXM, XSRQ, DJ, SL, JE, PH, SKFS) "
       "values ('非会员', ?, '王五', '2026-03-01 10:00:00', 150, 1, 150, 1, '现金')", {GoodsB});
  open();
  EXPECT_EQ(combo("销售员框")->currentText(), "王五");  // the ticket shown is 王五's
  press(Qt::Key_F3);
  EXPECT_EQ(combo("销售员框")->currentText(), "李四");
  type(box("条码框"), GoodsA);
  settleWith(QStringLiteral("90"));
  press(Qt::Key_F2);
  EXPECT_EQ(scalar("select TSXM from XSSJ where PH=2").toString(), "李四");
  // An empty new ticket closes without a question.
  const size_t asked = scripted.records.size();
  // Esc on a saved, empty new ticket closes with no question. Reopening shows the newest ticket,
  // 2, and 李四.
  press(Qt::Key_Escape);
  settle();
  EXPECT_FALSE(window);
  EXPECT_EQ(scripted.records.size(), asked);
  open();
  EXPECT_EQ(box("票号框")->text(), "NO.2");
  EXPECT_EQ(combo("销售员框")->currentText(), "李四");
}

TEST_F(TicketWindow, CheckBoxesAreKeptAsTrueAndFalse) {
  open();
  EXPECT_TRUE(control<QCheckBox>("选择框1")->isChecked());
  EXPECT_EQ(settings("保存时打印单据"), "(none)");
  // Each click writes the box's state at once as 真 or 假. After 选择框2's two clicks the stored value
  // is 真. The window reopened after the deletion restores both boxes from these settings.
  control<QCheckBox>("选择框1")->click();
  EXPECT_EQ(settings("保存时打印单据"), "假");
  control<QCheckBox>("选择框2")->click();
  control<QCheckBox>("选择框2")->click();
  EXPECT_EQ(settings("保存后自动新建"), "真");
  delete window.data();
  open();
  EXPECT_FALSE(control<QCheckBox>("选择框1")->isChecked());
  EXPECT_TRUE(control<QCheckBox>("选择框2")->isChecked());
}

TEST_F(TicketWindow, F1ShowsTheKeys) {
  open();
  press(Qt::Key_F1);
  ASSERT_EQ(scripted.records.size(), 1u);
  EXPECT_EQ(scripted.records[0].title, "提示信息：");
  EXPECT_EQ(scripted.records[0].icon, prompts::Icon::Information);
  // The help text must match character for character, including the padding after F1 and the \r\n
  // line ends.
  EXPECT_EQ(scripted.records[0].text,
            "帮助：F1         \r\n新建：F3\r\n销售：F2\r\n取消：F4\r\n打印：F5\r\n首张：Home\r\n前进：PageUp\r\n"
            "后退：PageDown\r\n尾张：End\r\n退出：Esc\r\n");
}

TEST_F(TicketWindow, KeysBelongToTheWindowInFrontOnly) {
  open();
  QWidget other;
  // With another widget active, F3 must not reach the ticket window. The same key works once the
  // window is in front again.
  activate(&other);
  QTest::keyClick(&other, Qt::Key_F3);
  settle();
  EXPECT_FALSE(window->isEditMode());
  press(Qt::Key_F3);  // in front again
  EXPECT_TRUE(window->isEditMode());
}

TEST_F(TicketWindow, EscClosesTheWindowFromAnyBox) {
  // Esc closes the window whichever box has focus. An editable combo's own line edit receives the
  // key, so focus goes there instead of the combo.
  for (const char* name : {"数量框", "超级列表框1", "条码框"}) {
    open();
    press(Qt::Key_F3);
    QWidget* w = window->findChild<QWidget*>(QString::fromUtf8(name));
    if (auto* c = qobject_cast<QComboBox*>(w)) w = c->lineEdit();
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(window) << name;
    // Deletes only if the window survived a failed check, so the next name opens a fresh window.
    // Deleting a null pointer does nothing.
    delete window.data();
  }
}

TEST_F(TicketWindow, ToolbarAndMenuRunTheSameCommands) {
  addExampleShop();
  addSale(3, GoodsA);
  addSale(6, GoodsB);
  open();
  // Toolbar 工具条1_12 acts as 首张 (ticket 3). Menu 后退 moves to 6 and 新建 starts 7, one above the
  // largest saved.
  window->findChild<QAction*>(QStringLiteral("工具条1_12"))->trigger();
  EXPECT_EQ(box("票号框")->text(), "NO.3");
  window->findChild<QAction*>(QStringLiteral("功能菜单_后退"))->trigger();
  EXPECT_EQ(box("票号框")->text(), "NO.6");
  window->findChild<QAction*>(QStringLiteral("功能菜单_新建"))->trigger();
  EXPECT_EQ(box("票号框")->text(), "NO.7");
  // The buttons the form carries without a function never act.
  for (const char* c : {"编辑", "删除", "导出", "条码"}) EXPECT_FALSE(enabled(c)) << c;
  // 退出 sends Esc to the window in front, which closes it.
  window->findChild<QAction*>(QStringLiteral("工具条1_17"))->trigger();
  settle();
  EXPECT_FALSE(window);
}

TEST_F(TicketWindow, TheMainCommandOpensTheTicketWindow) {
  RegisterSalesTicketCommands();
  ASSERT_TRUE(commands().has(SalesTicketCaption));
  commands().run(SalesTicketCaption);
  window = LoadedSalesTicketWindow();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  commands().run(SalesTicketCaption);
  EXPECT_EQ(LoadedSalesTicketWindow(), window.data());
  // Registration also fills the stock links, as the later goods-link test shows. So the command
  // and both links are cleared here to keep them out of other tests.
  commands().remove(SalesTicketCaption);
  stock::stockLinks().setNewTicketForGoods({});
  stock::stockLinks().setShowTicket({});
}

TEST_F(TicketWindow, PickerButtonsWaitForTheirListsAndTakeTheirPicks) {
  addExampleShop();
  open();
  press(Qt::Key_F3);
  EXPECT_FALSE(control<QPushButton>("客户按钮")->isEnabled());
  EXPECT_FALSE(control<QPushButton>("销售员按钮")->isEnabled());

  SalesTicketWindow* asked = nullptr;
  // The customer and salesperson buttons are enabled only while a picker is set in ticketLinks,
  // and go back to disabled when the pickers are cleared.
  ticketLinks().setCustomerPicker([&asked](SalesTicketWindow* w) { asked = w; });
  ticketLinks().setStaffPicker([](SalesTicketWindow* w) { w->takeSalesperson(3, QStringLiteral("李四")); });
  EXPECT_TRUE(control<QPushButton>("客户按钮")->isEnabled());
  control<QPushButton>("客户按钮")->click();
  EXPECT_EQ(asked, window.data());
  addSale(2, GoodsA, QStringLiteral("张三"), 250);
  // takeCustomer stores the id in the box's "tag" property and refreshes the star label from the
  // customer's sales. The sale added just before is meant to be counted.
  window->takeCustomer(7, QStringLiteral("张三"));
  EXPECT_EQ(box("客户框")->text(), "张三");
  EXPECT_EQ(box("客户框")->property("tag").toString(), "7");
  EXPECT_EQ(label("标签"), "☆☆☆[3·250]");
  EXPECT_FALSE(dropDown()->isVisible());
  control<QPushButton>("销售员按钮")->click();
  EXPECT_EQ(combo("销售员框")->currentText(), "李四");
  EXPECT_EQ(combo("销售员框")->property("tag").toString(), "3");
  ticketLinks().setCustomerPicker({});
  ticketLinks().setStaffPicker({});
  EXPECT_FALSE(control<QPushButton>("客户按钮")->isEnabled());
}

TEST_F(TicketWindow, TheGoodsPickerScansThePickedGoodsIntoTheTicket) {
  addExampleShop();
  open();
  press(Qt::Key_F3);
  control<QPushButton>("商品按钮")->click();
  settle();
  QPointer<stock::GoodsListWindow> goods = window->findChild<stock::GoodsListWindow*>();
  ASSERT_TRUE(goods);
  goods->selectCategory(0);
  auto* list = goods->findChild<ui::ReportList*>(QStringLiteral("超级列表框1"));
  int row = -1;
  // The barcode's column isn't fixed, so the first 20 columns of every row are searched. The last
  // matching row wins.
  for (int r = 0; r < list->rowCount(); ++r)
    for (int c = 0; c < 20; ++c)
      if (list->text(r, c) == GoodsB) row = r;
  ASSERT_GE(row, 0);
  list->selectRow(row);
  // Return picks the row. The goods window closes itself and the goods are scanned into the ticket
  // as a line, leaving the barcode box empty.
  QTest::keyClick(list, Qt::Key_Return);
  settle();
  EXPECT_TRUE(goods.isNull());
  ASSERT_EQ(lines()->rowCount(), 1);
  EXPECT_EQ(lines()->text(0, ColBarcode), GoodsB);
  EXPECT_EQ(box("条码框")->text(), "");
  EXPECT_FALSE(dropDown()->isVisible());
}

TEST_F(TicketWindow, TheGoodsWindowOpensTicketsThroughItsLinks) {
  addExampleShop();
  addSale(3, GoodsA);
  RegisterSalesTicketCommands();
  ASSERT_TRUE(stock::stockLinks().newTicketForGoods());
  // showTicket opens ticket 3. newTicketForGoods then starts ticket 4 holding GoodsB, in the same
  // window.
  stock::stockLinks().showTicket()(nullptr, 3);
  window = LoadedSalesTicketWindow();
  ASSERT_TRUE(window);
  EXPECT_EQ(box("票号框")->text(), "NO.3");
  stock::stockLinks().newTicketForGoods()(nullptr, GoodsB);
  EXPECT_EQ(box("票号框")->text(), "NO.4");
  EXPECT_EQ(lines()->text(0, ColBarcode), GoodsB);
  commands().remove(SalesTicketCaption);
  stock::stockLinks().setNewTicketForGoods({});
  stock::stockLinks().setShowTicket({});
}

TEST_F(TicketWindow, ClosingTellsTheSalesList) {
  int told = 0;
  // The closed hook must fire exactly once for one close.
  ticketLinks().setTicketWindowClosed([&told] { ++told; });
  open();
  window->close();
  settle();
  ticketLinks().setTicketWindowClosed({});
  EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace sk::test
