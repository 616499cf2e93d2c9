// The till saves what it shows: along every path that changes a ticket (typing, the drop-down,
// the pickers, the lists' F12, a rename in 同事管理 or 客户管理, a saved ticket shown first, new
// from the ticket number box, cancel, the ticket after a save, fractions refused, lines chosen by
// clicks between boxes, a goods price with fen) the sales lines carry what the boxes, the level
// and the line list showed when the ticket was settled, and the boxes show the selected line.
// The time, the change and the walk-in customer are shown, saved and printed alike. And its keys
// act from every box that takes the focus.
#include "sales/Clock.h"
#include "sales/CustomerEditWindow.h"
#include "sales/CustomerPointsLevel.h"
#include "sales/RememberedSalesperson.h"
#include "sales/StaffEditWindow.h"
#include "tests/sales/TillFixture.h"
#include "ui/FieldRefusal.h"

#include <QRadioButton>

namespace sk::test {
namespace {

using namespace sales;

class TillSavesWhatItShows : public TillFixture {
 protected:
  void SetUp() override {
    TillFixture::SetUp();
    addExampleShop();
    exec("insert into KHSJ (ID, XM, ZJ) values (8, '李娜', 'LN')");
    exec("insert into KHSJ (ID, XM, ZJ) values (9, 'Amy', 'AMY')");
    exec("insert into TSSJ (ID, XM, BM) values (4, 'Tom', '营业员')");
    // z lists 赵磊, 张丽, 郑零, 张三, 张伟: 张三 is no first row.
    exec("insert into KHSJ (ID, XM, ZJ) values (21, '赵磊', 'ZL'), (22, '张丽', 'ZL'), (23, '郑零', 'ZL'), "
         "(24, '张伟', 'ZW')");
    // The last ticket was sold by the salesperson the till remembers, to 张三.
    exec("insert into XSSJ (KHXM, SPTM, TSXM, XSRQ, DJ, CBJ, SL, JE, JF, PH, SKFS, ZK) "
         "values ('张三', ?, '系统管理员', '2026-03-01 10:00:00', 150, 60, 1, 150, 50, 1, '现金', 1)",
         {GoodsB});
    app->Settings.write(SalesTicketCaption, QStringLiteral("销售员"), QStringLiteral("系统管理员"));
    app->Settings.write(SalesTicketCaption, QStringLiteral("保存时打印单据"), QStringLiteral("假"));
    open();
  }

  // What the window shows of the ticket.
  struct Shown {
    QString number, customer, salesperson, payment, level;
    QList<QStringList> lines;  // barcode, price, discount, quantity, amount
  };
  Shown shown() const {
    Shown s{box("票号框")->text(), box("客户框")->text(), combo("销售员框")->currentText(),
            control<QRadioButton>("单选框2")->isChecked() ? CardPayment : CashPayment, label("标签"), {}};
    for (int row = 0; row < lines()->rowCount(); ++row)
      s.lines << QStringList{cell(row, ColBarcode), cell(row, ColPrice), cell(row, ColDiscount),
                             cell(row, ColQuantity), cell(row, ColAmount)};
    return s;
  }
  // 单价, 折扣, 数量 and 金额 as the boxes show them.
  QStringList boxTexts() const {
    return {box("单价框")->text(), combo("折扣框")->currentText(), combo("数量框")->currentText(),
            combo("金额框")->currentText()};
  }
  // The same values of the selected line as the list shows them; empty texts for none.
  QStringList selectedLineTexts() const {
    const int row = lines()->currentRow();
    if (row < 0) return QStringList(4);
    return {cell(row, ColPrice), cell(row, ColDiscount), cell(row, ColQuantity), cell(row, ColAmount)};
  }
  // A name as its table spells it; the default for none.
  QString savedName(const QString& shownName, const QString& table, const QString& fallback) {
    const QString n = shownName.trimmed();
    if (n.isEmpty() || n.compare(fallback, Qt::CaseInsensitive) == 0) return fallback;
    return scalar("select XM from " + table + " where XM = ?", {n}).toString();
  }
  static double number(const QString& text) { return text.toDouble(); }

