// Points redemption, adjustment and transfer: the rows written (all or none), the refusals
// before any statement, the owned and remaining points and the transfer preview, and the
// search drop-down under the member boxes.
#include "tests/sales/ShopFixture.h"

#include "lists/ListPane.h"
#include "sales/CustomerListWindow.h"
#include "sales/CustomerPointsLevel.h"
#include "sales/PointsEntry.h"
#include "sales/PointsListWindow.h"
#include "sales/PointsRedeemWindow.h"
#include "sales/PointsTransferWindow.h"
#include "tests/support/DatabaseDump.h"
#include "tests/support/DropDownChecks.h"
#include "tests/support/QueuedInput.h"
#include "tests/support/Shots.h"
#include "ui/ReportList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace sk::test {
namespace {

using sales::PointsRedeemWindow;
using sales::PointsResult;
using sales::PointsTransferWindow;

const QString kGoods = QStringLiteral("1000010121508");

class Points : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    addCustomer(1, "张三");
    addCustomer(2, "李娜");
    addGoods(kGoods, "衬衫");
    exec("insert into CKSJ (RQ, TM, PH, SL, DJLX) values ('2024-04-01 08:00:00', ?, 7, 10, '进货单')", {kGoods});
  }

  double points(const QString& member) { return sales::CustomerPointsLevel(member); }
  double stock() { return scalar("select KCS from V_KCSJ where TM = ?", {kGoods}).toDouble(); }
  QStringList journal() {
    return column("select SM || '|' || JF || '|' || MC || '|' || CZY || '|' || RQ from JFGL order by ID");
  }

  template <class W>
  W* open(W* w) { return activate(w); }
  // Types into a member box and leaves it, as the operator does.
  void enterMember(QLineEdit* box, const QString& name, QWidget* next) {
    type(box, name);
    next->setFocus();
    settle();
  }
  static QString text(QWidget* w, const char* name) { return control<QLineEdit>(w, name)->text(); }
  static void confirm(QWidget* w, const char* button) {
    QTest::mouseClick(control<QPushButton>(w, button), Qt::LeftButton);
    settle();
  }
};

TEST_F(Points, RedeemingTwoPiecesForFiveHundredPoints) {
  addSale("张三", 800);
  const double before = stock();
  auto* w = open(new PointsRedeemWindow(nullptr, "积分兑换"));
  const QPointer<PointsRedeemWindow> alive(w);  // the window goes once it has closed
  EXPECT_EQ(w->windowTitle(), "积分兑换窗口");
  enterMember(w->customerBox(), "张三", w->barcodeBox());
  EXPECT_EQ(text(w, "拥有积分框"), "800");
  EXPECT_EQ(control<QLabel>(w, "标签")->text(), "★☆☆☆[8·800]");
  type(w->barcodeBox(), kGoods);
  type(control<QLineEdit>(w, "数量框"), "2");
  type(control<QLineEdit>(w, "所需积分框"), "500");
  EXPECT_EQ(text(w, "剩余积分框"), "300");
  confirm(w, "确定按钮_积分兑换");
  EXPECT_TRUE(scripted.records.empty()) << scripted.messageTexts().join('\n').toStdString();

  EXPECT_EQ(column("select TM || '|' || PH || '|' || SL || '|' || GYSXM || '|' || DJLX || '|' || RQ from CKSJ "
                   "where DJLX = '积分兑换'"),
            QStringList{kGoods + "|8|-2.0|张三|积分兑换|2024-05-07 09:30:00"});
  EXPECT_EQ(journal(), QStringList{"积分兑换|-500.0|张三|系统管理员|2024-05-07 09:30:00"});
  EXPECT_DOUBLE_EQ(stock(), before - 2);
  // Points drop by 500; the level follows the purchases and stays.
  const sales::PointsLevel after = sales::ReadPointsLevel("张三");
  EXPECT_EQ(after.text(), "★☆☆☆[8·300]");
  EXPECT_TRUE(!alive || !alive->isVisible());  // 添加后关闭 is ticked by default
}

