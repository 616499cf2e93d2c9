// The worked example of the till, end to end: open, new ticket, member, salesperson, two
// scanned goods with a quantity and an amount typed, settle, and what lands in XSSJ.
#include "sales/CustomerPointsLevel.h"
#include "sales/TicketLineEditor.h"
#include "tests/sales/TillFixture.h"

#include <QRadioButton>

namespace sk::test {
namespace {

using sales::ColAmount;
using sales::ColDiscount;
using sales::ColPoints;

class TillEndToEnd : public TillFixture {
 protected:
  void SetUp() override {
    TillFixture::SetUp();
    addExampleShop();
    addSale(40, GoodsB);
    addSale(41, GoodsA);
  }

  // Builds ticket 42 of the example: 张三, 李四, A × 2 and B for 120.
  void buildExampleTicket() {
    press(Qt::Key_F3);
    type(box("客户框"), QStringLiteral("张"));
    ASSERT_TRUE(dropDown()->isVisible());
    QTest::keyClick(box("客户框"), Qt::Key_Down);
    QTest::keyClick(dropDown(), Qt::Key_Return);
    chooseSalesperson(QStringLiteral("李四"));

    type(box("条码框"), GoodsA);
    lines()->selectRow(0);
    retype(combo("数量框"), QStringLiteral("2"));
    type(box("条码框"), GoodsB);
    lines()->selectRow(1);
    retype(combo("金额框"), QStringLiteral("120"));
  }
};

TEST_F(TillEndToEnd, TheWorkedExampleSavesTwoLinesAndCountsTowardsTheMember) {
  open();
  EXPECT_EQ(box("票号框")->text(), "NO.41");
  // Receipts are printed elsewhere; this sale goes without one.
  control<QCheckBox>("选择框1")->click();

  buildExampleTicket();
  EXPECT_EQ(box("票号框")->text(), "NO.42");
  EXPECT_EQ(box("客户框")->text(), "张三");
  EXPECT_EQ(box("客户框")->property("tag").toString(), "7");
  ASSERT_EQ(lines()->rowCount(), 2);
  EXPECT_EQ(cell(0, ColAmount), "180");
  EXPECT_EQ(cell(0, ColPoints), "200");
  EXPECT_EQ(cell(1, ColDiscount), "0.8");
  EXPECT_EQ(label("金额标签"), "300");
  EXPECT_EQ(label("应收标签"), "350");
  EXPECT_EQ(label("数量标签"), "3");

  QStringList shown;
  whenPaymentOpens([&shown](sales::PaymentWindow* p) {
    for (const char* name : {"合计金额框", "应收金额框", "折扣框"})
      shown << p->findChild<QLineEdit*>(QString::fromUtf8(name))->text();
    auto* received = p->findChild<QLineEdit*>(QStringLiteral("实收金额框"));
    type(received, QStringLiteral("400"));
    shown << p->findChild<QLineEdit*>(QStringLiteral("找赎金额框"))->text();
    QTest::keyClick(received, Qt::Key_Return);
  });
  press(Qt::Key_F2);
  EXPECT_EQ(shown, (QStringList{"350", "300", "0.86", "100"}));

  const db::Recordset rows = db().query(
      "select KHXM,SPTM,TSXM,DJ,CBJ,ZK,SL,JE,JF,PH,SKFS from XSSJ where PH=42 order by ID");
  ASSERT_EQ(rows.RecordCount(), 2);
  const QVariantList a = rows.rows()[0], b = rows.rows()[1];
  EXPECT_EQ(a, (QVariantList{"张三", GoodsA, "李四", 100, 40, 0.9, 2, 180, 200, 42, "现金"}));
  EXPECT_EQ(b, (QVariantList{"张三", GoodsB, "李四", 150, 60, 0.8, 1, 120, 50, 42, "现金"}));
  EXPECT_EQ(scalar("select count(*) from XSSJ").toInt(), 4);

  EXPECT_EQ(window->windowTitle(), "销售单【应收:300  收款:400  找赎:100】");
  EXPECT_EQ(window->LastTicketNumber, 42);
  // 保存后自动新建: the next ticket is waiting.
  EXPECT_EQ(box("票号框")->text(), "NO.43");
  EXPECT_TRUE(window->isEditMode());
  EXPECT_EQ(sales::ReadPointsLevel(QStringLiteral("张三")).text(), "☆☆☆[3·300]");
}

TEST_F(TillEndToEnd, AFailingSecondInsertLeavesNoRowsAndTheNumberUnused) {
  open();
  buildExampleTicket();
  // The second line of ticket 42 is refused by the database.
  exec("create temp trigger refuse before insert on XSSJ when (select count(*) from XSSJ where PH=42) >= 1 "
       "begin select raise(abort, '磁盘已满'); end");

  bool stillOpen = false;
  whenPaymentOpens([&stillOpen](sales::PaymentWindow* p) {
    auto* received = p->findChild<QLineEdit*>(QStringLiteral("实收金额框"));
    type(received, QStringLiteral("400"));
    QTest::keyClick(received, Qt::Key_Return);
    stillOpen = p->isVisible();
    p->reject();
  });
  press(Qt::Key_F2);

  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(scalar("select count(*) from XSSJ where PH=42").toInt(), 0);
  ASSERT_EQ(scripted.records.size(), 1u);
  EXPECT_EQ(scripted.records[0].title, "出错信息：");
  EXPECT_TRUE(scripted.records[0].text.contains("磁盘已满"));
  // No receipt, no summary, no new ticket: ticket 42 is still being built, its lines kept.
  EXPECT_EQ(window->windowTitle(), "销售单");
  EXPECT_EQ(window->LastTicketNumber, 41);
  EXPECT_TRUE(window->isEditMode());
  EXPECT_EQ(box("票号框")->text(), "NO.42");
  EXPECT_EQ(lines()->rowCount(), 2);

  // Once the fault is gone the same ticket settles under the same number.
  exec("drop trigger refuse");
  control<QCheckBox>("选择框1")->click();
  settleWith(QStringLiteral("300"));
  press(Qt::Key_F2);
  EXPECT_EQ(scalar("select count(*) from XSSJ where PH=42").toInt(), 2);
}

TEST_F(TillEndToEnd, EnterPressedTwiceSavesOnce) {
  open();
  control<QCheckBox>("选择框1")->click();
  control<QCheckBox>("选择框2")->click();
  buildExampleTicket();
  whenPaymentOpens([](sales::PaymentWindow* p) {
    auto* received = p->findChild<QLineEdit*>(QStringLiteral("实收金额框"));
    type(received, QStringLiteral("300"));
    QTest::keyClick(received, Qt::Key_Return);
    QTest::keyClick(received, Qt::Key_Return);
    p->findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
  });
  press(Qt::Key_F2);
  EXPECT_EQ(scalar("select count(*) from XSSJ where PH=42").toInt(), 2);
  // Both check boxes cleared: the saved ticket stays in view mode.
  EXPECT_FALSE(window->isEditMode());
  EXPECT_EQ(box("票号框")->text(), "NO.42");
  EXPECT_EQ(window->windowTitle(), "销售单【应收:300  收款:300  找赎:0】");
}

TEST_F(TillEndToEnd, EmptyNamesAreSavedAsWalkInAndOkAndEverySaleAddsItsSummary) {
  open();
  control<QCheckBox>("选择框1")->click();
  combo("销售员框")->setEditText(QString());
  press(Qt::Key_F3);
  type(box("条码框"), GoodsB);
  settleWith(QStringLiteral("200"));
  press(Qt::Key_F2);
  // The next ticket is waiting (保存后自动新建); this one is paid by card.
  control<QRadioButton>("单选框2")->click();
  type(box("条码框"), GoodsA);
  settleWith(QStringLiteral("100"));
  press(Qt::Key_F2);

  const db::Recordset rows = db().query("select PH,KHXM,TSXM,SKFS,JE from XSSJ where PH>41 order by ID");
  ASSERT_EQ(rows.RecordCount(), 2);
  EXPECT_EQ(rows.rows()[0], (QVariantList{42, "非会员", "OK", "现金", 150}));
  EXPECT_EQ(rows.rows()[1], (QVariantList{43, "非会员", "OK", "刷卡", 90}));
  EXPECT_EQ(window->windowTitle(), "销售单【应收:150  收款:200  找赎:50】【应收:90  收款:100  找赎:10】");
}

}  // namespace
}  // namespace sk::test
