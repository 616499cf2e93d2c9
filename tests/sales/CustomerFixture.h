#pragma once
// A shop of its own for the customer windows: the goods fixture's program directory, App,
// opened database and scripted prompts, a clock the test sets, and helpers that fill the
// customer, category, sales and points tables.
#include "sales/Clock.h"
#include "tests/stock/StockFixture.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace sk::test {

class CustomerFixture : public StockFixture {
 protected:
  void SetUp() override {
    StockFixture::SetUp();
    today = QDate(2024, 5, 7);
    sales::setClockForTests([this] { return QDateTime(today, QTime(9, 0)); });
  }
  void TearDown() override {
    StockFixture::TearDown();
    sales::setClockForTests({});
  }

  void addCustomer(qint64 id, const QString& name, const QString& category = {}, const QString& sex = "男",
                   const QString& phone = {}) {
    exec("insert into KHSJ (ID, XM, ZJ, XB, FL, DH) values (?, ?, '', ?, ?, ?)", {id, name, sex, category, phone});
  }
  qint64 addCustomerCategory(const QString& name, int position) {
    exec("insert into KHLB (LBMC, LBWZ) values (?, ?)", {name, position});
    return db().lastInsertId();
  }
  // A sales line of customer for barcode by salesperson, in ticket.
  qint64 addLine(const QString& customer, const QString& barcode, int ticket, double amount = 100,
                 const QString& salesperson = "店员甲", double quantity = 1) {
    exec("insert into XSSJ (KHXM, SPTM, TSXM, XSRQ, DJ, CBJ, SL, JE, JF, PH, SKFS, ZK) "
         "values (?, ?, ?, '2024-03-01 10:00:00', ?, 40, ?, ?, ?, ?, '现金', 1)",
         {customer, barcode, salesperson, amount, quantity, amount, amount, ticket});
    return db().lastInsertId();
  }
  void addJournal(const QString& customer, double points, const QString& note = "兑换") {
    exec("insert into JFGL (RQ, SM, JF, MC, CZY) values ('2024-03-02 10:00:00', ?, ?, ?, '系统管理员')",
         {note, points, customer});
  }

  static void click(QWidget* w, const char* button) {
    QTest::mouseClick(control<QAbstractButton>(w, button), Qt::LeftButton);
  }

  QDate today;
};

}  // namespace sk::test