TEST_F(Points, RedemptionRefusalsWriteNothing) {
  addSale("张三", 300);
  struct Case {
    const char* barcode;
    const char* quantity;
    const char* points;
    PointsResult::Field field;
    const char* message;
  };
  const char* quantity = "数量必须是大于0的整数，最多9999件";
  const char* required = "所需积分必须是大于0的整数，最多9999999分";
  const Case cases[] = {
      {"1000010121508", "1", "500", PointsResult::Points, "【张三】的积分不够！拥有积分：300，需要积分：500。"},
      {"1000010121508", "-2", "100", PointsResult::Quantity, quantity},
      {"1000010121508", "0", "100", PointsResult::Quantity, quantity},
      {"1000010121508", "2); drop table CKSJ; --", "100", PointsResult::Quantity, quantity},
      {"1000010121508", "", "100", PointsResult::Quantity, quantity},
      {"1000010121508", "1", "0", PointsResult::Points, required},
      {"1000010121508", "1", "五百", PointsResult::Points, required},
      // A sign typed by mistake is refused, not taken as its absolute value.
      {"1000010121508", "1", "-100", PointsResult::Points, required},
      {"1000010121508", "1", "-300", PointsResult::Points, required},
      {"1000099999999", "1", "100", PointsResult::Goods, "兑换商品必须是已有的商品条码，没有“1000099999999”这个商品条码"},
      {"", "1", "100", PointsResult::Goods, "兑换商品不能为空，请输入已有的商品条码"},
  };
  for (const Case& c : cases) {
    const PointsResult r = sales::SavePointsRedemption({"张三", c.barcode, c.quantity, c.points});
    EXPECT_FALSE(r.saved) << c.quantity << " " << c.points;
    EXPECT_EQ(r.field, c.field) << c.quantity << " " << c.points;
    EXPECT_EQ(r.message, c.message);
  }
  EXPECT_EQ(count("JFGL"), 0);
  EXPECT_EQ(count("CKSJ"), 1);

  const PointsResult r = sales::SavePointsRedemption({"张三", kGoods, "1", "300"});
  EXPECT_TRUE(r.saved);
  EXPECT_EQ(scalar("select JF from JFGL").toDouble(), -300);
  EXPECT_DOUBLE_EQ(points("张三"), 0);

  // The window points the refusal at its box, and keeps every value.
  auto* w = open(new PointsRedeemWindow(nullptr, "积分兑换"));
  enterMember(w->customerBox(), "张三", w->barcodeBox());
  type(w->barcodeBox(), kGoods);
  type(control<QLineEdit>(w, "所需积分框"), "50");
  confirm(w, "确定按钮_积分兑换");
  ASSERT_EQ(scripted.records.size(), 1u);
  EXPECT_EQ(scripted.records[0].anchor, control<QLineEdit>(w, "所需积分框"));
  EXPECT_EQ(w->customerBox()->text(), "张三");
  EXPECT_TRUE(w->isVisible());
  // No member: the required-field balloon.
  type(w->customerBox(), "");
  confirm(w, "确定按钮_积分兑换");
  EXPECT_EQ(scripted.balloonTexts().last(), "此处不能为空，请重新填写！[后面带*的都不能为空]");
  EXPECT_EQ(count("JFGL"), 1);
}

TEST_F(Points, AdjustmentsAddAndTakeOffWithoutAStockLine) {
  addSale("张三", 300);
  auto* w = open(new PointsRedeemWindow(nullptr, "积分操作"));
  EXPECT_EQ(w->windowTitle(), "积分操作窗口");
  EXPECT_EQ(control<QLabel>(w, "标签2")->text(), "添加新积分操作信息");
  EXPECT_EQ(control<QLabel>(w, "标签3")->text(), "原因：");
  EXPECT_EQ(control<QLabel>(w, "标签7")->text(), "增减积分：");
  EXPECT_FALSE(w->barcodeBox()->isVisible());
  EXPECT_FALSE(control<QLineEdit>(w, "数量框")->isVisible());
  EXPECT_TRUE(control<QComboBox>(w, "组合框1")->isVisible());
  EXPECT_TRUE(control<QLabel>(w, "标签4")->isVisible());
  control<QCheckBox>(w, "选择框1")->click();  // stays open for the next entry
  EXPECT_EQ(app->Settings.read("积分操作窗口", "添加后关闭"), "假");

  enterMember(w->customerBox(), "张三", control<QLineEdit>(w, "所需积分框"));
  type(control<QLineEdit>(w, "所需积分框"), "500");
  EXPECT_EQ(text(w, "剩余积分框"), "800");  // adjustments add
  type(control<QLineEdit>(w, "所需积分框"), "50");
  confirm(w, "确定按钮_积分兑换");
  // Only the member box empties; the next entry takes 20 off for another reason.
  EXPECT_TRUE(w->customerBox()->text().isEmpty());
  EXPECT_EQ(text(w, "所需积分框"), "50");
  enterMember(w->customerBox(), "张三", control<QLineEdit>(w, "所需积分框"));
  control<QComboBox>(w, "组合框1")->setCurrentIndex(1);
  type(control<QLineEdit>(w, "所需积分框"), "-20");
  confirm(w, "确定按钮_积分兑换");
  // Taking off more than the member has is refused.
  enterMember(w->customerBox(), "张三", control<QLineEdit>(w, "所需积分框"));
  type(control<QLineEdit>(w, "所需积分框"), "-400");
  confirm(w, "确定按钮_积分兑换");
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"【张三】的积分不够！拥有积分：330，需要积分：400。"});
  EXPECT_EQ(column("select SM || '|' || JF from JFGL order by ID"), (QStringList{"介绍客户|50.0", "其他原因|-20.0"}));
  EXPECT_EQ(count("CKSJ"), 1);
  // In redemption mode the same numbers subtract; more than the member owns, which the save
  // refuses, previews nothing.
  auto* r = open(new PointsRedeemWindow(nullptr, "积分兑换"));
  enterMember(r->customerBox(), "张三", r->barcodeBox());
  r->barcodeBox()->setText(kGoods);
  type(control<QLineEdit>(r, "所需积分框"), "330");
  EXPECT_EQ(text(r, "剩余积分框"), "0");
  type(control<QLineEdit>(r, "所需积分框"), "500");
  EXPECT_EQ(text(r, "剩余积分框"), "");
}

