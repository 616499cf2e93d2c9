#pragma once
// A shop of its own for each test of the staff and points windows (the blank shop fixture), with
// an operator of a chosen department, a clock the test sets, and helpers to fill tables.
#include "sales/Clock.h"
#include "tests/support/BlankShopFixture.h"
#include "ui/HotkeyRegistry.h"
#include "ui/ShortcutRegistry.h"

#include <QLineEdit>
#include <QTest>

namespace sk::test {

class ShopFixture : public BlankShopFixture {
 protected:
  void SetUp() override {
    BlankShopFixture::SetUp();
    now = QDateTime(QDate(2024, 5, 7), QTime(9, 30));
    sales::setClockForTests([this] { return now; });
  }
  void TearDown() override {
    BlankShopFixture::TearDown();
    ui::ClearGlobalHotkeys();
    ui::RemoveShortcut({}, 0);
    sales::setClockForTests({});
  }

  void logInAs(const QString& name, const QString& role) {
    app->CurrentOperatorName = name;
    app->CurrentOperatorRole = role;
  }

  void addStaff(int id, const QString& name, const QString& department, const QString& sex = QStringLiteral("男")) {
    exec("insert into TSSJ (ID, XM, XB, BM) values (?, ?, ?, ?)", {id, name, sex, department});
  }
  void addCustomer(int id, const QString& name) {
    exec("insert into KHSJ (ID, XM, ZJ) values (?, ?, ?)", {id, name, QStringLiteral("ZJ%1").arg(id)});
  }
  void addGoods(const QString& barcode, const QString& name) {
    exec("insert into SPSJ (TM, HH, MC, ZJ, BJ, CBJ, JF, ZK) values (?, ?, ?, '', 100, 40, 100, 1)",
         {barcode, barcode.left(6), name});
  }
  // A sales line: its amount counts as the customer's points and purchases.
  void addSale(const QString& customer, double amount, const QString& salesperson = QStringLiteral("OK"),
               const QString& when = QStringLiteral("2024-05-01 10:00:00")) {
    exec("insert into XSSJ (KHXM, SPTM, TSXM, XSRQ, DJ, CBJ, SL, JE, JF, PH, SKFS, ZK) "
         "values (?, '1000010121508', ?, ?, ?, 40, 1, ?, 0, 1, '现金', 1)",
         {customer, salesperson, when, amount, amount});
  }
  void addJournal(const QString& member, double points, const QString& text = QStringLiteral("其他原因"),
                  const QString& when = QStringLiteral("2024-05-01 10:00:00")) {
    exec("insert into JFGL (RQ, SM, JF, MC, CZY) values (?, ?, ?, ?, 'OK')", {when, text, points, member});
  }

  // Types text into a box as the operator does (key by key for ASCII).
  static void type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    bool ascii = true;
    for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
    if (ascii && !text.isEmpty()) QTest::keyClicks(box, text);
    else box->insert(text);
  }

  QDateTime now;
};

}  // namespace sk::test
