// The till saves what it shows: along every path that changes a ticket (typing, the drop-down,
// the pickers, the lists' F12, a rename in 同事管理 or 客户管理, a saved ticket shown first, new
// from the ticket number box, cancel, the ticket after a save, fractions refused) the sales lines
// carry what the boxes, the level and the line list showed when the ticket was settled. And its
// keys act from every box that takes the focus.
#include "sales/CustomerEditWindow.h"
#include "sales/CustomerPointsLevel.h"
#include "sales/RememberedSalesperson.h"
#include "sales/StaffEditWindow.h"
#include "tests/sales/TillFixture.h"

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
    whenPaymentOpens([this, &at, &level](PaymentWindow* p) {
      at = shown();
      level = at.customer.isEmpty() ? PointsLevel{}.text() : ReadPointsLevel(at.customer).text();
      auto* r = p->findChild<QLineEdit*>(QStringLiteral("实收金额框"));
      type(r, QStringLiteral("1000"));
      QTest::keyClick(r, Qt::Key_Return);
    });
    press(Qt::Key_F2);
    SCOPED_TRACE(what);
    ASSERT_FALSE(at.lines.isEmpty());
    // The level beside the customer is his, as the receipt takes it.
    EXPECT_EQ(at.level, level);
    const qint64 ticketNumber = TypedTicketNumber(at.number);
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
};

TEST_F(TillSavesWhatItShows, EveryPathThatChangesATicketIsSavedAsShown) {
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
         ASSERT_NE(label("标签"), PointsLevel{}.text());
         retype(box("客户框"), "");
         EXPECT_EQ(label("标签"), PointsLevel{}.text());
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
}

// Letters received are refused at 实收金额框; nothing is saved until an amount is given. Less
// than the amount due is taken.
TEST_F(TillSavesWhatItShows, TheAmountReceivedIsANumber) {
  press(Qt::Key_F3);
  scan(GoodsA);
  QStringList refusals;
  whenPaymentOpens([&](PaymentWindow* p) {
    auto* r = p->findChild<QLineEdit*>(QStringLiteral("实收金额框"));
    for (const char* typed : {"abc", "-5", "1e9"}) {
      retype(r, typed);
      QTest::keyClick(r, Qt::Key_Return);
      EXPECT_TRUE(p->isVisible()) << typed;
      refusals << scripted.balloonTexts().value(scripted.balloonTexts().size() - 1);
    }
    EXPECT_EQ(scalar("select count(*) from XSSJ where PH = 2").toInt(), 0);
    retype(r, "50");
    QTest::keyClick(r, Qt::Key_Return);
  });
  press(Qt::Key_F2);
  EXPECT_EQ(refusals, QStringList(3, "实收金额必须是0到99999999之间的数字"));
  EXPECT_EQ(scalar("select JE from XSSJ where PH = 2").toInt(), 90);
  EXPECT_TRUE(window->windowTitle().endsWith("【应收:90  收款:50  找赎:-40】")) << window->windowTitle().toStdString();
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