// The giver loses the amount, the receiver gains the amount less the fee: the preview shows
// what the journal then holds and what the members own afterwards, and follows each box.
TEST_F(Points, TransferMovesPointsAsThePreviewShowsThem) {
  addCustomer(3, "黄敏");
  addSale("黄敏", 415);
  addSale("李娜", 217);
  auto* w = open(new PointsTransferWindow);
  EXPECT_EQ(w->windowTitle(), "积分转账窗口");
  EXPECT_EQ(text(w, "转账金额框"), "1");
  EXPECT_EQ(text(w, "手续费框"), "0");
  const auto preview = [w] {
    return QStringList{text(w, "实转框"), text(w, "拥有积分框1"), text(w, "拥有积分框2")}.join('|');
  };
  // A name that is no customer's, as while it is typed, has no points; a transfer the save
  // refuses, one without its receiver included, previews nothing.
  type(w->giverBox(), "黄");
  EXPECT_EQ(text(w, "拥有积分框"), "");
  EXPECT_EQ(preview(), "||");
  enterMember(w->giverBox(), "黄敏", w->receiverBox());
  EXPECT_EQ(text(w, "拥有积分框"), "415");
  EXPECT_EQ(preview(), "||");
  enterMember(w->receiverBox(), "李娜", control<QLineEdit>(w, "转账金额框"));
  EXPECT_EQ(text(w, "拥有积分框"), "415");
  EXPECT_EQ(text(w, "拥有积分框3"), "217");
  type(control<QLineEdit>(w, "转账金额框"), "100");
  EXPECT_EQ(preview(), "100|315|317");
  // A change of the fee alone refreshes the preview: the giver still loses the whole amount.
  type(control<QLineEdit>(w, "手续费框"), "20");
  EXPECT_EQ(preview(), "80|315|297");
  type(control<QLineEdit>(w, "手续费框"), "10");
  EXPECT_EQ(preview(), "90|315|307");
  // A fee that leaves nothing to arrive, or an amount that is no number, previews nothing.
  type(control<QLineEdit>(w, "手续费框"), "100");
  EXPECT_EQ(preview(), "||");
  type(control<QLineEdit>(w, "手续费框"), "10");
  type(control<QLineEdit>(w, "转账金额框"), "abc");
  EXPECT_EQ(preview(), "||");
  type(control<QLineEdit>(w, "转账金额框"), "100");
  EXPECT_EQ(preview(), "90|315|307");
  confirm(w, "确定按钮");
  EXPECT_TRUE(scripted.records.empty()) << scripted.messageTexts().join('\n').toStdString();
  EXPECT_EQ(journal(), (QStringList{"转积分给[李娜]，含手续费10|-100.0|黄敏|系统管理员|2024-05-07 09:30:00",
                                    "从[黄敏]那转入积分，已扣手续费10|90.0|李娜|系统管理员|2024-05-07 09:30:00"}));
  EXPECT_DOUBLE_EQ(points("黄敏"), 315);
  EXPECT_DOUBLE_EQ(points("李娜"), 307);
}

// With 添加后关闭窗口 off the window stays for the next transfer: the receiver's points show his
// balance as saved, and the next preview is worked out from it.
TEST_F(Points, TheNextTransferStartsFromTheBalancesAsSaved) {
  addCustomer(3, "黄敏");
  addSale("黄敏", 415);
  addSale("李娜", 217);
  addSale("张三", 300);
  auto* w = open(new PointsTransferWindow);
  control<QCheckBox>(w, "选择框1")->click();
  QLineEdit* amount = control<QLineEdit>(w, "转账金额框");
  enterMember(w->giverBox(), "李娜", w->receiverBox());
  enterMember(w->receiverBox(), "黄敏", amount);
  type(amount, "90");
  confirm(w, "确定按钮");
  ASSERT_TRUE(scripted.records.empty()) << scripted.messageTexts().join('\n').toStdString();
  ASSERT_TRUE(w->isVisible());
  EXPECT_EQ(w->giverBox()->text(), "");
  EXPECT_EQ(text(w, "拥有积分框"), "");
  EXPECT_EQ(w->receiverBox()->text(), "黄敏");
  EXPECT_EQ(text(w, "拥有积分框3"), "505");

  enterMember(w->giverBox(), "张三", amount);
  type(amount, "10");
  EXPECT_EQ(QStringList({text(w, "拥有积分框"), text(w, "拥有积分框1"), text(w, "拥有积分框2")}).join('|'),
            "300|290|515");
  confirm(w, "确定按钮");
  EXPECT_EQ(text(w, "拥有积分框3"), "515");
  EXPECT_DOUBLE_EQ(points("黄敏"), 515);
}

TEST_F(Points, ATransferIsAllOrNothingAndRefusedBeforeAnyStatement) {
  addSale("张三", 300);
  addCustomer(3, "Tom");
  addSale("Tom", 80);
  struct Case {
    const char* from;
    const char* to;
    const char* amount;
    PointsResult::Field field;
  };
  const Case cases[] = {{"张三", "张三", "10", PointsResult::Receiver}, {"Tom", "tom", "10", PointsResult::Receiver},
                        {"张三", "李娜", "0", PointsResult::Amount},    {"张三", "李娜", "-100", PointsResult::Amount},
                        {"张三", "李娜", "1e", PointsResult::Amount},   {"张三", "李娜", "301", PointsResult::Amount},
                        {"李娜", "张三", "1", PointsResult::Amount}};
  for (const Case& c : cases) {
    const PointsResult r = sales::SavePointsTransfer({c.from, c.to, c.amount});
    EXPECT_FALSE(r.saved) << c.from << c.to << c.amount;
    EXPECT_EQ(r.field, c.field) << c.from << c.to << c.amount;
    EXPECT_FALSE(r.message.isEmpty());
  }
  EXPECT_EQ(count("JFGL"), 0);

  // The credit row fails: the debit row goes with it.
  exec("create trigger no_credit before insert on JFGL when NEW.JF > 0 begin select raise(abort, '积分账已锁定'); end");
  auto* w = open(new PointsTransferWindow);
  enterMember(w->giverBox(), "张三", w->receiverBox());
  enterMember(w->receiverBox(), "李娜", control<QLineEdit>(w, "转账金额框"));
  type(control<QLineEdit>(w, "转账金额框"), "100");
  confirm(w, "确定按钮");
  ASSERT_EQ(scripted.messageTexts().size(), 1);
  EXPECT_TRUE(scripted.messageTexts()[0].contains("积分账已锁定"));
  EXPECT_EQ(count("JFGL"), 0);
  EXPECT_TRUE(w->isVisible());
  // No receiver: the required-field balloon at its box.
  type(w->receiverBox(), "");
  confirm(w, "确定按钮");
  EXPECT_EQ(scripted.records.back().anchor, w->receiverBox());
}