  // F2 and Enter in 实收金额框, then the saved lines against what was shown when the payment
  // window opened.
  void settleAndCompare(const char* what) {
    Shown at;
    QString level;
    QStringList boxesShown, lineSelected;
    whenPaymentOpens([&](PaymentWindow* p) {
      at = shown();
      boxesShown = boxTexts();
      lineSelected = selectedLineTexts();
      // The walk-in customer (an empty box is he) has none.
      level = IsWalkInCustomer(at.customer) ? QString() : ReadPointsLevel(at.customer).text();
      auto* r = p->findChild<QLineEdit*>(QStringLiteral("实收金额框"));
      type(r, QStringLiteral("1000"));
      QTest::keyClick(r, Qt::Key_Return);
    });
    press(Qt::Key_F2);
    SCOPED_TRACE(what);
    ASSERT_FALSE(at.lines.isEmpty());
    // The level beside the customer is his, as the receipt takes it.
    EXPECT_EQ(at.level, level);
    // The boxes show the selected line.
    EXPECT_EQ(boxesShown, lineSelected);
    const qint64 ticketNumber = TypedTicketNumber(at.number).value_or(0);
    const db::Recordset rs = db().query(
        "select KHXM, TSXM, SKFS, SPTM, DJ, ZK, SL, JE from XSSJ where PH = ? order by ID", {ticketNumber});
    ASSERT_EQ(rs.RecordCount(), at.lines.size());
    int row = 0;
    for (const QVariantList& r : rs.rows()) {
      const QStringList& l = at.lines[row++];
      // The names as the boxes show them, an empty box as its default.
      EXPECT_EQ(r[0].toString(), at.customer.isEmpty() ? WalkInCustomer : at.customer);
      EXPECT_EQ(r[1].toString(), at.salesperson.isEmpty() ? DefaultSalesperson : at.salesperson);
      EXPECT_EQ(r[2].toString(), at.payment);
      EXPECT_EQ(r[3].toString(), l[0]);
      EXPECT_DOUBLE_EQ(r[4].toDouble(), number(l[1]));
      EXPECT_DOUBLE_EQ(r[5].toDouble(), number(l[2]));
      EXPECT_DOUBLE_EQ(r[6].toDouble(), number(l[3]));
      EXPECT_DOUBLE_EQ(r[7].toDouble(), number(l[4]));
    }
    lastSaved = at;
  }
  void scan(const QString& barcode) { type(box("条码框"), barcode); }
  // The drop-down's row of a name.
  int dropDownRow(const QString& name) const {
    for (int r = 0; r < dropDown()->rowCount(); ++r)
      if (dropDown()->text(r, 1) == name) return r;
    return -1;
  }
  // A click (or two) as the window system hands it to whatever shows at pos of w.
  void clickAt(QWidget* w, QPoint pos, bool twice = false) {
    queued::clickAt(w, pos, Qt::LeftButton, twice);
    settle();
  }
  void clickOn(QWidget* w) { clickAt(w, w->rect().center()); }
  void clickDropDownRow(int row, bool twice = false) {
    clickAt(dropDown()->viewport(), dropDown()->visualRect(dropDown()->model()->index(row, 1)).center(), twice);
  }
  // Where Tab from a box goes, the drop-down closed.
  QWidget* tabFrom(QWidget* w) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Tab);
    settle();
    return QApplication::focusWidget();
  }
  // A digit key held down: the window system sends each repeat at the moment of the release
  // before it, without telling it for a repeat (as it does when it cannot tell in time).
  void holdKey(char digit, int presses) {
    const QString text = QString(QLatin1Char(digit));
    queued::keyAfter(window.data(), QEvent::KeyPress, digit, text, 1000);
    for (int i = 1; i < presses; ++i) {
      queued::keyAfter(window.data(), QEvent::KeyRelease, digit, text, i == 1 ? 500 : 33);
      queued::keyAfter(window.data(), QEvent::KeyPress, digit, text, 0);
    }
    queued::keyAfter(window.data(), QEvent::KeyRelease, digit, text, 100);
    settle();
  }
  // A scanner's burst at one moment as Qt's X11 input hands it over: a key's release with a
  // press of the same key at its time is taken for a held key's repeat, the press too ("11").
  void x11Burst(const QString& keys) {
    for (qsizetype i = 0; i < keys.size(); ++i) {
      const QChar c = keys[i];
      const int k = c == QLatin1Char('\r') ? int(Qt::Key_Return) : int(c.unicode());
      // The cashier picks up the scanner, then every key comes at once.
      queued::keyAfter(window.data(), QEvent::KeyPress, k, QString(c), i == 0 ? 1000 : 0, i > 0 && keys[i - 1] == c);
      queued::keyAfter(window.data(), QEvent::KeyRelease, k, QString(c), 0, i + 1 < keys.size() && keys[i + 1] == c);
    }
    settle();
  }
  // The operator clicks a line of the list.
  void clickLine(int row) {
    const QRect r = lines()->visualRect(lines()->model()->index(row, ColName));
    QTest::mouseClick(lines()->viewport(), Qt::LeftButton, {}, r.center());
    settle();
  }
  // The operator clicks into a box and types over its text; the keys go wherever the focus is.
  void clickAndType(const char* name, const QString& text) {
    QWidget* w = window->findChild<QWidget*>(QString::fromUtf8(name));
    if (auto* c = qobject_cast<QComboBox*>(w)) w = c->lineEdit();
    QTest::mouseClick(w, Qt::LeftButton);
    settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
  }
  // ... and leaves it with Tab.
  void typeAndTab(const char* name, const QString& text) {
    clickAndType(name, text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
  }
  QStringList rowTexts(int row) const {
    QStringList t;
    for (int c = 0; c < TicketColumnCount; ++c) t << cell(row, c);
    return t;
  }
  void edit(int row, const char* name, const QString& text) {
    lines()->selectRow(row);
    QWidget* w = window->findChild<QWidget*>(QString::fromUtf8(name));
    if (auto* c = qobject_cast<QComboBox*>(w)) retype(c, text);
    else retype(qobject_cast<QLineEdit*>(w), text);
  }
  // A value the ticket cannot save as typed: the line and the totals stay as they were, and
  // Enter refuses it at its box.
  void refused(int row, const char* name, const QString& text, const QString& message) {
    const QStringList before = rowTexts(row);
    const QString total = label("金额标签");
    edit(row, name, text);
    EXPECT_EQ(rowTexts(row), before) << name;
    EXPECT_EQ(label("金额标签"), total) << name;
    scripted.records.clear();
    QWidget* w = window->findChild<QWidget*>(QString::fromUtf8(name));
    if (auto* c = qobject_cast<QComboBox*>(w)) w = c->lineEdit();
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_EQ(scripted.balloonTexts(), QStringList{message}) << name;
  }

  // The editor of 同事管理 or 客户管理 renames its record while the till is open.
  void renameIn(QWidget* editor, const char* saveButton, const QString& name) {
    activate(editor);
    retype(BlankShopFixture::control<QLineEdit>(editor, "姓名框"), name);
    QTest::mouseClick(BlankShopFixture::control<QPushButton>(editor, saveButton), Qt::LeftButton);
    settle();
    activate(window.data());
  }

  Shown lastSaved;
  // Goods of an older file, priced as the test says.
  static inline const QString GoodsFen = QStringLiteral("1000050231801");
  static inline const QString GoodsFen2 = QStringLiteral("1000060231808");
};

TEST_F(TillSavesWhatItShows, EveryPathThatChangesATicketIsSavedAsShown) {
  // The names of 销售员's list, in its order: the shop's first, 李四 (renamed 李思 on the way), Tom.
  QStringList staff;
  for (int i = 0; i < combo("销售员框")->count(); ++i) staff << combo("销售员框")->itemText(i);
  ASSERT_EQ(staff.mid(1), (QStringList{"李四", "Tom"}));
  struct Path {
    const char* what;
    std::function<void()> run;
    // What the saved ticket holds, beyond the comparison with the boxes.
    QString customer, salesperson;
  };
  const Path paths[] = {
      {"the remembered salesperson sold the ticket shown",
       [&] {
         press(Qt::Key_F3);
         scan(GoodsA);
       },
       "非会员", "系统管理员"},
      {"typed: a customer, a salesperson, two lines and a quantity",
       [&] {
         press(Qt::Key_F3);
         type(box("客户框"), "李娜");
         retype(combo("销售员框"), "李四");
         scan(GoodsA);
         scan(GoodsB);
         edit(0, "数量框", "2");
       },
       "李娜", "李四"},
      {"the customer taken from the drop-down",
       [&] {
         press(Qt::Key_F3);
         type(box("客户框"), "ZS");
         ASSERT_TRUE(dropDown()->isVisible());
         QTest::keyClick(box("客户框"), Qt::Key_Down);
         QTest::keyClick(dropDown(), Qt::Key_Return);
         scan(GoodsA);
       },
       "张三", "李四"},
      {"the pickers", [&] {
         press(Qt::Key_F3);
         window->takeCustomer(8, "李娜");
         window->takeSalesperson(4, "Tom");
         scan(GoodsB);
       },
       "李娜", "Tom"},
      {"F12 of the customer list", [&] {
         press(Qt::Key_F4);
         OpenNewTicketForCustomer(nullptr, "张三");
         scan(GoodsA);
       },
       "张三", "Tom"},
      {"F12 of the staff list on a saved ticket, then a new one", [&] {
         press(Qt::Key_F4);
         OpenSalesTicketWindow(nullptr)->setSalespersonText("李四");
         press(Qt::Key_F3);
         scan(GoodsA);
       },
       "非会员", "李四"},
      {"a saved ticket shown first, then a new one", [&] {
         press(Qt::Key_F4);
         press(Qt::Key_Home);
         ASSERT_EQ(box("客户框")->text(), "张三");
         press(Qt::Key_F3);
         scan(GoodsA);
       },
       "非会员", "李四"},
      {"a ticket cancelled, then a new one", [&] {
         press(Qt::Key_F4);
         press(Qt::Key_F3);
         type(box("客户框"), "李娜");
         scan(GoodsA);
         press(Qt::Key_F4);
         press(Qt::Key_F3);
         scan(GoodsB);
       },
       "非会员", "李四"},
      {"the ticket after a save, paid by card, a refused discount put right",
       [&] {
         // The ticket started after the last save.
         ASSERT_TRUE(window->isEditMode());
         scan(GoodsA);
         edit(0, "折扣框", "-0.5");
         EXPECT_EQ(cell(0, ColDiscount), "0.9");  // refused: the line as it was
         EXPECT_EQ(cell(0, ColAmount), "90");
         edit(0, "折扣框", "0.8");
         control<QRadioButton>("单选框2")->click();
       },
       "非会员", "李四"},
      {"an amount typed, the salesperson typed in another case", [&] {
         scan(GoodsA);
         edit(0, "金额框", "75");
         retype(combo("销售员框"), "tom");
       },
       "非会员", "Tom"},
      {"a salesperson renamed in 同事管理 while the ticket is built", [&] {
         scan(GoodsB);
         chooseSalesperson("李四");
         renameIn(new StaffEditWindow(nullptr, QStringLiteral("修改"), 3), "确定按钮同事", QStringLiteral("李思"));
       },
       "非会员", "李思"},
      {"a fraction at each line box refused, whole numbers taken", [&] {
         scan(GoodsA);
         refused(0, "数量框", "1.5", "数量必须是不为0的整数，最多9999件");
         edit(0, "数量框", "2");
         refused(0, "单价框", "59.5", "单价必须是0到999999之间的整数");
         edit(0, "单价框", "99");
         EXPECT_EQ(cell(0, ColAmount), "178");  // 2 × 99 × 0.9 = 178.2
         refused(0, "金额框", "100.4", "金额必须是0到198之间的整数");
         edit(0, "金额框", "100");
         EXPECT_EQ(cell(0, ColDiscount), "0.51");
         EXPECT_EQ(label("数量标签"), "2");
       },
       "非会员", "李思"},
      {"an amount derived from a discount is whole", [&] {
         scan(GoodsB);
         edit(0, "单价框", "99");
         edit(0, "折扣框", "0.5");
         EXPECT_EQ(cell(0, ColAmount), "50");  // 49.5, half away from zero
       },
       "非会员", "李思"},
      {"F3 from the ticket number box after looking a ticket up", [&] {
         press(Qt::Key_F4);
         QLineEdit* number = box("票号框");
         QTest::mouseClick(number, Qt::LeftButton);
         number->setFocus(Qt::MouseFocusReason);
         number->selectAll();
         QTest::keyClicks(number, "1");
         QTest::keyClick(number, Qt::Key_Return);
         ASSERT_EQ(box("客户框")->text(), "张三");
         press(Qt::Key_F3);
         ASSERT_TRUE(window->isEditMode());
         EXPECT_TRUE(box("客户框")->text().isEmpty());
         EXPECT_FALSE(box("时间框")->text().isEmpty());
         scan(GoodsA);
         ASSERT_EQ(lines()->rowCount(), 1);
       },
       "非会员", "李思"},
      {"names typed in another case are shown as their records spell them at F2", [&] {
         scan(GoodsA);
         retype(combo("销售员框"), "TOM");
         type(box("客户框"), "amy");
       },
       "Amy", "Tom"},
      {"a member emptied from the customer box takes his level with him", [&] {
         scan(GoodsB);
         type(box("客户框"), "张三");
         box("条码框")->setFocus();
         settle();
         ASSERT_NE(label("标签"), "");
         retype(box("客户框"), "");
         EXPECT_EQ(label("标签"), "");
       },
       "非会员", "Tom"},
      {"a customer renamed in 客户管理 while the ticket names him", [&] {
         scan(GoodsA);
         type(box("客户框"), "李娜");
         box("条码框")->setFocus();
         settle();
         renameIn(new CustomerEditWindow(nullptr, QStringLiteral("修改"), 8), "确定按钮客户", QStringLiteral("黄敏"));
         EXPECT_EQ(box("客户框")->text(), "黄敏");
       },
       "黄敏", "Tom"},
      {"two scans, then a quantity typed without a click: the line just added takes it", [&] {
         scan(GoodsA);
         scan(GoodsB);
         EXPECT_EQ(lines()->currentRow(), 1);
         EXPECT_EQ(boxTexts(), (QStringList{"150", "1", "1", "150"}));
         typeAndTab("数量框", "2");
         EXPECT_EQ(cell(0, ColQuantity), "1");
         EXPECT_EQ(cell(1, ColQuantity), "2");
         EXPECT_EQ(label("金额标签"), "390");
       },
       "非会员", "Tom"},
      {"a line clicked before a scan: the line scanned takes what is typed", [&] {
         scan(GoodsA);
         clickLine(0);
         scan(GoodsB);
         typeAndTab("数量框", "3");
         EXPECT_EQ(cell(0, ColQuantity), "1");
         EXPECT_EQ(cell(1, ColQuantity), "3");
       },
       "非会员", "Tom"},
      {"an amount refused, another line clicked: the click chooses it, the keys go there", [&] {
         scan(GoodsA);
         scan(GoodsB);
         scripted.records.clear();
         clickAndType("金额框", "100.4");
         EXPECT_EQ(cell(1, ColAmount), "150");
         // The click leaves the box (said there, the box shows its line again) and chooses line 1.
         clickLine(0);
         EXPECT_EQ(scripted.balloonTexts(), QStringList{"金额必须是0到150之间的整数"});
         EXPECT_EQ(lines()->currentRow(), 0);
         EXPECT_EQ(boxTexts(), (QStringList{"100", "0.9", "1", "90"}));
         typeAndTab("数量框", "2");
         EXPECT_EQ(cell(0, ColQuantity), "2");
         EXPECT_EQ(cell(1, ColQuantity), "1");
         typeAndTab("金额框", "150");
         EXPECT_EQ(cell(0, ColDiscount), "0.75");
         EXPECT_EQ(cell(1, ColDiscount), "1");
         EXPECT_EQ(cell(1, ColAmount), "150");
         EXPECT_EQ(label("金额标签"), "300");
         EXPECT_EQ(scripted.balloonTexts().size(), 1);
       },
       "非会员", "Tom"},
      {"an amount refused, then a click into the quantity: the keys go to the quantity", [&] {
         scan(GoodsA);
         scripted.records.clear();
         clickAndType("金额框", "abc");
         typeAndTab("数量框", "2");
         EXPECT_EQ(scripted.balloonTexts(), QStringList{"金额必须是0到100之间的整数"});
         EXPECT_EQ(rowTexts(0).mid(ColPrice, 4), (QStringList{"100", "0.9", "2", "180"}));
       },
       "非会员", "Tom"},
      {"a quantity refused, then a click into the amount: the keys go to the amount", [&] {
         scan(GoodsA);
         scripted.records.clear();
         clickAndType("数量框", "x");
         typeAndTab("金额框", "70");
         EXPECT_EQ(scripted.balloonTexts(), QStringList{"数量必须是不为0的整数，最多9999件"});
         EXPECT_EQ(rowTexts(0).mid(ColPrice, 4), (QStringList{"100", "0.7", "1", "70"}));
       },
       "非会员", "Tom"},
      {"a scan while a refusal stands in a line box: the barcode goes where scans go", [&] {
         scan(GoodsA);
         clickAndType("金额框", "abc");
         scanKeys(GoodsB + "\r");
         ASSERT_EQ(lines()->rowCount(), 2);
         EXPECT_EQ(cell(1, ColBarcode), GoodsB);
         EXPECT_EQ(rowTexts(0).mid(ColPrice, 4), (QStringList{"100", "0.9", "1", "90"}));
         EXPECT_TRUE(box("条码框")->hasFocus());
         // A scan into a box holding what it took leaves its line as the typing left it.
         clickLine(0);
         clickAndType("数量框", "");
         queued::typed(window.data(), "2", 20);
         queued::tick(300);  // the cashier picks up the scanner
         scanKeys(GoodsB);
         ASSERT_EQ(lines()->rowCount(), 3);
         EXPECT_EQ(cell(0, ColQuantity), "2");
         EXPECT_EQ(label("金额标签"), "480");
       },
       "非会员", "Tom"},
      {"a digit held down in the quantity: typing, however fast it repeats", [&] {
         scan(GoodsA);
         const int beepsBefore = beeps;
         clickAndType("数量框", "");
         QWidget* quantity = QApplication::focusWidget();
         ASSERT_EQ(quantity, combo("数量框"));
         QTest::simulateEvent(quantity, true, Qt::Key_2, {}, "2", false);
         for (int i = 0; i < 12; ++i) {
           QTest::simulateEvent(quantity, false, Qt::Key_2, {}, "2", true);
           QTest::simulateEvent(quantity, true, Qt::Key_2, {}, "2", true);
         }
         QTest::simulateEvent(quantity, false, Qt::Key_2, {}, "2", false);
         settle();
         EXPECT_EQ(combo("数量框")->currentText(), "2222222222222");
         EXPECT_EQ(QApplication::focusWidget(), quantity);
         EXPECT_EQ(beeps, beepsBefore);
         EXPECT_EQ(box("条码框")->text(), "");
         EXPECT_EQ(lines()->rowCount(), 1);
         typeAndTab("数量框", "2");
         EXPECT_EQ(cell(0, ColQuantity), "2");
       },
       "非会员", "Tom"},
      {"a burst of fourteen digits and Return into the quantity or the customer: one text, no goods", [&] {
         scan(GoodsB);
         const QString fourteen = GoodsA + "4";
         for (const char* name : {"数量框", "客户框"}) {
           SCOPED_TRACE(name);
           const QStringList line = rowTexts(0);
           const int beepsBefore = beeps;
           scripted.records.clear();
           clickAndType(name, "");
           // The scanner types into whatever has the focus, key by key.
           scanKeys(fourteen + "\r");
           ASSERT_EQ(lines()->rowCount(), 1);
           EXPECT_EQ(rowTexts(0), line);
           EXPECT_EQ(box("客户框")->text(), "");
           EXPECT_TRUE(box("条码框")->hasFocus());
           EXPECT_EQ(box("条码框")->text(), fourteen);
           EXPECT_EQ(beeps, beepsBefore + 1);
           EXPECT_EQ(scripted.balloonTexts(), QStringList{"没有此商品，请检查商品信息！"});
           // Leaving it picks nothing by it.
           QTest::keyClick(box("条码框"), Qt::Key_Tab);
           settle();
           EXPECT_EQ(lines()->rowCount(), 1);
         }
       },
       "非会员", "Tom"},
      {"thirteen digits of a customer's 助记 or ID typed quickly into the customer box: kept", [&] {
         exec("insert into KHSJ (ID, XM, ZJ) values (12, '王芳', '1391234567890')");
         exec("insert into KHSJ (ID, XM, ZJ) values (2000000000001, '赵六', 'ZL')");
         scan(GoodsB);
         const int beepsBefore = beeps;
         for (const auto& [typed, name] : {std::pair{"1391234567890", "王芳"}, std::pair{"2000000000001", "赵六"}}) {
           SCOPED_TRACE(typed);
           clickAndType("客户框", "");
           scanKeys(typed);
           EXPECT_EQ(box("客户框")->text(), typed);
           EXPECT_TRUE(box("客户框")->hasFocus());
           EXPECT_EQ(box("条码框")->text(), "");
           EXPECT_EQ(lines()->rowCount(), 1);
           // Left, the drop-down's customer is taken.
           QTest::keyClick(box("客户框"), Qt::Key_Tab);
           settle();
           EXPECT_EQ(box("客户框")->text(), name);
         }
         EXPECT_EQ(beeps, beepsBefore);
       },
       "赵六", "Tom"},
      {"a goods price with fen from an older file: said at the scan, a whole one typed", [&] {
         addGoods(GoodsFen, "夹克", "灰", "L", 59.9, 1, 30, 0);
         scripted.records.clear();
         // Scanned with time between the keys: the drop-down offers the goods on the way.
         type(box("条码框"), GoodsFen.left(12));
         settle();
         ASSERT_TRUE(dropDown()->isVisible());
         QTest::keyClicks(box("条码框"), GoodsFen.right(1));
         settle();
         ASSERT_EQ(lines()->rowCount(), 1);
         EXPECT_FALSE(dropDown()->isVisible());
         EXPECT_EQ(scripted.balloonTexts(),
                   QStringList{"这件商品的售价是59.9元，不是整数；单价必须是0到999999之间的整数，请输入整数单价"});
         EXPECT_EQ(scripted.records.back().anchor, box("单价框"));
         // The focus stays where the scans arrive.
         EXPECT_TRUE(box("条码框")->hasFocus());
         EXPECT_EQ(box("单价框")->text(), "59.9");
         // Another box typed in takes its own value: the price stays as it is.
         typeAndTab("数量框", "3");
         EXPECT_EQ(rowTexts(0).mid(ColPrice, 4), (QStringList{"59.9", "1", "3", "180"}));
         // Nothing rounds it unseen: settling names it until a whole price is typed.
         scripted.records.clear();
         press(Qt::Key_F2);
         EXPECT_EQ(scripted.balloonTexts(), QStringList{"第1行的单价必须是0到999999之间的整数"});
         EXPECT_TRUE(box("单价框")->hasFocus());
         EXPECT_TRUE(window->isEditMode());
         typeAndTab("单价框", "60");
         EXPECT_EQ(cell(0, ColPrice), "60");
         EXPECT_EQ(cell(0, ColAmount), "180");
       },
       "非会员", "Tom"},
      {"a goods price with fen scanned with the scanner's Return: said again at the Return", [&] {
         // The goods of the path before.
         scripted.records.clear();
         const QString said = "这件商品的售价是59.9元，不是整数；单价必须是0到999999之间的整数，请输入整数单价";
         // The scanner types where the focus is (the customer box of a new ticket), which sends
         // the barcode on to the barcode box.
         scanKeys(GoodsFen + "\r");
         ASSERT_EQ(lines()->rowCount(), 1);
         EXPECT_EQ(scripted.balloonTexts(), (QStringList{said, said}));
         EXPECT_EQ(scripted.records.back().anchor, box("单价框"));
         EXPECT_EQ(box("单价框")->text(), "59.9");
         typeAndTab("单价框", "60");
         EXPECT_EQ(cell(0, ColPrice), "60");
         EXPECT_EQ(scripted.balloonTexts().size(), 2);
       },
       "非会员", "Tom"},
      {"a goods discount beyond two places from an older file: said at the scan", [&] {
         addGoods(GoodsFen2, "马甲", "灰", "L", 100, 0.555, 30, 0);
         scripted.records.clear();
         scan(GoodsFen2);
         EXPECT_EQ(scripted.balloonTexts(),
                   QStringList{"这件商品的折扣是0.555，不能这样卖；折扣必须是0到1之间的数字，最多两位小数，请输入折扣"});
         EXPECT_EQ(scripted.records.back().anchor, combo("折扣框"));
         typeAndTab("折扣框", "0.55");
         EXPECT_EQ(cell(0, ColAmount), "55");
       },
       "非会员", "Tom"},
      {"two lines, the first deleted, another added: numbered 1, 2", [&] {
         scan(GoodsA);
         scan(GoodsB);
         clickLine(0);
         QTest::keyClick(lines(), Qt::Key_Delete);
         scan(GoodsA);
         ASSERT_EQ(lines()->rowCount(), 2);
         EXPECT_EQ(cell(0, ColLineNumber), "1");
         EXPECT_EQ(cell(1, ColLineNumber), "2");
         EXPECT_EQ(cell(0, ColBarcode), GoodsB);
       },
       "非会员", "Tom"},
      {"a discount of more than two places refused", [&] {
         scan(GoodsA);
         refused(0, "折扣框", "0.333", "折扣必须是0到1之间的数字，最多两位小数");
         refused(0, "折扣框", "0.005", "折扣必须是0到1之间的数字，最多两位小数");
         edit(0, "折扣框", "0.85");
         EXPECT_EQ(cell(0, ColAmount), "85");
       },
       "非会员", "Tom"},
      {"the customer's drop-down left by a click into 数量: the member taken, the 8 typed goes to 数量", [&] {
         scan(GoodsA);
         scan(GoodsB);
         ASSERT_EQ(lines()->currentRow(), 1);
         clickAndType("客户框", "zs");
         settle();
         ASSERT_TRUE(dropDown()->isVisible());
         typeAndTab("数量框", "8");
         EXPECT_EQ(box("客户框")->text(), "张三");
         EXPECT_EQ(rowTexts(1).mid(ColPrice, 4), (QStringList{"150", "1", "8", "1200"}));
         EXPECT_EQ(cell(0, ColQuantity), "1");
       },
       "张三", "Tom"},
      {"the barcode's drop-down left by a click into 数量: its first goods added, the 2 typed goes to that line", [&] {
         scan(GoodsA);
         scan(GoodsB);
         clickLine(0);
         clickAndType("条码框", "1000");
         settle();
         ASSERT_TRUE(dropDown()->isVisible());
         const QString first = dropDown()->text(0, 1);
         typeAndTab("数量框", "2");
         ASSERT_EQ(lines()->rowCount(), 3);
         EXPECT_EQ(cell(2, ColBarcode), first);
         EXPECT_EQ((QStringList{cell(0, ColQuantity), cell(1, ColQuantity), cell(2, ColQuantity)}),
                   (QStringList{"1", "1", "2"}));
         EXPECT_TRUE(box("条码框")->text().isEmpty());
       },
       "非会员", "Tom"},
      {"z typed, one click on 张三, the fourth row: 张三 taken, the typing goes on in 客户", [&] {
         scan(GoodsA);
         clickAndType("客户框", "z");
         settle();
         const int row = dropDownRow("张三");
         ASSERT_GT(row, 0);
         clickDropDownRow(row);
         EXPECT_EQ(box("客户框")->text(), "张三");
         EXPECT_EQ(box("客户框")->property("tag").toString(), "7");
         EXPECT_FALSE(dropDown()->isVisible());
         EXPECT_TRUE(box("客户框")->hasFocus());
       },
       "张三", "Tom"},
      {"现金 chosen, a double-click on 张三: 张三 taken, its second click reaches nothing under the list", [&] {
         scan(GoodsA);
         scan(GoodsB);
         clickLine(0);
         control<QRadioButton>("单选框1")->click();
         clickAndType("客户框", "z");
         settle();
         const int row = dropDownRow("张三");
         ASSERT_GT(row, 0);
         clickDropDownRow(row, true);
         EXPECT_EQ(box("客户框")->text(), "张三");
         EXPECT_TRUE(control<QRadioButton>("单选框1")->isChecked());
         EXPECT_EQ(lines()->currentRow(), 0);
         EXPECT_TRUE(box("客户框")->hasFocus());
       },
       "张三", "Tom"},
      {"a click meant for 条码 with the customer's list open: 条码 takes it and the scan, 客户 its first row", [&] {
         clickAndType("客户框", "z");
         settle();
         ASSERT_TRUE(dropDown()->isVisible());
         const QString first = dropDown()->text(0, 1);
         clickOn(box("条码框"));
         EXPECT_TRUE(box("条码框")->hasFocus());
         EXPECT_EQ(box("客户框")->text(), first);
         scanKeys(GoodsA + "\r");
         ASSERT_EQ(lines()->rowCount(), 1);
         // The payment switch is clear of the list too.
         clickAndType("客户框", "z");
         settle();
         ASSERT_TRUE(dropDown()->isVisible());
         clickOn(control<QRadioButton>("单选框2"));
         EXPECT_TRUE(control<QRadioButton>("单选框2")->isChecked());
         EXPECT_EQ(box("客户框")->text(), first);
       },
       "赵磊", "Tom"},
      {"Tab in a drop-down goes on as Tab from its box: the row chosen taken", [&] {
         scan(GoodsA);
         QWidget* afterCustomer = tabFrom(box("客户框"));
         QWidget* afterBarcode = tabFrom(box("条码框"));
         ASSERT_NE(afterCustomer, box("客户框"));
         clickAndType("客户框", "z");
         settle();
         const QString second = dropDown()->text(1, 1);
         QTest::keyClick(box("客户框"), Qt::Key_Down);
         QTest::keyClick(dropDown(), Qt::Key_Down);
         QTest::keyClick(dropDown(), Qt::Key_Tab);
         settle();
         EXPECT_EQ(box("客户框")->text(), second);
         EXPECT_EQ(QApplication::focusWidget(), afterCustomer);
         clickAndType("条码框", "1000");
         settle();
         ASSERT_TRUE(dropDown()->isVisible());
         const QString goods = dropDown()->text(0, 1);
         QTest::keyClick(box("条码框"), Qt::Key_Down);
         QTest::keyClick(dropDown(), Qt::Key_Tab);
         settle();
         ASSERT_EQ(lines()->rowCount(), 2);
         EXPECT_EQ(cell(1, ColBarcode), goods);
         EXPECT_EQ(QApplication::focusWidget(), afterBarcode);
       },
       "张丽", "Tom"},
      {"F4 and F2 with a list open: the list closes and its row goes nowhere", [&] {
         const qint64 saved = scalar("select max(PH) from XSSJ").toLongLong();
         const int savedLines = scalar("select count(*) from XSSJ where PH = ?", {saved}).toInt();
         scan(GoodsA);
         clickAndType("条码框", "1000");
         settle();
         ASSERT_TRUE(dropDown()->isVisible());
         const QString row = dropDown()->text(0, 1);
         press(Qt::Key_F4);
         EXPECT_FALSE(window->isEditMode());
         EXPECT_EQ(box("票号框")->text(), QStringLiteral("NO.%1").arg(saved));
         EXPECT_EQ(lines()->rowCount(), savedLines);
         EXPECT_NE(box("条码框")->text(), row);
         EXPECT_FALSE(dropDown()->isVisible());
         press(Qt::Key_F3);
         scan(GoodsB);
         // F2 judges what 客户 shows, not the list's first row.
         clickAndType("客户框", "z");
         settle();
         ASSERT_TRUE(dropDown()->isVisible());
         scripted.records.clear();
         press(Qt::Key_F2);
         EXPECT_EQ(scripted.balloonTexts(), QStringList{"客户必须是已有的客户，没有“z”这个客户"});
         EXPECT_EQ(box("客户框")->text(), "z");
         EXPECT_FALSE(dropDown()->isVisible());
         retype(box("客户框"), "");
       },
       "非会员", "Tom"},
      {"a digit held down in 客户 or 数量, its repeats not marked: typing where it is held", [&] {
         scan(GoodsA);
         const int beepsBefore = beeps;
         scripted.records.clear();
         for (const char* name : {"客户框", "数量框"}) {
           SCOPED_TRACE(name);
           clickAndType(name, "");
           QWidget* held = QApplication::focusWidget();
           holdKey('8', 16);
           EXPECT_EQ(QApplication::focusWidget(), held);
           EXPECT_EQ(ui::FieldText(held), QString(16, QLatin1Char('8')));
           EXPECT_EQ(box("条码框")->text(), "");
           EXPECT_EQ(lines()->rowCount(), 1);
         }
         EXPECT_EQ(beeps, beepsBefore);
         EXPECT_TRUE(scripted.balloonTexts().isEmpty());
         retype(box("客户框"), "");
         typeAndTab("数量框", "2");
         EXPECT_EQ(cell(0, ColQuantity), "2");
       },
       "非会员", "Tom"},
      {"a scanner's burst with doubled digits at one moment into 客户 or 数量, marked as repeats or not: a scan", [&] {
         const QStringList barcodes = {GoodsA, "6110014050954", "6920000111220", "6666666666666"};
         for (const QString& b : barcodes.mid(1)) addGoods(b, "袜子", "白", "F", 10, 1, 4, 0);
         scan(GoodsB);
         for (const bool marked : {false, true}) {
           for (const QString& barcode : barcodes) {
             for (const char* name : {"客户框", "数量框"}) {
               SCOPED_TRACE(QStringLiteral("%1 into %2, %3").arg(barcode, name, marked ? "marked" : "unmarked").toStdString());
               const int rows = lines()->rowCount();
               clickAndType(name, "");
               // Each key released at once and the next pressed at that very moment, as a remote
               // desktop or a coarse clock hands a burst over.
               if (marked) {
                 x11Burst(barcode + "\r");
               } else {
                 queued::typed(window.data(), barcode + "\r", 0);
                 settle();
               }
               ASSERT_EQ(lines()->rowCount(), rows + 1);
               EXPECT_EQ(cell(rows, ColBarcode), barcode);
               EXPECT_EQ(box("客户框")->text(), "");
               EXPECT_TRUE(box("条码框")->hasFocus());
             }
           }
         }
       },
       "非会员", "Tom"},
      // 销售员 steps from the name it shows, whatever was chosen in it before.
      {"the salesperson emptied, Down: the first name", [&] {
         chooseSalesperson("Tom");
         retype(combo("销售员框"), "");
         QTest::keyClick(combo("销售员框"), Qt::Key_Down);
         settle();
         EXPECT_EQ(combo("销售员框")->currentText(), staff[0]);
         scan(GoodsA);
       },
       "非会员", staff[0]},
      {"a salesperson the staff list's F12 shows, Up: the name before", [&] {
         OpenSalesTicketWindow(nullptr)->setSalespersonText("Tom");
         combo("销售员框")->setFocus();
         QTest::keyClick(combo("销售员框"), Qt::Key_Up);
         settle();
         EXPECT_EQ(combo("销售员框")->currentText(), "李思");
         scan(GoodsB);
       },
       "非会员", "李思"},
  };
  for (const Path& p : paths) {
    activate(window.data());
    p.run();
    settleAndCompare(p.what);
    EXPECT_EQ(savedName(lastSaved.customer, "KHSJ", WalkInCustomer), p.customer) << p.what;
    EXPECT_EQ(savedName(lastSaved.salesperson, "TSSJ", DefaultSalesperson), p.salesperson) << p.what;
  }
  // The card and the discount of the path that set them.
  EXPECT_EQ(scalar("select count(*) from XSSJ where SKFS = '刷卡' and ZK = 0.8 and JE = 80").toInt(), 1);
  EXPECT_EQ(scalar("select count(*) from XSSJ where JE = 75 and ZK = 0.75").toInt(), 1);
  EXPECT_EQ(scalar("select count(*) from XSSJ where SPTM = ? and DJ = 60", {GoodsFen}).toInt(), 2);
  EXPECT_EQ(scalar("select count(*) from XSSJ where ZK = 0.333 or ZK = 0.005").toInt(), 0);
}

// The boxes show the selected line, and nothing when none is: after a save, after F3, while
// saved tickets are paged through; a line of a saved ticket clicked is shown too.
TEST_F(TillSavesWhatItShows, TheBoxesShowTheSelectedLineOrNothing) {
  const QStringList none(4);
  press(Qt::Key_F3);
  EXPECT_EQ(boxTexts(), none);
  scan(GoodsA);
  EXPECT_EQ(boxTexts(), (QStringList{"100", "0.9", "1", "90"}));
  retype(combo("数量框"), "3");
  settleWith("1000");
  press(Qt::Key_F2);
  ASSERT_TRUE(window->isEditMode());  // the next ticket
  EXPECT_EQ(boxTexts(), none);
  press(Qt::Key_F4);
  EXPECT_EQ(box("票号框")->text(), "NO.2");
  EXPECT_EQ(boxTexts(), none);
  press(Qt::Key_PageUp);
  EXPECT_EQ(box("票号框")->text(), "NO.1");
  EXPECT_EQ(boxTexts(), none);
  clickLine(0);
  EXPECT_EQ(boxTexts(), (QStringList{"150", "1", "1", "150"}));
  press(Qt::Key_End);
  EXPECT_EQ(boxTexts(), none);
  clickLine(0);
  EXPECT_EQ(boxTexts(), (QStringList{"100", "0.9", "3", "270"}));
  press(Qt::Key_F3);
  EXPECT_EQ(boxTexts(), none);
}

// 时间框 takes no typing; it shows the time the ticket is saved with, which the receipt prints.
TEST_F(TillSavesWhatItShows, TheTimeShownIsTheTimeSavedAndPrinted) {
  QDateTime now(QDate(2026, 3, 2), QTime(16, 25, 0));
  setClockForTests([&now] { return now; });
  control<QCheckBox>("选择框1")->click();  // a receipt on saving
  control<QCheckBox>("选择框2")->click();  // no next ticket
  press(Qt::Key_F3);
  QLineEdit* time = box("时间框");
  EXPECT_EQ(time->text(), "2026-03-02 16:25:00");
  EXPECT_TRUE(time->isReadOnly());
  type(time, "2020-01-01 00:00:00");
  EXPECT_EQ(time->text(), "2026-03-02 16:25:00");
  scan(GoodsA);
  scan(GoodsB);
  now = QDateTime(QDate(2026, 3, 2), QTime(16, 31, 7));
  settleWith("300");
  press(Qt::Key_F2);
  setClockForTests({});
  EXPECT_EQ(column("select distinct XSRQ from XSSJ where PH = 2"), QStringList{"2026-03-02 16:31:07"});
  EXPECT_EQ(time->text(), "2026-03-02 16:31:07");
  ASSERT_EQ(prints.count(), 1);
  EXPECT_EQ(prints.lastData().boxText("MemoBox5"), "2026-03-02 16:31:07");
  // Shown again from the sales lines: the same time.
  press(Qt::Key_Home);
  press(Qt::Key_End);
  EXPECT_EQ(time->text(), "2026-03-02 16:31:07");
}

// 找赎 is received less due, to the fen: shown in the payment window and in the caption's summary.
TEST_F(TillSavesWhatItShows, TheChangeIsReceivedLessDue) {
  addGoods(GoodsFen, "夹克", "灰", "L", 139, 1, 60, 0);
  press(Qt::Key_F3);
  scan(GoodsFen);
  QString change;
  whenPaymentOpens([&change](PaymentWindow* p) {
    auto* r = p->findChild<QLineEdit*>(QStringLiteral("实收金额框"));
    type(r, "150.5");
    change = p->findChild<QLineEdit*>(QStringLiteral("找赎金额框"))->text();
    QTest::keyClick(r, Qt::Key_Return);
  });
  press(Qt::Key_F2);
  EXPECT_EQ(change, "11.5");
  EXPECT_TRUE(window->windowTitle().endsWith("【应收:139  收款:150.5  找赎:11.5】")) << window->windowTitle().toStdString();
}

// The walk-in customer is no member: no level or points beside him, on the screen or the receipt,
// however many walk-in sales there are.
TEST_F(TillSavesWhatItShows, TheWalkInCustomerShowsNoLevel) {
  addSale(5, GoodsA, WalkInCustomer, 2917);
  control<QCheckBox>("选择框1")->click();  // a receipt on saving
  control<QCheckBox>("选择框2")->click();  // no next ticket
  press(Qt::Key_F3);
  EXPECT_EQ(label("标签"), "");
  type(box("客户框"), WalkInCustomer);
  box("条码框")->setFocus();
  settle();
  EXPECT_EQ(label("标签"), "");
  scan(GoodsA);
  settleWith("100");
  press(Qt::Key_F2);
  EXPECT_EQ(label("标签"), "");
  ASSERT_EQ(prints.count(), 1);
  EXPECT_EQ(prints.lastData().boxText("MemoBox4"), WalkInCustomer);
  // A saved walk-in ticket shown again; a member's keeps his level.
  press(Qt::Key_Home);
  press(Qt::Key_End);
  EXPECT_EQ(box("客户框")->text(), WalkInCustomer);
  EXPECT_EQ(label("标签"), "");
  press(Qt::Key_Home);
  EXPECT_EQ(box("客户框")->text(), "张三");
  EXPECT_EQ(label("标签"), ReadPointsLevel("张三").text());
}

// A salesperson typed in another letter case is shown as the record spells it once the box is
// left, as the customer is.
TEST_F(TillSavesWhatItShows, TheSalespersonIsSpeltAsHisRecordOnLeavingTheBox) {
  press(Qt::Key_F3);
  QComboBox* c = combo("销售员框");
  QTest::mouseClick(c->lineEdit(), Qt::LeftButton);
  settle();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), " tOM ");
  EXPECT_EQ(c->currentText(), " tOM ");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  settle();
  EXPECT_EQ(c->currentText(), "Tom");
  EXPECT_EQ(window->ticket().salesperson(), "Tom");
  type(box("客户框"), " amy ");
  box("条码框")->setFocus(Qt::TabFocusReason);
  settle();
  EXPECT_EQ(box("客户框")->text(), "Amy");
}

