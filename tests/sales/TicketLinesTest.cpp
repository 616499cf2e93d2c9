// Ticket lines: scanning, the edit boxes and their recomputation, deleting, the totals, the
// search drop-downs under the barcode and customer boxes, settling without lines, and the
// receipt's data.
#include "sales/TicketLineEditor.h"
#include "ui/FieldRefusal.h"
#include "tests/sales/TillFixture.h"
#include "tests/support/DropDownChecks.h"

#include <QAction>

namespace sk::test {
namespace {

using namespace sales;

class TicketLines : public TillFixture {
 protected:
  void SetUp() override {
    TillFixture::SetUp();
    addExampleShop();
    addGoods(QStringLiteral("1000030231803"), QStringLiteral("外套"), QStringLiteral("灰"), QStringLiteral("XL"), 0, 1, 0, 0);
    open();
    press(Qt::Key_F3);
  }
  void scan(const QString& barcode) { type(box("条码框"), barcode); }
  QStringList line(int row) const {
    QStringList cells;
    for (int c = 0; c < TicketColumnCount; ++c) cells << cell(row, c);
    return cells;
  }
  QStringList totals() const { return {label("数量标签"), label("金额标签"), label("应收标签")}; }
};

TEST_F(TicketLines, AScannedBarcodeAddsALineOfOnePieceEveryTime) {
  scan(GoodsA);
  scan(GoodsA);
  ASSERT_EQ(lines()->rowCount(), 2);
  EXPECT_EQ(line(0), (QStringList{"1", GoodsA, "衬衫", "白", "M", "100", "0.9", "1", "90", "40", "100", "100"}));
  EXPECT_EQ(line(1)[0], "2");
  EXPECT_EQ(box("条码框")->text(), "");
  EXPECT_EQ(totals(), (QStringList{"2", "180", "200"}));
  // The line just added is the selected one, and the boxes show it.
  EXPECT_EQ(lines()->currentRow(), 1);
  EXPECT_EQ(box("单价框")->text(), "100");
  EXPECT_EQ(combo("数量框")->currentText(), "1");
}

TEST_F(TicketLines, AnUnknownBarcodeOnlyBeepsAndTheMenuSaysSo) {
  scan(QStringLiteral("1234567890128"));
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(lines()->rowCount(), 0);
  EXPECT_TRUE(scripted.balloonTexts().isEmpty());
  // 销售信息 > 添加 with what stands in the box.
  window->findChild<QAction*>(QStringLiteral("销售信息_添加"))->trigger();
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"没有此商品，请检查商品信息！"});
  EXPECT_EQ(lines()->rowCount(), 0);
}

TEST_F(TicketLines, EditingALineRecomputesItAndTheTotals) {
  scan(GoodsA);
  scan(GoodsB);
  scan(QStringLiteral("1000030231803"));  // price 0
  struct Edit {
    int row;
    const char* box;
    const char* typed;
    std::vector<const char*> expect;  // discount, quantity, amount, line points
  };
  const Edit edits[] = {
      {0, "数量框", "2", {"0.9", "2", "180", "200"}},
      {0, "折扣框", "0.85", {"0.85", "2", "170", "200"}},
      {1, "金额框", "120", {"0.8", "1", "120", "50"}},
      {1, "数量框", "3", {"0.8", "3", "360", "150"}},
      // Price 0: nothing to sell, so no amount but 0 (refused, the line stays), nothing divides by 0.
      {2, "金额框", "30", {"1", "1", "0", "0"}},
  };
  for (const Edit& e : edits) {
    lines()->selectRow(e.row);
    QWidget* w = window->findChild<QWidget*>(QString::fromUtf8(e.box));
    auto* c = qobject_cast<QComboBox*>(w);
    ASSERT_NE(c, nullptr);
    retype(c, QString::fromUtf8(e.typed));
    const QStringList got = {cell(e.row, ColDiscount), cell(e.row, ColQuantity), cell(e.row, ColAmount),
                             cell(e.row, ColPoints)};
    QStringList want;
    for (const char* x : e.expect) want << QString::fromUtf8(x);
    EXPECT_EQ(got, want) << e.box << " " << e.typed;
  }
  EXPECT_EQ(totals(), (QStringList{"6", "530", "650"}));
}