// Typed text lists members under the box; Down enters the list and Space takes the row into
// the box it was shown for, also the second member box of a transfer.
TEST_F(Points, TheDropDownTakesItsRowIntoTheBoxThatOpenedIt) {
  addCustomer(4, "张伟");
  addSale("张伟", 120);
  auto* w = open(new PointsTransferWindow);
  ui::ReportList* list = w->dropDown();
  type(w->receiverBox(), "张");
  ASSERT_TRUE(list->isVisible());
  EXPECT_EQ(w->TransferPickTarget(), 2);
  EXPECT_LE(list->height(), 110);  // as tall as its rows, at most
  EXPECT_EQ(list->rowCount(), 2);
  QTest::keyClick(w->receiverBox(), Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  settle();
  EXPECT_EQ(w->receiverBox()->text(), "张伟");
  EXPECT_EQ(w->receiverBox()->property("tag").toString(), "4");
  EXPECT_TRUE(w->giverBox()->text().isEmpty());
  EXPECT_FALSE(list->isVisible());
  w->giverBox()->setFocus();
  settle();
  EXPECT_EQ(text(w, "拥有积分框3"), "120");

  // Leaving a box whose drop-down shows with no row chosen takes the first row; the focus stays
  // where the operator put it, and what is typed next lands there.
  type(w->giverBox(), "李");
  EXPECT_LE(list->height(), 180);
  QLineEdit* amount = control<QLineEdit>(w, "转账金额框");
  amount->setFocus(Qt::MouseFocusReason);
  settle();
  EXPECT_EQ(w->giverBox()->text(), "李娜");
  EXPECT_EQ(text(w, "拥有积分框"), "0");
  EXPECT_EQ(QApplication::focusWidget(), amount);
  amount->selectAll();
  QTest::keyClicks(QApplication::focusWidget(), "5");
  EXPECT_EQ(amount->text(), "5");
  EXPECT_EQ(w->giverBox()->text(), "李娜");

  // The redemption window lists goods under the barcode box the same way.
  auto* r = open(new PointsRedeemWindow(nullptr, "积分兑换"));
  type(r->barcodeBox(), "100001");
  ASSERT_TRUE(r->dropDown()->isVisible());
  QTest::keyClick(r->barcodeBox(), Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  settle();
  EXPECT_EQ(r->barcodeBox()->text(), kGoods);
  EXPECT_EQ(QApplication::focusWidget(), r->barcodeBox());
  // Its member box left with Tab: the first member taken, the quantity typed goes to 数量.
  type(r->customerBox(), "张");
  ASSERT_TRUE(r->dropDown()->isVisible());
  const QString firstMember = r->dropDown()->text(0, 1);
  QTest::keyClick(r->customerBox(), Qt::Key_Tab);
  settle();
  EXPECT_EQ(r->customerBox()->text(), firstMember);
  EXPECT_EQ(QApplication::focusWidget(), r->barcodeBox());
  EXPECT_FALSE(r->dropDown()->isVisible());
}

// A member box's or the goods box's drop-down opens where it covers none of the boxes and
// buttons the operator goes on to, within its window, every row it shows whole.
TEST_F(Points, TheDropDownsOpenClearOfTheBoxesAfterThem) {
  for (int id = 10; id < 30; ++id) addCustomer(id, QStringLiteral("会员%1").arg(id));
  for (int n = 0; n < 20; ++n) addGoods(QStringLiteral("10000%1").arg(n, 8, 10, QLatin1Char('0')), "衬衫");
  const struct {
    const char* window;
    const char* box;
    const char* typed;
    QStringList clear;
  } cases[] = {
      {"积分兑换", "客户框", "ZJ", {"条码框", "商品按钮", "数量框", "所需积分框", "确定按钮_积分兑换", "取消按钮", "选择框1"}},
      {"积分兑换", "条码框", "10000", {"数量框", "所需积分框", "确定按钮_积分兑换", "取消按钮", "选择框1"}},
      {"积分操作", "客户框", "ZJ", {"组合框1", "所需积分框", "确定按钮_积分兑换", "取消按钮", "选择框1"}},
      {"积分转账", "客户框", "ZJ", {"客户框1", "客户按钮1", "转账金额框", "手续费框", "确定按钮", "取消按钮", "选择框1"}},
      {"积分转账", "客户框1", "ZJ", {"客户框", "转账金额框", "手续费框", "确定按钮", "取消按钮", "选择框1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.box);
    QWidget* w = QString::fromUtf8(c.window) == "积分转账" ? static_cast<QWidget*>(open(new PointsTransferWindow))
                                                          : open(new PointsRedeemWindow(nullptr, c.window));
    type(control<QLineEdit>(w, c.box), c.typed);
    auto* list = control<ui::ReportList>(w, "超级列表框1");
    ASSERT_GT(list->rowCount(), 5);
    QList<QWidget*> clear;
    for (const QString& name : c.clear) clear << w->findChild<QWidget*>(name);
    expectClearOf(list, clear);
    delete w;
  }
}

// A click meant for a box the list does not cover reaches it: the member box, left, takes its
// first row (shown there), and what is typed next lands in the box clicked.
TEST_F(Points, AClickMeantForTheNextBoxReachesIt) {
  addSale("张三", 300);
  auto* t = open(new PointsTransferWindow);
  enterMember(t->giverBox(), "张三", t->receiverBox());
  type(t->receiverBox(), "李");
  ASSERT_TRUE(t->dropDown()->isVisible());
  QLineEdit* amount = control<QLineEdit>(t, "转账金额框");
  queued::click(amount);
  settle();
  EXPECT_EQ(QApplication::focusWidget(), amount);
  EXPECT_EQ(t->receiverBox()->text(), "李娜");
  amount->selectAll();
  QTest::keyClicks(amount, "5");
  control<QCheckBox>(t, "选择框1")->setChecked(true);
  confirm(t, "确定按钮");
  EXPECT_EQ(column("select MC || '|' || cast(JF as integer) from JFGL order by ID"), (QStringList{"张三|-5", "李娜|5"}));

  auto* r = open(new PointsRedeemWindow(nullptr, "积分兑换"));
  type(r->customerBox(), "张");
  ASSERT_TRUE(r->dropDown()->isVisible());
  queued::click(r->barcodeBox());
  settle();
  EXPECT_EQ(QApplication::focusWidget(), r->barcodeBox());
  EXPECT_EQ(r->customerBox()->text(), "张三");
  delete r;
}

// Tab in a list takes its row and goes on as Tab from its box; what is typed next lands there.
TEST_F(Points, TabInADropDownGoesOnAsTabFromItsBox) {
  addCustomer(4, "张伟");
  const struct {
    const char* window;
    const char* box;
    const char* typed;
    const char* next;
  } cases[] = {
      {"积分兑换", "客户框", "张", "条码框"},
      {"积分兑换", "条码框", "10000", "数量框"},
      {"积分转账", "客户框", "张", "客户框1"},
      {"积分转账", "客户框1", "张", "转账金额框"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.box);
    QWidget* w = QString::fromUtf8(c.window) == "积分转账" ? static_cast<QWidget*>(open(new PointsTransferWindow))
                                                          : open(new PointsRedeemWindow(nullptr, c.window));
    QLineEdit* box = control<QLineEdit>(w, c.box);
    type(box, c.typed);
    auto* list = control<ui::ReportList>(w, "超级列表框1");
    ASSERT_TRUE(list->isVisible());
    const QString second = list->text(list->rowCount() > 1 ? 1 : 0, 1);
    QTest::keyClick(box, Qt::Key_Down);
    if (list->rowCount() > 1) QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Tab);
    settle();
    EXPECT_EQ(box->text(), second);
    QWidget* next = control<QLineEdit>(w, c.next);
    EXPECT_EQ(QApplication::focusWidget(), next);
    QTest::keyClicks(QApplication::focusWidget(), "7");
    EXPECT_TRUE(control<QLineEdit>(w, c.next)->text().endsWith("7"));
    EXPECT_EQ(box->text(), second);
    delete w;
  }
}

// A save with a drop-down open judges what its box shows: z typed is no member, whether F2 or
// 确定 saves; the list's first row is taken by nothing.
TEST_F(Points, ASaveWithADropDownOpenJudgesWhatItsBoxShows) {
  addSale("赵磊", 500);
  addCustomer(9, "赵磊");
  const QString before = DumpDatabase(db());
  const struct {
    const char* window;
    const char* box;
    bool byKey;  // F2, else a click on 确定
    const char* message;
  } cases[] = {
      {"积分兑换", "客户框", true, "客户名称必须是已有的客户，没有“z”这个客户"},
      {"积分兑换", "客户框", false, "客户名称必须是已有的客户，没有“z”这个客户"},
      {"积分转账", "客户框1", false, "转入客户必须是已有的客户，没有“z”这个客户"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.window) + (c.byKey ? " F2" : " 确定"));
    QWidget* w = nullptr;
    if (QString::fromUtf8(c.window) == "积分转账") {
      auto* t = open(new PointsTransferWindow);
      enterMember(t->giverBox(), "赵磊", t->receiverBox());
      w = t;
    } else {
      auto* r = open(new PointsRedeemWindow(nullptr, c.window));
      type(r->barcodeBox(), kGoods);
      type(control<QLineEdit>(r, "所需积分框"), "10");
      w = r;
    }
    QLineEdit* box = control<QLineEdit>(w, c.box);
    type(box, "z");
    ASSERT_TRUE(control<ui::ReportList>(w, "超级列表框1")->isVisible());
    scripted.records.clear();
    if (c.byKey) {
      QTest::keyClick(box, Qt::Key_F2);
      settle();
    } else {
      confirm(w, QString::fromUtf8(c.window) == "积分转账" ? "确定按钮" : "确定按钮_积分兑换");
    }
    EXPECT_EQ(scripted.balloonTexts(), QStringList{c.message});
    EXPECT_EQ(box->text(), "z");
    EXPECT_FALSE(control<ui::ReportList>(w, "超级列表框1")->isVisible());
    EXPECT_EQ(DumpDatabase(db()), before);
    delete w;
  }
}

// Each caption's text stands clear of every box and button of its window.
// Each refused value of a redemption or an adjustment is named at its box in Chinese, the focus
// stays there, the window keeps its values and the database is as it was.
TEST_F(Points, RedemptionAndAdjustmentValuesAreRefusedAtTheirBoxes) {
  addSale("张三", 800);
  struct Case {
    const char* tag;
    const char* box;
    QString value;
    QString message;
  };
  const QString quantity = "数量必须是大于0的整数，最多9999件";
  const QString points = "所需积分必须是大于0的整数，最多9999999分";
  const QString change = "增减积分必须是不为0的整数，最多9999999分";
  const QString noGoods = "兑换商品必须是已有的商品条码，没有“%1”这个商品条码";
  const QString longName(10000, QChar(u'某'));
  const Case cases[] = {
      {"积分兑换", "客户框", "nobody", "客户名称必须是已有的客户，没有“nobody”这个客户"},
      // Put past the box's limit by the program, the name stays whole and is judged whole.
      {"积分兑换", "客户框", longName, "客户名称必须是已有的客户，没有“" + longName + "”这个客户"},
      {"积分兑换", "客户框", "", "此处不能为空，请重新填写！[后面带*的都不能为空]"},
      {"积分兑换", "条码框", "123456789012", noGoods.arg("123456789012")},
      {"积分兑换", "条码框", "ABCDEFGHIJKLM", noGoods.arg("ABCDEFGHIJKLM")},
      {"积分兑换", "条码框", "", "兑换商品不能为空，请输入已有的商品条码"},
      {"积分兑换", "数量框", "0", quantity},
      {"积分兑换", "数量框", "-1", quantity},
      {"积分兑换", "数量框", "abc", quantity},
      {"积分兑换", "数量框", "1.5", quantity},
      {"积分兑换", "数量框", "NaN", quantity},
      {"积分兑换", "数量框", "1e9", quantity},
      {"积分兑换", "数量框", "1e308", quantity},
      {"积分兑换", "数量框", "10000", quantity},
      {"积分兑换", "所需积分框", "0", points},
      {"积分兑换", "所需积分框", "-100", points},
      {"积分兑换", "所需积分框", "abc", points},
      {"积分兑换", "所需积分框", "NaN", points},
      {"积分兑换", "所需积分框", "1e308", points},
      {"积分兑换", "所需积分框", "10000000", points},
      {"积分兑换", "所需积分框", "", points},
      {"积分兑换", "所需积分框", "801", "【张三】的积分不够！拥有积分：800，需要积分：801。"},
      {"积分操作", "客户框", "nobody", "客户名称必须是已有的客户，没有“nobody”这个客户"},
      {"积分操作", "所需积分框", "0", change},
      {"积分操作", "所需积分框", "abc", change},
      {"积分操作", "所需积分框", "2.5", change},
      {"积分操作", "所需积分框", "-1e9", change},
      {"积分操作", "所需积分框", "12345678901234567", change},
      {"积分操作", "所需积分框", "99999999999999999", change},
      {"积分操作", "所需积分框", "0.5", change},
      {"积分操作", "所需积分框", "-801", "【张三】的积分不够！拥有积分：800，需要积分：801。"},
      {"积分操作", "所需积分框", "-900", "【张三】的积分不够！拥有积分：800，需要积分：900。"},
  };
  const QString before = DumpDatabase(db());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " " + c.box + " " + c.value.left(20).toStdString());
    auto* w = open(new PointsRedeemWindow(nullptr, c.tag));
    enterMember(w->customerBox(), "张三", w->barcodeBox());
    w->barcodeBox()->setText(kGoods);
    control<QLineEdit>(w, "数量框")->setText("1");
    control<QLineEdit>(w, "所需积分框")->setText("100");
    QLineEdit* box = control<QLineEdit>(w, c.box);
    box->setText(c.value);
    // An entry the save refuses, wherever (goods, quantity, points beyond what the member owns),
    // previews nothing.
    EXPECT_EQ(text(w, "剩余积分框"), "");
    scripted.records.clear();
    confirm(w, "确定按钮_积分兑换");
    ASSERT_EQ(scripted.records.size(), 1u);
    EXPECT_EQ(scripted.records[0].text, c.message);
    EXPECT_FALSE(ShowsDatabaseText(scripted.records[0].text));
    EXPECT_EQ(scripted.records[0].anchor, box);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(box->text(), c.value);
    EXPECT_EQ(DumpDatabase(db()), before);
    delete w;
  }
  // The values beside them pass: one piece for the smallest number of points.
  EXPECT_TRUE(sales::SavePointsRedemption({" 张三 ", kGoods, "1", "1"}).saved);
  EXPECT_EQ(journal().value(0).section('|', 0, 2), "积分兑换|-1.0|张三");
}

