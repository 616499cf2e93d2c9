#pragma once
// A shop of its own for each test (the blank shop fixture), with a host recording what the lists
// tell the main window, the operation tips they give, and helpers to fill the goods tables.
#include "lists/ListHost.h"
#include "tests/support/BlankShopFixture.h"
#include "tests/support/RecordingLauncher.h"
#include "ui/ShortcutRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

namespace sk::test {

class StatusHost : public lists::ListHost {
 public:
  void setStatusText(int part, const QString& text) override { status << QStringLiteral("%1:%2").arg(part).arg(text); }
  QStringList status;
};

// "sheet name, rows after the header" of the first sheet of an exported workbook.
inline QString workbookSummary(const QString& path) {
  QProcess p;
  p.start("python3", {"-c",
                      "import sys, re, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                      "print(','.join(re.findall(r'<sheet name=\"([^\"]*)\"', z.read('xl/workbook.xml').decode())), "
                      "z.read('xl/worksheets/sheet1.xml').count(b'<row ') - 1)",
                      path});
  EXPECT_TRUE(p.waitForFinished(60000));
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

class StockFixture : public BlankShopFixture {
 protected:
  void SetUp() override {
    BlankShopFixture::SetUp();
    lists::setListHost(&host);
    lists::setOperationTipHook([this](const QString& t) { tips << t; });
  }
  void TearDown() override {
    BlankShopFixture::TearDown();
    ui::RemoveShortcut({}, 0);
    lists::setOperationTipHook({});
    lists::setListHost(nullptr);
  }

  // A goods item; returns its ID.
  qint64 addGoods(const QString& barcode, const QString& name, const QString& category = {},
                  const QString& remark = {}) {
    EXPECT_TRUE(db().execute("insert into SPSJ (TM, HH, MC, ZJ, LB, BZ, BJ, CBJ, JF, ZK) values (?, ?, ?, ?, ?, ?, 79, 50, 79, 1)",
                             {barcode, barcode.left(6), name, QString(), category, remark}))
        << db().lastError().toStdString();
    return db().lastInsertId();
  }
  qint64 addCategory(const QString& name, int position) {
    EXPECT_TRUE(db().execute("insert into SPLB (LBMC, LBWZ) values (?, ?)", {name, position}));
    return db().lastInsertId();
  }
  qint64 addSale(const QString& barcode, int ticket, double quantity, double amount, double points) {
    EXPECT_TRUE(db().execute("insert into XSSJ (KHXM, SPTM, TSXM, XSRQ, DJ, CBJ, SL, JE, JF, PH, SKFS, ZK) "
                             "values ('非会员', ?, 'OK', '2026-03-01 10:00:00', ?, 40, ?, ?, ?, ?, '现金', 1)",
                             {barcode, amount, quantity, amount, points, ticket}))
        << db().lastError().toStdString();
    return db().lastInsertId();
  }

  // Typing into a box as the operator does.
  static QLineEdit* edit(QWidget* w, const char* name) { return control<QLineEdit>(w, name); }
  static QComboBox* box(QWidget* w, const char* name) { return control<QComboBox>(w, name); }
  static void type(QLineEdit* e, const QString& text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    bool ascii = true;
    for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
    if (ascii) QTest::keyClicks(e, text);
    else e->insert(text);
  }

  RecordingLauncher launcher;
  ScopedLauncher launcherInstalled{&launcher};
  StatusHost host;
  QStringList tips;
};

}  // namespace sk::test
