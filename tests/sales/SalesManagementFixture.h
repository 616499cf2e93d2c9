#pragma once
// A small shop for the sales management and cash-drawer tests: two goods categories with three
// goods, two customer categories, a salesperson besides the administrator, and six sales lines
// on five tickets, two of them at midnight. The clock stands at 2024-03-20 10:00.
#include "sales/Clock.h"
#include "tests/stock/StockFixture.h"

namespace sk::test {

class SalesManagementFixture : public StockFixture {
 protected:
  void SetUp() override {
    StockFixture::SetUp();
    now = QDateTime(QDate(2024, 3, 20), QTime(10, 0));
    sales::setClockForTests([this] { return now; });
  }
  void TearDown() override {
    StockFixture::TearDown();
    sales::setClockForTests({});
  }

  // ID, ticket, time, customer, salesperson, barcode, quantity, amount, cost, points.
  void sale(qint64 ticket, const QString& when, const QString& customer, const QString& salesperson,
            const QString& barcode, double quantity, double amount, double cost, double points) {
    exec("insert into XSSJ (KHXM, SPTM, TSXM, XSRQ, DJ, CBJ, SL, JE, JF, PH, SKFS, ZK) "
         "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '现金', 1)",
         {customer, barcode, salesperson, when, quantity ? amount / quantity : 0, cost, quantity, amount, points,
          ticket});
  }

  void buildShop() {
    addCategory("上衣", 1);
    addCategory("裤子", 2);
    exec("insert into SPSJ (TM, HH, MC, LB, YS, BJ, CBJ) values "
         "('T1', '100001', '衬衫', '上衣', '白', 100, 50), ('T2', '100002', '长裤', '裤子', '黑', 150, 80), "
         "('T3', '100003', '短裤', '裤子', '黑', 120, 40)");
    exec("insert into KHLB (LBMC, LBWZ) values ('VIP', 1), ('普通', 2)");
    exec("insert into KHSJ (ID, XM, FL) values (1, '张三', 'VIP'), (2, '李四', '普通')");
    exec("insert into TSSJ (ID, XM, BM) values (2, '王五', '营业员')");
    sale(1, "2023-12-31 23:59:59", "张三", "王五", "T1", 1, 100, 50, 100);                // ID 1
    sale(2, "2024-01-05 00:00:00", "李四", "系统管理员", "T2", 2, 300, 80, 300);        // ID 2
    sale(2, "2024-01-05 00:00:00", "李四", "系统管理员", "T3", 1, 120, 40, 120);        // ID 3
    sale(3, "2024-03-05 09:15:42", "张三", "王五", "T1", 3, 270, 50, 270);                // ID 4
    sale(4, "2024-03-17 14:02:09", "非会员", "OK", "T2", 1, 150, 80, 0);                  // ID 5
    sale(5, "2024-03-18 00:00:00", "张三", "王五", "T3", 2, 220, 40, 220);                // ID 6
  }

  QStringList ids(const QString& sql, const QVariantList& args = {}) {
    QStringList out;
    const db::Recordset rs = db().query(sql, args);
    EXPECT_TRUE(rs.isValid()) << sql.toStdString() << ": " << db().lastError().toStdString();
    for (const auto& row : rs.rows()) out << row[0].toString();
    return out;
  }

  QDateTime now;
};

}  // namespace sk::test