// 剩余积分 asks the save's whole check as the boxes change: it shows what the entry leaves only
// while the save would write it, and nothing while any box holds what the save refuses.
TEST_F(Points, TheRemainingPointsShowOnlyWhatTheSaveWouldWrite) {
  addSale("李娜", 238);
  const struct {
    const char* tag;
    const char* box;
    QString value;
    QString remaining;
  } steps[] = {
      {"积分兑换", "条码框", "123", ""},         {"积分兑换", "数量框", "0", ""},
      {"积分兑换", "所需积分框", "100", ""},     {"积分兑换", "条码框", kGoods, ""},
      {"积分兑换", "数量框", "1", "138"},        {"积分兑换", "所需积分框", "300", ""},
      {"积分兑换", "所需积分框", "238", "0"},    {"积分兑换", "数量框", "1.5", ""},
      {"积分操作", "所需积分框", "50", "288"},   {"积分操作", "组合框1", "   ", ""},
      {"积分操作", "组合框1", "其他原因", "288"}, {"积分操作", "所需积分框", "-300", ""},
  };
  QPointer<PointsRedeemWindow> w;
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string(s.tag) + " " + s.box + " " + s.value.toStdString());
    if (!w || w->tag() != QString::fromUtf8(s.tag)) {
      delete w.data();
      w = open(new PointsRedeemWindow(nullptr, s.tag));
      enterMember(w->customerBox(), "李娜", w->barcodeBox());
      ASSERT_EQ(text(w, "拥有积分框"), "238");
    }
    QWidget* box = control<QWidget>(w, s.box);
    if (auto* combo = qobject_cast<QComboBox*>(box)) combo->setEditText(s.value);
    else static_cast<QLineEdit*>(box)->setText(s.value);
    EXPECT_EQ(text(w, "剩余积分框"), s.remaining);
  }
  delete w.data();
}

