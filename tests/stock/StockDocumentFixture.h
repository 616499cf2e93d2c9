#pragma once
// The stock document window on a shop of its own: opening it, its controls by name, typing
// into them and pressing its keys as the operator does.
#include "StockFixture.h"
#include "tests/report/ReportFixture.h"
#include "stock/StockDocumentWindow.h"
#include "stock/StockGoodsFields.h"
#include "ui/ReportList.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace sk::test {

class StockDocumentFixture : public StockFixture {
 protected:
  stock::StockDocumentWindow* open() { return activate(new stock::StockDocumentWindow(nullptr)); }
  // A choice made with the mouse or keys in a fixed list (not one the program makes): the box
  // tells it as Qt does, by its index and by its text.
  static void choose(QComboBox* c, const QString& text) {
    const int i = c->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
    emit c->textActivated(c->itemText(i));
  }
  // A key as the operator presses it, to whatever has the focus.
  static void press(QWidget* w, Qt::Key key) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : w, key);
    settle();
  }
  // The operator leaves a box for another, clicking into it.
  static void leave(QWidget* from, QWidget* to) {
    from->setFocus();
    to->setFocus(Qt::MouseFocusReason);
    settle();
  }
  // A button of 工具条1 clicked; it must be enabled.
  static void click(stock::StockDocumentWindow* w, const char* caption) {
    const QString c = QString::fromUtf8(caption);
    ASSERT_TRUE(w->isCommandEnabled(c)) << caption;
    for (QAction* a : w->findChildren<QAction*>())
      if (a->objectName().startsWith("工具条1_") && a->text() == c) {
        a->trigger();
        settle();
        return;
      }
    FAIL() << "no button " << caption;
  }
  // The goods of a barcode typed into 条码框 and loaded by leaving it.
  static void scan(stock::StockDocumentWindow* w, const QString& barcode) {
    type(edit(w, "条码框"), barcode);
    leave(edit(w, "条码框"), edit(w, "数量框"));
  }
  static QStringList row(stock::StockDocumentWindow* w, int r) {
    QStringList out;
    for (int c = 0; c < 8; ++c) out << w->lineList()->text(r, c);
    return out;
  }
  // A line written as another window (or an earlier document) would.
  void addLine(qint64 number, const QString& barcode, double quantity, double cost = 50,
               const QString& supplier = QStringLiteral("东门批发"), const QString& type = QStringLiteral("采购入库")) {
    exec("insert into CKSJ (PH, GYSXM, DJLX, RQ, TM, CBJ, BJ, SL) values (?, ?, ?, '2026-03-02 09:30:00', ?, ?, 79, ?)",
         {number, supplier, type, barcode, cost, quantity});
  }
  // The goods as SPSJ has them: MC, LB, BJ, CBJ, JF, HH, JJ, PZ, YS, CM.
  QStringList goodsRow(const QString& barcode) {
    return firstRow("select MC, LB, BJ, CBJ, JF, HH, JJ, PZ, YS, CM from SPSJ where TM = ?", {barcode});
  }
  QList<QStringList> linesOf(qint64 number) {
    QList<QStringList> out;
    const db::Recordset rs = db().query(
        "select TM, SL, CBJ, BJ, GYSXM, DJLX, RQ from CKSJ where PH = ? order by ID", {number});
    for (const QVariantList& r : rs.rows()) {
      QStringList l;
      for (const QVariant& v : r) l << v.toString();
      out << l;
    }
    return out;
  }
};

}  // namespace sk::test
