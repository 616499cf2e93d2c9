#pragma once
// A shop of its own for each test: program directory, App, the blank database opened, scripted
// prompts, a host recording what the lists tell the main window, and helpers to fill tables.
#include "frame/App.h"
#include "frame/Database.h"
#include "lists/ListHost.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/RecordingLauncher.h"
#include "tests/support/TempProgramDir.h"
#include "ui/ShortcutRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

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

class StockFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    app = std::make_unique<App>();
    app->quitOnEnd = false;
    app->CurrentOperatorName = QStringLiteral("系统管理员");
    app->CurrentOperatorRole = AdministratorRole;
    ASSERT_TRUE(OpenDatabase(nullptr)) << scripted.messageTexts().join('\n').toStdString();
    lists::setListHost(&host);
    lists::setOperationTipHook([this](const QString& t) { tips << t; });
  }
  void TearDown() override {
    QList<QPointer<QWidget>> windows;
    // Windows that belong to another (a combo box's drop-down, an owned dialog) go with it: one
    // deleted first would leave its owner pointing at nothing.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!w->parentWidget()) windows << w;
    for (const QPointer<QWidget>& w : windows) delete w.data();
    QApplication::processEvents();
    ui::RemoveShortcut({}, 0);
    lists::setOperationTipHook({});
    lists::setListHost(nullptr);
    app->DbConnection.close();
    app.reset();
  }

  db::Connection& db() { return app->DbConnection; }
  void exec(const QString& sql, const QVariantList& args = {}) {
    ASSERT_TRUE(db().execute(sql, args)) << sql.toStdString() << ": " << db().lastError().toStdString();
  }
  QVariant scalar(const QString& sql, const QVariantList& args = {}) { return db().query(sql, args).scalar(); }
  long long count(const QString& table) { return scalar("select count(*) from " + table).toLongLong(); }
  // The first field of every row.
  QStringList column(const QString& sql, const QVariantList& args = {}) {
    QStringList out;
    for (const auto& row : db().query(sql, args).rows()) out << row[0].toString();
    return out;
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

  // Controls by name, and typing into a box as the operator does.
  template <class T>
  static T* control(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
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
  static void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  static void activate(QWidget* w) {
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    settle();
  }

  TempProgramDir home;
  prompts::ScriptedPrompts scripted;
  prompts::ScopedPrompts installed{&scripted};
  RecordingLauncher launcher;
  ScopedLauncher launcherInstalled{&launcher};
  std::unique_ptr<App> app;
  StatusHost host;
  QStringList tips;
};

}  // namespace sk::test