// Points go only between customers who exist: "nobody" receives nothing. A transfer the save
// refuses previews nothing, whichever box it is refused at.
TEST_F(Points, TransferValuesAreRefusedAtTheirBoxes) {
  addSale("张三", 300);
  struct Case {
    const char* box;
    QString value;
    QString message;
  };
  const QString amount = "转账金额必须是大于0的整数，最多9999999分";
  const QString fee = "手续费必须是不小于0的整数，最多9999999分";
  const QString longName(10000, QChar(u'某'));
  const Case cases[] = {
      {"客户框", "nobody", "转出客户必须是已有的客户，没有“nobody”这个客户"},
      {"客户框1", "nobody", "转入客户必须是已有的客户，没有“nobody”这个客户"},
      {"客户框1", longName, "转入客户必须是已有的客户，没有“" + longName + "”这个客户"},
      {"客户框1", "", "此处不能为空，请重新填写！[后面带*的都不能为空]"},
      {"客户框1", "张三", "转出客户和转入客户是同一个人，不能自己转给自己！"},
      {"转账金额框", "0", amount},
      {"转账金额框", "-1", amount},
      {"转账金额框", "abc", amount},
      {"转账金额框", "1.5", amount},
      {"转账金额框", "NaN", amount},
      {"转账金额框", "1e9", amount},
      {"转账金额框", "1e308", amount},
      {"转账金额框", "10000000", amount},
      {"转账金额框", "", amount},
      {"手续费框", "-1", fee},
      {"手续费框", "abc", fee},
      {"手续费框", "0.5", fee},
      {"手续费框", "10", sales::TransferFeeTooHighText()},
      {"手续费框", "11", sales::TransferFeeTooHighText()},
      {"转账金额框", "301", "【张三】的积分不够！拥有积分：300，需要积分：301。"},
  };
  const QString before = DumpDatabase(db());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.value.left(20).toStdString());
    auto* w = open(new PointsTransferWindow);
    enterMember(w->giverBox(), "张三", w->receiverBox());
    enterMember(w->receiverBox(), "李娜", control<QLineEdit>(w, "转账金额框"));
    control<QLineEdit>(w, "转账金额框")->setText("10");
    const auto preview = [w] {
      return QStringList({text(w, "实转框"), text(w, "拥有积分框1"), text(w, "拥有积分框2")}).join('|');
    };
    EXPECT_EQ(preview(), "10|290|10");
    QLineEdit* box = control<QLineEdit>(w, c.box);
    box->setText(c.value);
    EXPECT_EQ(preview(), "||");
    scripted.records.clear();
    confirm(w, "确定按钮");
    ASSERT_EQ(scripted.records.size(), 1u);
    EXPECT_EQ(scripted.records[0].text, c.message);
    EXPECT_FALSE(ShowsDatabaseText(scripted.records[0].text));
    EXPECT_EQ(scripted.records[0].anchor, box);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(DumpDatabase(db()), before);
    delete w;
  }
  // The values beside them pass: 1 point, no fee typed. A receiver whose name fills the column
  // gets a journal text cut to fit it.
  const QString full(50, QChar(u'长'));
  addCustomer(5, full);
  EXPECT_TRUE(sales::SavePointsTransfer({"张三", full, "1", ""}).saved);
  const QStringList texts = column("select SM from JFGL order by ID");
  ASSERT_EQ(texts.size(), 2);
  EXPECT_EQ(texts[0], "转积分给[" + full.left(43) + "…]");
  EXPECT_EQ(texts[0].size(), 50);
  EXPECT_EQ(texts[1], "从[张三]那转入积分");  // without a fee, no words on it
  EXPECT_EQ(column("select JF from JFGL order by ID"), (QStringList{"-1", "1"}));
  EXPECT_DOUBLE_EQ(points(full), 1);
  // Characters outside the basic plane count one each and are never cut in half.
  const QString rare = QStringLiteral("\U00020000").repeated(50);
  addCustomer(6, rare);
  EXPECT_TRUE(sales::SavePointsTransfer({"张三", rare, "1", ""}).saved);
  EXPECT_EQ(column("select SM from JFGL order by ID desc limit 1 offset 1").value(0),
            "转积分给[" + QStringLiteral("\U00020000").repeated(43) + "…]");
}

