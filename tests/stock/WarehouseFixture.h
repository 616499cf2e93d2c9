#pragma once
// Stock movements, sales and stock-take lines for the stock-take and warehouse window tests.
#include "StockFixture.h"

namespace sk::test {

class WarehouseFixture : public StockFixture {
 protected:
  // A movement line; returns its ID.
  qint64 addMovement(const QString& barcode, double quantity, qint64 document = 1,
                     const QString& when = QStringLiteral("2026-03-01 09:00:00"),
                     const QString& type = QStringLiteral("采购入库"), const QString& supplier = QStringLiteral("华纺"),
                     double cost = 50, double price = 79) {
    exec("insert into CKSJ (PH, GYSXM, DJLX, RQ, TM, CBJ, BJ, SL) values (?, ?, ?, ?, ?, ?, ?, ?)",
         {document, supplier, type, when, barcode, cost, price, quantity});
    return db().lastInsertId();
  }
  qint64 addStocktakeLine(qint64 sheet, const QString& barcode, int book, int counted,
                          const QString& when = QStringLiteral("2026-03-02 18:00:00")) {
    exec("insert into PDSJ (PH, RQ, SPTM, KCS, PDS) values (?, ?, ?, ?, ?)", {sheet, when, barcode, book, counted});
    return db().lastInsertId();
  }
  // The stock of a barcode as the view gives it (0 when it has none).
  double stockOf(const QString& barcode) {
    return scalar("select KCS from V_KCSJ where TM = ?", {barcode}).toDouble();
  }
};

}  // namespace sk::test
