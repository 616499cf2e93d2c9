// What the till refuses, at the box where it was typed: line values out of their rules, a
// customer or salesperson that does not exist, a scan that would join a member's name, and a
// salesperson renamed or deleted meanwhile. A refused value writes nothing.
#include "sales/CustomerPointsLevel.h"
#include "sales/StaffEditWindow.h"
#include "sales/StaffListWindow.h"
#include "lists/ListPane.h"
#include "tests/sales/TillFixture.h"
#include "tests/support/DatabaseDump.h"
#include "ui/FieldRefusal.h"

#include <QFile>

namespace sk::test {
namespace {

using namespace sales;

class TillRefusals : public TillFixture {
 protected:
  void SetUp() override {
    TillFixture::SetUp();
    addExampleShop();
    open();
    control<QCheckBox>("选择框1")->click();  // no receipts
    // A payment window that opens is settled at once and counted: a refused ticket opens none.
    guard_ = new QTimer;
    guard_->setInterval(1);
    QObject::connect(guard_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<PaymentWindow*>(w); p && p->isVisible() && !settling_) {
          settling_ = true;
          ++paymentsOpened;
          auto* received = p->findChild<QLineEdit*>(QStringLiteral("实收金额框"));
          type(received, QStringLiteral("100000"));
          QTest::keyClick(received, Qt::Key_Return);
          if (p->isVisible()) p->reject();
          settling_ = false;
        }
    });
    guard_->start();
  }
  void TearDown() override {
    delete guard_;
    TillFixture::TearDown();
  }