TEST_F(TicketLines, ANewUnitPriceStaysOnTheLineAndTheAmountFollowsIt) {
  scan(GoodsA);
  lines()->selectRow(0);
  retype(combo("数量框"), QStringLiteral("2"));
  retype(box("单价框"), QStringLiteral("80"));
  EXPECT_EQ(cell(0, ColPrice), "80");
  EXPECT_EQ(cell(0, ColDiscount), "0.9");
  EXPECT_EQ(cell(0, ColAmount), "144");
  EXPECT_EQ(cell(0, ColPoints), "200");  // points per piece × quantity, not the price
  EXPECT_EQ(totals(), (QStringList{"2", "144", "160"}));
  // Selecting a line only shows it in the boxes.
  scan(GoodsB);
  lines()->selectRow(1);
  EXPECT_EQ(box("单价框")->text(), "150");
  EXPECT_EQ(box("积分框")->text(), "50");
  EXPECT_EQ(cell(0, ColAmount), "144");
}

TEST_F(TicketLines, DeletingShrinksTheTotalsAndNumbersTheLinesAsTheyStand) {
  scan(GoodsA);
  scan(GoodsB);
  lines()->selectRow(0);
  QTest::keyClick(lines(), Qt::Key_Delete);
  ASSERT_EQ(lines()->rowCount(), 1);
  EXPECT_EQ(totals(), (QStringList{"1", "150", "150"}));
  EXPECT_EQ(cell(0, ColLineNumber), "1");
  // The line that took its place is selected, and the boxes show it.
  EXPECT_EQ(lines()->currentRow(), 0);
  EXPECT_EQ(box("单价框")->text(), "150");
  scan(GoodsA);
  EXPECT_EQ(cell(1, ColLineNumber), "2");
  // With no line selected the boxes show nothing and take nothing.
  lines()->selectRow(-1);
  for (QWidget* w : {static_cast<QWidget*>(box("单价框")), static_cast<QWidget*>(combo("数量框")),
                     static_cast<QWidget*>(combo("折扣框")), static_cast<QWidget*>(combo("金额框"))}) {
    EXPECT_EQ(ui::FieldText(w), "") << w->objectName().toStdString();
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  }
  EXPECT_EQ(totals(), (QStringList{"2", "240", "250"}));
}

TEST_F(TicketLines, TheBarcodeDropDownListsMatchesAndPicksOne) {
  type(box("条码框"), QStringLiteral("100002"));
  settle();
  ASSERT_TRUE(dropDown()->isVisible());
  ASSERT_EQ(dropDown()->rowCount(), 1);
  EXPECT_EQ(dropDown()->text(0, 1), GoodsB);
  // At the box's left, below the whole group: the boxes and switches after it stay clear.
  EXPECT_EQ(dropDown()->x(), box("条码框")->mapTo(window.data(), QPoint(0, 0)).x());
  EXPECT_GT(dropDown()->y(), control<QWidget>("分组框1")->geometry().bottom());
  QTest::keyClick(box("条码框"), Qt::Key_Down);
  EXPECT_TRUE(dropDown()->hasFocus());
  QTest::keyClick(dropDown(), Qt::Key_Return);
  ASSERT_EQ(lines()->rowCount(), 1);
  EXPECT_EQ(cell(0, ColBarcode), GoodsB);
  EXPECT_FALSE(dropDown()->isVisible());
  EXPECT_TRUE(box("条码框")->hasFocus());

  // Leaving the box while the list shows, nothing chosen, takes the first row.
  type(box("条码框"), QStringLiteral("ZJ18"));  // by mnemonic
  settle();
  ASSERT_TRUE(dropDown()->isVisible());
  ASSERT_EQ(dropDown()->rowCount(), 2);
  const QString first = dropDown()->text(0, 1);
  combo("数量框")->setFocus();
  settle();
  ASSERT_EQ(lines()->rowCount(), 2);
  EXPECT_EQ(cell(1, ColBarcode), first);
  // A fragment that matches nothing shows nothing.
  type(box("条码框"), QStringLiteral("77"));
  settle();
  EXPECT_FALSE(dropDown()->isVisible());
}

