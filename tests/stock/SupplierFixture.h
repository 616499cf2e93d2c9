#pragma once
// Suppliers, their categories and stock lines naming them, for the supplier window tests.
#include "StockFixture.h"

namespace sk::test {

class SupplierFixture : public StockFixture {
 protected:
  qint64 addSupplierCategory(const QString& name, int position) {
    EXPECT_TRUE(db().execute("insert into GYSLB (LBMC, LBWZ) values (?, ?)", {name, position}));
    return db().lastInsertId();
  }
  qint64 addSupplier(const QString& name, const QString& category = {}, const QString& sex = QStringLiteral("男")) {
    EXPECT_TRUE(db().execute("insert into GYSSJ (XM, ZJ, XB, BM) values (?, '', ?, ?)", {name, sex, category}))
        << db().lastError().toStdString();
    return db().lastInsertId();
  }
  void addStockLine(const QString& supplier, int document = 1) {
    exec("insert into CKSJ (PH, GYSXM, DJLX, RQ, TM, SL) values (?, ?, '进货单', '2026-03-01 00:00:00', 'T1', 1)",
         {document, supplier});
  }
  // Makes every update of table fail from now on (a failing statement inside a transaction).
  void failUpdatesOf(const QString& table) {
    exec("create temp trigger fail_" + table + " before update on " + table +
         " begin select raise(abort, 'disk I/O error'); end");
  }
};

}  // namespace sk::test