  // data.mdb as it stands on disk with every commit in it.
  QByteArray databaseBytes() {
    EXPECT_TRUE(db().checkpoint(true));
    QFile f(home.file("data.mdb"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  // A new ticket holding one shirt, its line selected.
  void startTicketWithShirt() {
    if (window->isEditMode()) press(Qt::Key_F4);
    press(Qt::Key_F3);
    type(box("条码框"), GoodsA);
    lines()->selectRow(0);
  }
  // The whole text put in at once, as a paste would.
  static void enter(QWidget* w, const QString& text) {
    QLineEdit* e = qobject_cast<QLineEdit*>(w);
    if (auto* c = qobject_cast<QComboBox*>(w)) e = c->lineEdit();
    e->setFocus();
    e->selectAll();
    e->insert(text);
  }
  static bool hasFocus(QWidget* w) {
    QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
  }
  void expectNoDatabaseWords() {
    for (const auto& r : scripted.records) EXPECT_FALSE(ShowsDatabaseText(r.text)) << r.text.toStdString();
  }

  int paymentsOpened = 0;
  QTimer* guard_ = nullptr;
  bool settling_ = false;
};

// Each value typed into a box of the ticket and settled with F2: the bad ones are refused at
// their box with the box's own Chinese message, the database stays as it was, byte for byte;
// the good ones beside them are saved as typed.
TEST_F(TillRefusals, EveryLineAndSettlingValueIsRefusedAtItsBoxOrSaved) {
  const QString quantity = "数量必须是不为0的整数，最多9999件";
  const QString discount = "折扣必须是0到1之间的数字，最多两位小数";
  const QString price = "单价必须是0到999999之间的整数";
  const QString amount = "金额必须是0到100之间的整数";  // quantity × unit price
  const QString longText(10000, QLatin1Char('x'));
  struct Case {
    const char* box;
    QString typed;
    QString refusal;  // empty: saved
    const char* column = nullptr;
    QVariant stored;
  };
  const Case cases[] = {
      {"数量框", "0", quantity},
      {"数量框", "1e9", quantity},
      {"数量框", "1000000000", quantity},
      {"数量框", "1e308", quantity},
      {"数量框", "NaN", quantity},
      {"数量框", "abc", quantity},
      {"数量框", longText, quantity},
      {"数量框", "12345678901234567890", quantity},
      {"数量框", "-1", "", "SL", -1},
      {"数量框", "9999", "", "SL", 9999},
      {"折扣框", "1.5", discount},
      {"折扣框", "-1", discount},
      {"折扣框", "inf", discount},
      {"折扣框", "0", "", "ZK", 0.0},
      {"单价框", "-1", price},
      {"单价框", "1e308", price},
      {"单价框", "几百", price},
      {"单价框", "0", "", "DJ", 0},
      {"金额框", "-1", amount},
      {"金额框", "1e9", amount},
      {"金额框", "80", "", "JE", 80},
      {"客户框", "不存在的人", "客户必须是已有的客户，没有“不存在的人”这个客户"},
      {"客户框", "", "", "KHXM", "非会员"},
      {"客户框", "张三", "", "KHXM", "张三"},
      {"销售员框", "nobody", "销售员必须是已有的同事，没有“nobody”这个同事"},
      {"销售员框", "", "", "TSXM", "OK"},
      {"销售员框", "李四", "", "TSXM", "李四"},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.box) + " " + c.typed.left(24).toStdString();
    startTicketWithShirt();
    ASSERT_EQ(lines()->rowCount(), 1) << what;
    QWidget* w = window->findChild<QWidget*>(QString::fromUtf8(c.box));
    ASSERT_NE(w, nullptr) << what;
    const QByteArray before = databaseBytes();
    const int opened = paymentsOpened;
    scripted.records.clear();
    enter(w, c.typed);
    press(Qt::Key_F2);
    if (!c.refusal.isEmpty()) {
      ASSERT_EQ(scripted.balloonTexts(), QStringList{c.refusal}) << what;
      EXPECT_EQ(scripted.records.back().anchor, w) << what;
      EXPECT_TRUE(hasFocus(w)) << what;
      EXPECT_EQ(paymentsOpened, opened) << what;
      EXPECT_TRUE(window->isEditMode()) << what;
      EXPECT_EQ(databaseBytes(), before) << what;
    } else {
      EXPECT_EQ(paymentsOpened, opened + 1) << what;
      EXPECT_FALSE(window->isEditMode() && lines()->rowCount() > 0) << what;
      const QVariant saved = scalar(QStringLiteral("select %1 from XSSJ order by ID desc limit 1").arg(c.column));
      EXPECT_EQ(saved, c.stored) << what;
    }
    expectNoDatabaseWords();
  }
  // The customer and salesperson boxes hold the 50 characters of their columns: a longer name
  // typed is not taken at all, the box says so and keeps what it held.
  startTicketWithShirt();
  for (const char* box : {"客户框", "销售员框"}) {
    QWidget* w = window->findChild<QWidget*>(QString::fromUtf8(box));
    enter(w, "张三");
    scripted.records.clear();
    enter(w, longText);
    settle();
    EXPECT_EQ(scripted.balloonTexts(), QStringList{QString::fromUtf8(box).chopped(1) + "最多50个字"}) << box;
    EXPECT_EQ(ui::FieldText(w), "张三") << box;
  }
}

// Leaving a box, or Enter in it, refuses what it holds at once; the line keeps its last good
// value meanwhile, and the totals never count the refused one. Leaving says it and goes on: the
// focus goes where the operator sent it, the box shows its line again.
TEST_F(TillRefusals, ABoxIsRefusedWhenItIsLeft) {
  startTicketWithShirt();
  retype(combo("数量框"), QStringLiteral("1e9"));
  EXPECT_EQ(cell(0, ColQuantity), "1");  // "1" was good on the way, "1e" and "1e9" are not
  EXPECT_EQ(label("金额标签"), "90");
  EXPECT_TRUE(scripted.balloonTexts().isEmpty());  // typing is not interrupted
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  settle();
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"数量必须是不为0的整数，最多9999件"});
  EXPECT_FALSE(hasFocus(combo("数量框")));
  EXPECT_EQ(combo("数量框")->currentText(), "1");
  // Typed right, it goes into the line.
  retype(combo("数量框"), QStringLiteral("3"));
  EXPECT_EQ(cell(0, ColQuantity), "3");
  EXPECT_EQ(label("金额标签"), "270");
  scripted.records.clear();
  retype(combo("折扣框"), QStringLiteral("2"));
  QTest::keyClick(combo("折扣框")->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"折扣必须是0到1之间的数字，最多两位小数"});
  EXPECT_EQ(cell(0, ColDiscount), "0.9");
}

// Goods saved before these rules (a discount of 1.5) are named when they are scanned, at the box
// where the cashier puts it right, and stopped at settling, naming the line.
TEST_F(TillRefusals, AGoodsValueBeyondItsRuleIsNamedByItsLine) {
  addGoods("1000030231803", "外套", "灰", "XL", 200, 1.5, 80, 0);
  press(Qt::Key_F3);
  type(box("条码框"), GoodsA);
  type(box("条码框"), QStringLiteral("1000030231803"));
  const QByteArray before = databaseBytes();
  press(Qt::Key_F2);
  EXPECT_EQ(scripted.balloonTexts(),
            (QStringList{"这件商品的折扣是1.5，不能这样卖；折扣必须是0到1之间的数字，最多两位小数，请输入折扣",
                         "第2行的折扣必须是0到1之间的数字，最多两位小数"}));
  EXPECT_EQ(lines()->currentRow(), 1);
  EXPECT_TRUE(hasFocus(combo("折扣框")));
  EXPECT_EQ(paymentsOpened, 0);
  EXPECT_EQ(databaseBytes(), before);
}