// Letters received are refused at 实收金额框; nothing is saved until an amount is given. Less
// than the amount due is taken.
TEST_F(TillSavesWhatItShows, TheAmountReceivedIsANumber) {
  press(Qt::Key_F3);
  scan(GoodsA);
  QStringList refusals;
  whenPaymentOpens([&](PaymentWindow* p) {
    auto* r = p->findChild<QLineEdit*>(QStringLiteral("实收金额框"));
    auto* change = p->findChild<QLineEdit*>(QStringLiteral("找赎金额框"));
    // Money is counted to the fen: a fraction of one is refused and shows no change.
    for (const char* typed : {"abc", "-5", "1e9", "100.999"}) {
      retype(r, typed);
      EXPECT_TRUE(change->text().isEmpty()) << typed;
      QTest::keyClick(r, Qt::Key_Return);
      EXPECT_TRUE(p->isVisible()) << typed;
      refusals << scripted.balloonTexts().value(scripted.balloonTexts().size() - 1);
    }
    EXPECT_EQ(scalar("select count(*) from XSSJ where PH = 2").toInt(), 0);
    retype(r, "50.5");
    EXPECT_EQ(change->text(), "-39.5");
    QTest::keyClick(r, Qt::Key_Return);
  });
  press(Qt::Key_F2);
  EXPECT_EQ(refusals, QStringList(4, "实收金额必须是0到99999999之间的数字，最多两位小数"));
  EXPECT_EQ(scalar("select JE from XSSJ where PH = 2").toInt(), 90);
  EXPECT_TRUE(window->windowTitle().endsWith("【应收:90  收款:50.5  找赎:-39.5】")) << window->windowTitle().toStdString();
}