TEST_F(Points, CaptionsDoNotCoverTheBoxes) {
  for (QWidget* w : std::initializer_list<QWidget*>{open(new PointsRedeemWindow(nullptr, "积分兑换")),
                                                    open(new PointsRedeemWindow(nullptr, "积分操作")),
                                                    open(new PointsTransferWindow)}) {
    for (QLabel* l : w->findChildren<QLabel*>()) {
      if (!l->isVisible() || l->text().isEmpty() || l->parentWidget() != w) continue;
      const int advance = l->fontMetrics().horizontalAdvance(l->text());
      const QRect g = l->geometry();
      const QRect text = l->alignment() & Qt::AlignRight ? QRect(g.right() + 1 - advance, g.y(), advance, g.height())
                                                         : QRect(g.x(), g.y(), advance, g.height());
      for (QWidget* c : w->findChildren<QWidget*>()) {
        if (c->parentWidget() != w || !c->isVisible() || !(qobject_cast<QLineEdit*>(c) || qobject_cast<QPushButton*>(c)))
          continue;
        EXPECT_FALSE(text.intersects(c->geometry()))
            << qPrintable(w->windowTitle() + ": " + l->text() + " over " + c->objectName());
      }
    }
  }
}

TEST_F(Points, Screenshots) {
  if (!shotsWanted()) GTEST_SKIP() << "SK_SHOT_DIR is not set";
  addSale("张三", 800);
  addSale("李娜", 50);
  auto* r = open(new PointsRedeemWindow(nullptr, "积分兑换"));
  enterMember(r->customerBox(), "张三", r->barcodeBox());
  type(r->barcodeBox(), kGoods);
  r->dropDown()->hide();
  type(control<QLineEdit>(r, "数量框"), "2");
  type(control<QLineEdit>(r, "所需积分框"), "500");
  saveShot(r->grab().toImage(), "points-redeem-window.png");
  auto* a = open(new PointsRedeemWindow(nullptr, "积分操作"));
  enterMember(a->customerBox(), "李娜", control<QLineEdit>(a, "所需积分框"));
  type(control<QLineEdit>(a, "所需积分框"), "50");
  saveShot(a->grab().toImage(), "points-adjust-window.png");
  auto* t = open(new PointsTransferWindow);
  enterMember(t->giverBox(), "张三", t->receiverBox());
  enterMember(t->receiverBox(), "李娜", control<QLineEdit>(t, "转账金额框"));
  type(control<QLineEdit>(t, "转账金额框"), "100");
  type(control<QLineEdit>(t, "手续费框"), "10");
  saveShot(t->grab().toImage(), "points-transfer-window.png");
}

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