// After a member is picked the focus is back in the customer box; a scan there goes to the
// lines, and the member's name stays as picked.
TEST_F(TillRefusals, AScanAfterAMemberIsPickedAddsALineAndLeavesTheName) {
  press(Qt::Key_F3);
  type(box("客户框"), QStringLiteral("Z"));
  ASSERT_TRUE(dropDown()->isVisible());
  QTest::keyClick(box("客户框"), Qt::Key_Down);
  QTest::keyClick(dropDown(), Qt::Key_Return);
  ASSERT_EQ(box("客户框")->text(), "张三");
  ASSERT_TRUE(box("客户框")->hasFocus());

  // The scanner types its digits and Enter into whatever has the focus.
  for (const QString& scan : {GoodsA, GoodsB}) scanKeys(scan + "\r");
  EXPECT_EQ(box("客户框")->text(), "张三");
  ASSERT_EQ(lines()->rowCount(), 2);
  EXPECT_EQ(cell(0, ColBarcode), GoodsA);
  EXPECT_EQ(cell(1, ColBarcode), GoodsB);
  // A scan of goods the shop lacks beeps as in the barcode box; the name stays all the same.
  box("客户框")->setFocus();
  box("客户框")->end(false);
  scanKeys(QStringLiteral("6110013040956"));
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(box("客户框")->text(), "张三");

  press(Qt::Key_F2);  // settled by the fixture
  EXPECT_EQ(column("select distinct KHXM from XSSJ"), QStringList{"张三"});
  EXPECT_EQ(ReadPointsLevel(QStringLiteral("张三")).points, 240);

  // Right after F3 the focus is in the empty customer box: a scan adds its line there too.
  press(Qt::Key_F4);
  press(Qt::Key_F3);
  ASSERT_TRUE(box("客户框")->hasFocus());
  scanKeys(GoodsB);
  EXPECT_EQ(box("客户框")->text(), "");
  EXPECT_EQ(lines()->rowCount(), 1);
}

// A saved number taken meanwhile (by a restore, another program) makes way for the next free
// one, which the ticket then shows; no two sales share a number.
TEST_F(TillRefusals, ANumberUsedMeanwhileGivesWayToTheNextFreeOne) {
  control<QCheckBox>("选择框2")->click();  // no new ticket after the save
  press(Qt::Key_F3);
  ASSERT_EQ(box("票号框")->text(), "NO.1");
  type(box("条码框"), GoodsA);
  addSale(1, GoodsB);
  scripted.records.clear();
  press(Qt::Key_F2);
  EXPECT_EQ(paymentsOpened, 1);
  EXPECT_EQ(column("select distinct PH from XSSJ order by PH"), (QStringList{"1", "2"}));
  EXPECT_EQ(scalar("select SPTM from XSSJ where PH = 2").toString(), GoodsA);
  EXPECT_EQ(box("票号框")->text(), "NO.2");
  EXPECT_EQ(window->LastTicketNumber, 2);
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"原票号已被使用，这张销售单已按NO.2保存"});
}

// The remembered salesperson follows a rename in 同事管理 and is forgotten with a deletion.
TEST_F(TillRefusals, TheRememberedSalespersonFollowsARenameAndGoesWithADeletion) {
  chooseSalesperson(QStringLiteral("李四"));
  window->close();
  settle();
  open();
  press(Qt::Key_F3);
  EXPECT_EQ(combo("销售员框")->currentText(), "李四");
  press(Qt::Key_F4);

  auto* editor = new StaffEditWindow(nullptr, QStringLiteral("修改"), 3);
  activate(editor);
  retype(BlankShopFixture::control<QLineEdit>(editor, "姓名框"), QStringLiteral("李思"));
  QTest::mouseClick(BlankShopFixture::control<QPushButton>(editor, "确定按钮同事"), Qt::LeftButton);
  settle();
  ASSERT_EQ(scalar("select XM from TSSJ where ID = 3").toString(), "李思");
  activate(window.data());
  press(Qt::Key_F3);
  EXPECT_EQ(combo("销售员框")->currentText(), "李思");
  EXPECT_GE(combo("销售员框")->findText("李思"), 0);
  EXPECT_LT(combo("销售员框")->findText("李四"), 0);
  press(Qt::Key_F4);
  window->close();
  settle();
  EXPECT_EQ(app->Settings.read(SalesTicketCaption, "销售员"), "李思");

  // Deleted while the till is closed: the next opening no longer proposes him.
  auto* staff = new StaffListWindow;
  activate(staff);
  for (int row = 0; row < staff->listPane()->list()->rowCount(); ++row)
    if (staff->nameOf(row) == "李思") staff->listPane()->list()->selectRow(row);
  scripted.answers = {prompts::Answer::Yes};
  staff->DeleteStaffMembers();
  ASSERT_EQ(scalar("select count(*) from TSSJ where ID = 3").toInt(), 0);
  EXPECT_EQ(app->Settings.read(SalesTicketCaption, "销售员"), "");
  open();
  press(Qt::Key_F3);
  EXPECT_EQ(combo("销售员框")->currentText(), "");
  type(box("条码框"), GoodsA);
  press(Qt::Key_F2);
  EXPECT_EQ(scalar("select TSXM from XSSJ").toString(), "OK");
}

}  // namespace
}  // namespace sk::test
