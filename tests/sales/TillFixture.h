#pragma once
// A shop of its own for each till test (the blank shop fixture), with a recorded beep and the
// ticket window's controls by name.
#include "sales/PaymentWindow.h"
#include "sales/ReceiptReport.h"
#include "sales/SalesTicketWindow.h"
#include "tests/report/ReportFixture.h"
#include "tests/support/BlankShopFixture.h"
#include "tests/support/PrintCapture.h"
#include "tests/support/QueuedInput.h"
#include "ui/HotkeyRegistry.h"
#include "ui/ReportList.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace sk::test {

class TillFixture : public BlankShopFixture {
 protected:
  void SetUp() override {
    BlankShopFixture::SetUp();
    sales::setTicketBeepHook([this] { ++beeps; });
  }
  void TearDown() override {
    BlankShopFixture::TearDown();
    ui::ClearGlobalHotkeys();
    sales::setTicketBeepHook({});
  }

  void addGoods(const QString& barcode, const QString& name, const QString& colour, const QString& size, double price,
                double discount, double cost, double points) {
    exec("insert into SPSJ (TM, HH, MC, ZJ, YS, CM, BJ, ZK, CBJ, JF) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {barcode, barcode.left(6), name, QStringLiteral("ZJ") + barcode.right(4), colour, size, price, discount, cost,
          points});
  }
  // A saved line of ticket `ticket`.
  void addSale(int ticket, const QString& barcode, const QString& customer = QStringLiteral("非会员"), double amount = 100) {
    exec("insert into XSSJ (KHXM, SPTM, TSXM, XSRQ, DJ, CBJ, SL, JE, JF, PH, SKFS, ZK) "
         "values (?, ?, 'OK', '2026-03-01 10:00:00', ?, 40, 1, ?, 0, ?, '现金', 1)",
         {customer, barcode, amount, amount, ticket});
  }

  // The two goods, member and salesperson of the worked example.
  static inline const QString GoodsA = QStringLiteral("1000010121508");
  static inline const QString GoodsB = QStringLiteral("1000020231807");
  void addExampleShop() {
    addGoods(GoodsA, QStringLiteral("衬衫"), QStringLiteral("白"), QStringLiteral("M"), 100, 0.9, 40, 100);
    addGoods(GoodsB, QStringLiteral("长裤"), QStringLiteral("黑"), QStringLiteral("L"), 150, 1, 60, 50);
    exec("insert into KHSJ (ID, XM, ZJ) values (7, '张三', 'ZS')");
    exec("insert into TSSJ (ID, XM, BM) values (3, '李四', '营业员')");
  }

  sales::SalesTicketWindow* open() {
    window = sales::OpenSalesTicketWindow(nullptr);
    activate(window.data());
    return window;
  }
  template <class T>
  T* control(const char* name) const {
    T* c = window->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  QLineEdit* box(const char* name) const { return control<QLineEdit>(name); }
  QComboBox* combo(const char* name) const { return control<QComboBox>(name); }
  QString label(const char* name) const { return control<QLabel>(name)->text(); }
  ui::ReportList* lines() const { return control<ui::ReportList>("超级列表框1"); }
  ui::ReportList* dropDown() const { return control<ui::ReportList>("超级列表框2"); }
  QString cell(int row, int column) const { return lines()->text(row, column); }

  // The operator picks a salesperson from the box's list.
  void chooseSalesperson(const QString& name) {
    QComboBox* c = combo("销售员框");
    const int i = c->findText(name);
    ASSERT_GE(i, 0) << name.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
  }

  // A hotkey pressed while the ticket window is in front.
  void press(Qt::Key key) {
    // A closed dialog hands the activation back only through the window system.
    if (QApplication::activeWindow() != window) activate(window.data());
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.data();
    QTest::keyClick(target, key);
    settle();
  }
  // Types text into a box as the operator does (key by key for ASCII).
  static void type(QLineEdit* box, const QString& text) {
    box->setFocus();
    bool ascii = true;
    for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
    if (ascii) QTest::keyClicks(box, text);
    else box->insert(text);
  }
  static void retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    type(box, text);
  }
  static void retype(QComboBox* c, const QString& text) { retype(c->lineEdit(), text); }

  // A scanner's keys into whatever has the focus, as the window system hands them over with
  // their times: 20 ms apart ("\r" is its Return).
  void scanKeys(const QString& keys) {
    queued::typed(window.data(), keys, 20);
    settle();
  }

  // Runs f on the payment window once it is up (it is modal: the call that opens it returns
  // only when it has closed).
  void whenPaymentOpens(std::function<void(sales::PaymentWindow*)> f) {
    whenOpen<sales::PaymentWindow>(std::move(f), "no payment window");
  }
  // Settles with `received`: types it and presses Enter in the received box.
  void settleWith(const QString& received) {
    whenPaymentOpens([received](sales::PaymentWindow* p) {
      auto* r = p->findChild<QLineEdit*>(QStringLiteral("实收金额框"));
      type(r, received);
      QTest::keyClick(r, Qt::Key_Return);
    });
  }

  QPointer<sales::SalesTicketWindow> window;
  int beeps = 0;
  // Receipts go nowhere; what the last one received is kept.
  PrintCapture prints;
};

}  // namespace sk::test