// The member buttons open the customer list with the window's mark; its pick fills the box
// the button belongs to, and the points follow at once.
class PointsPickers : public Points {
 protected:
  static sales::CustomerListWindow* customerList() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<sales::CustomerListWindow*>(w); c && c->isVisible()) return c;
    return nullptr;
  }
  static int rowOf(sales::CustomerListWindow* c, const QString& name) {
    for (int r = 0; r < c->listPane()->list()->rowCount(); ++r)
      if (c->nameOf(r) == name) return r;
    return -1;
  }
  // Clicks the button, picks name in the customer list that opens; returns the list's mark.
  QString pick(QWidget* window, const char* button, const QString& name) {
    QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
    settle();
    sales::CustomerListWindow* c = customerList();
    EXPECT_NE(c, nullptr);
    if (!c) return {};
    const QString mark = c->tag();
    EXPECT_EQ(c->parentWidget(), window);
    c->PickCustomer(rowOf(c, name));
    settle();
    EXPECT_EQ(customerList(), nullptr);
    return mark;
  }
};

TEST_F(PointsPickers, TheCustomerListPicksIntoTheBoxOfItsButton) {
  addSale("张三", 300);
  addSale("李娜", 50);
  auto* r = open(new PointsRedeemWindow(nullptr, "积分操作"));
  EXPECT_EQ(pick(r, "客户按钮", "张三"), "积分兑换");
  EXPECT_EQ(r->customerBox()->text(), "张三");
  EXPECT_EQ(r->customerBox()->property("tag").toString(), "1");
  EXPECT_EQ(text(r, "拥有积分框"), "300");
  EXPECT_EQ(control<QLabel>(r, "标签")->text(), "☆☆☆[3·300]");
  EXPECT_FALSE(r->dropDown()->isVisible());
  delete r;

  auto* t = open(new PointsTransferWindow);
  EXPECT_EQ(pick(t, "客户按钮1", "李娜"), "积分转账窗口2");
  EXPECT_EQ(t->receiverBox()->text(), "李娜");
  EXPECT_TRUE(t->giverBox()->text().isEmpty());
  EXPECT_EQ(text(t, "拥有积分框3"), "50");
  EXPECT_EQ(pick(t, "客户按钮", "张三"), "积分转账窗口1");
  EXPECT_EQ(t->giverBox()->text(), "张三");
  EXPECT_EQ(text(t, "拥有积分框1"), "299");  // the preview of the design's amount of 1
  delete t;

  auto* list = open(new sales::PointsListWindow);
  EXPECT_EQ(pick(list, "客户按钮", "李娜"), "积分管理");
  EXPECT_EQ(list->customerBox()->text(), "李娜");
  EXPECT_EQ(control<QLabel>(list, "标签")->text(), "☆[1·50]");
}

}  // namespace
}  // namespace sk::test