// An open drop-down takes Esc: the ticket stays, nothing is asked.
TEST_F(TillSavesWhatItShows, EscClosesAnOpenDropDownOnly) {
  press(Qt::Key_F3);
  scan(GoodsA);
  type(box("客户框"), "Z");
  ASSERT_TRUE(dropDown()->isVisible());
  QTest::keyClick(box("客户框"), Qt::Key_Escape);
  settle();
  EXPECT_FALSE(dropDown()->isVisible());
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(scripted.messageTexts().isEmpty());
  EXPECT_EQ(lines()->rowCount(), 1);
  // From the list too; then Esc again closes the window, asking about the line.
  type(box("客户框"), "Z");
  QTest::keyClick(box("客户框"), Qt::Key_Down);
  QTest::keyClick(dropDown(), Qt::Key_Escape);
  settle();
  EXPECT_FALSE(dropDown()->isVisible());
  EXPECT_EQ(box("客户框")->text(), "ZZ");
  EXPECT_TRUE(scripted.messageTexts().isEmpty());
  scripted.answers = {prompts::Answer::No};
  press(Qt::Key_Escape);
  EXPECT_FALSE(window);
  EXPECT_EQ(scripted.messageTexts(), QStringList{"票据已经改动，是否保存？"});
}

// Each key of the till from each box that takes the focus, on a new ticket of one line.
TEST_F(TillSavesWhatItShows, EveryKeyActsFromEveryBox) {
  exec("insert into XSSJ (KHXM, SPTM, TSXM, XSRQ, DJ, SL, JE, PH, SKFS) "
       "values ('非会员', ?, 'OK', '2026-03-02 10:00:00', 100, 1, 90, 3, '现金')", {GoodsA});
  window->close();
  settle();
  open();
  const char* boxes[] = {"客户框", "销售员框", "条码框", "单价框", "数量框", "折扣框", "金额框", "超级列表框1"};
  struct Key {
    Qt::Key key;
    // What it did: "help", "payment", "cancel", ticket number shown, "deleted", "" nothing.
    const char* does;
  };
  const Key keys[] = {{Qt::Key_F1, "help"},     {Qt::Key_F2, "payment"}, {Qt::Key_F4, "cancel"},
                      {Qt::Key_Home, "NO.1"},   {Qt::Key_End, "NO.3"},   {Qt::Key_PageUp, "NO.3"},
                      {Qt::Key_Delete, "deleted"}};
  for (const char* name : boxes) {
    for (const Key& k : keys) {
      if (window->isEditMode()) {
        scripted.answers = {prompts::Answer::No};
        press(Qt::Key_F4);
      }
      press(Qt::Key_F3);
      scan(GoodsA);
      lines()->selectRow(0);
      QWidget* w = window->findChild<QWidget*>(QString::fromUtf8(name));
      ASSERT_NE(w, nullptr) << name;
      if (auto* c = qobject_cast<QComboBox*>(w)) w = c->lineEdit();
      w->setFocus();
      scripted.records.clear();
      // Leaving a ticket with a line asks first: No leaves it.
      scripted.answers = {prompts::Answer::No};
      bool paid = false;
      if (k.key == Qt::Key_F2) whenPaymentOpens([&paid](PaymentWindow* p) {
          paid = true;
          p->reject();
        });
      QTest::keyClick(w, k.key);
      settle();
      const QString does = QString::fromUtf8(k.does);
      const QString where = QStringLiteral("%1 %2").arg(QString::fromUtf8(name)).arg(int(k.key));
      if (does == "help") EXPECT_TRUE(scripted.messageTexts().value(0).startsWith("帮助：F1")) << where.toStdString();
      else if (does == "payment") EXPECT_TRUE(paid) << where.toStdString();
      else if (does == "cancel") EXPECT_FALSE(window->isEditMode()) << where.toStdString();
      else if (does == "deleted")
        // Del deletes a line in the line list only; in a box it is the box's own key.
        EXPECT_EQ(lines()->rowCount(), QString(name) == "超级列表框1" ? 0 : 1) << where.toStdString();
      else EXPECT_EQ(box("票号框")->text(), does) << where.toStdString();
    }
  }
  // F3 from the line list of a saved ticket starts a new one.
  if (window->isEditMode()) press(Qt::Key_F4);
  lines()->setFocus();
  QTest::keyClick(lines(), Qt::Key_F3);
  settle();
  EXPECT_TRUE(window->isEditMode());
  EXPECT_EQ(box("票号框")->text(), "NO.4");
}

}  // namespace
}  // namespace sk::test