// Both drop-downs open where they cover none of what the cashier clicks next (条码, the line
// boxes, the payment switches, the salesperson), within the window, their rows whole.
TEST_F(TicketLines, TheDropDownsOpenClearOfWhatTheCashierClicksNext) {
  for (int n = 0; n < 20; ++n) {
    exec("insert into KHSJ (ID, XM, ZJ) values (?, ?, 'ZK')", {100 + n, QStringLiteral("会员%1").arg(n)});
    addGoods(QStringLiteral("20000%1").arg(n, 8, 10, QLatin1Char('0')), QStringLiteral("袜子"), {}, {}, 10, 1, 5, 0);
  }
  scan(GoodsA);
  QList<QWidget*> clear;
  for (const char* name : {"商品按钮", "单价框", "数量框", "折扣框", "金额框", "单选框1", "单选框2", "销售员框", "客户按钮"})
    clear << control<QWidget>(name);
  type(box("客户框"), QStringLiteral("ZK"));
  settle();
  ASSERT_GT(dropDown()->rowCount(), 10);
  expectClearOf(dropDown(), clear << box("条码框"));
  QTest::keyClick(box("客户框"), Qt::Key_Escape);
  type(box("条码框"), QStringLiteral("20000"));
  settle();
  ASSERT_GT(dropDown()->rowCount(), 10);
  expectClearOf(dropDown(), clear << box("客户框"));
}

TEST_F(TicketLines, TheCustomerDropDownPicksAMemberAndTheLevelFollows) {
  addSale(2, GoodsA, QStringLiteral("张三"), 700);
  type(box("客户框"), QStringLiteral("Z"));
  ASSERT_TRUE(dropDown()->isVisible());
  EXPECT_EQ(dropDown()->text(0, 1), "张三");
  QTest::mouseDClick(dropDown()->viewport(), Qt::LeftButton, {}, dropDown()->visualRect(dropDown()->model()->index(0, 0)).center());
  settle();
  EXPECT_EQ(box("客户框")->text(), "张三");
  EXPECT_EQ(box("客户框")->property("tag").toString(), "7");
  EXPECT_FALSE(dropDown()->isVisible());
  EXPECT_TRUE(box("客户框")->hasFocus());  // picked in the list: back to the box
  box("条码框")->setFocus();
  settle();
  EXPECT_EQ(label("标签"), "★☆☆[7·700]");

  // A name typed but not picked stays as typed.
  retype(box("客户框"), QStringLiteral("Walker"));
  EXPECT_FALSE(dropDown()->isVisible());
  box("条码框")->setFocus();
  settle();
  EXPECT_EQ(box("客户框")->text(), "Walker");
  EXPECT_EQ(label("标签"), "[0·0]");
}

TEST_F(TicketLines, NoDropDownForTheCustomerOfASavedTicket) {
  press(Qt::Key_F4);
  window->setCustomerForNewTicket(QString());  // a new ticket again
  press(Qt::Key_F4);
  box("客户框")->setText(QStringLiteral("张"));
  EXPECT_FALSE(dropDown()->isVisible());
}

TEST_F(TicketLines, SettlingAnEmptyTicketSavesNothing) {
  bool stillOpen = false;
  whenPaymentOpens([&stillOpen](PaymentWindow* p) {
    p->findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
    stillOpen = p->isVisible();
    p->reject();
  });
  press(Qt::Key_F2);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"没有数据不能保存！"});
  EXPECT_EQ(scripted.records.back().anchor, lines());
  EXPECT_FALSE(window->isEditMode());
  EXPECT_EQ(scalar("select count(*) from XSSJ").toInt(), 0);
}

TEST_F(TicketLines, TheReceiptCarriesTheSavedTicketNotTheNextOne) {
  app->CurrentOperatorName = QStringLiteral("王店长");
  chooseSalesperson(QStringLiteral("李四"));
  for (const QString& b : {GoodsA, GoodsB, GoodsA, GoodsB}) scan(b);
  settleWith(QStringLiteral("500"));
  press(Qt::Key_F2);
  // The time the ticket was saved with, which may be a second past the one shown while it was built.
  const QString time = scalar("select XSRQ from XSSJ where PH = 1 limit 1").toString();
  ASSERT_EQ(prints.count(), 1);
  EXPECT_EQ(prints.lastMode(), report::PrintMode::Direct);
  const report::ReportData& d = prints.lastData();
  EXPECT_EQ(d.boxText("MemoBox2"), "NO.1");
  EXPECT_EQ(d.boxText("MemoBox4"), "非会员");  // the walk-in customer has no level
  EXPECT_EQ(d.boxText("MemoBox5"), time);
  EXPECT_EQ(d.boxText("MemoBox10"), "李四");
  EXPECT_EQ(d.boxText("MemoBox11"), "王店长");
  ASSERT_EQ(d.recordCount(), 4);  // one record per line, none more
  const QStringList second = {d.field(1, "TM"), d.field(1, "MC"), d.field(1, "DJ"),
                              d.field(1, "ZK"), d.field(1, "SL"), d.field(1, "JE")};
  EXPECT_EQ(second, (QStringList{GoodsB, "长裤", "150", "1", "1", "150"}));
  EXPECT_EQ(d.field(2, "TM"), GoodsA);
  // The next ticket was started after the print.
  EXPECT_EQ(box("票号框")->text(), "NO.2");

  // F5 prints what the window shows, asking first.
  press(Qt::Key_F5);
  ASSERT_EQ(prints.count(), 2);
  EXPECT_EQ(prints.lastMode(), report::PrintMode::AskFirst);
  EXPECT_EQ(prints.lastData().boxText("MemoBox2"), "NO.2");
  EXPECT_EQ(prints.lastData().recordCount(), 0);
}

TEST_F(TicketLines, WithoutAPrinterTheSaleIsSavedAndTheCashierIsTold) {
  PrintCapture noPrinter({}, false);
  scan(GoodsA);
  settleWith(QStringLiteral("90"));
  press(Qt::Key_F2);
  EXPECT_EQ(scalar("select count(*) from XSSJ where PH=1").toInt(), 1);
  ASSERT_EQ(scripted.records.size(), 1u);
  EXPECT_EQ(scripted.records[0].icon, prompts::Icon::Exclamation);
  EXPECT_TRUE(scripted.records[0].text.contains("打印机")) << scripted.records[0].text.toStdString();
  EXPECT_TRUE(scripted.records[0].text.endsWith("销售单已经保存，只是小票没有打印。"));
  EXPECT_EQ(box("票号框")->text(), "NO.2");
}

TEST_F(TicketLines, TheReceiptReadsBackFromItsPdf) {
  const QString pdf = home.file("receipt.pdf");
  PrintCapture toPdf(pdf);
  exec("insert into KHSJ (ID, XM) values (8, '王芳')");
  addSale(99, GoodsA, QStringLiteral("王芳"), 250);
  window->takeCustomer(8, QStringLiteral("王芳"));
  scan(GoodsA);
  scan(GoodsB);
  lines()->selectRow(0);
  retype(combo("数量框"), QStringLiteral("2"));
  settleWith(QStringLiteral("400"));
  press(Qt::Key_F2);
  ASSERT_TRUE(QFile::exists(pdf));
  const QString text = pdfText(pdf);
  for (const QString& expected : {QStringLiteral("NO.1"), QStringLiteral("王芳 ☆☆☆[3·250]"), QStringLiteral("衬衫"),
                                  QStringLiteral("长裤"), GoodsA, GoodsB, QStringLiteral("180"),
                                  QStringLiteral("合计 330")})
    EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

}  // namespace
}  // namespace sk::test
