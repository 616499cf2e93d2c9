#pragma once
// A shop of its own for each test of the staff and points windows: program directory, App,
// the blank database opened, scripted prompts, an operator of a chosen department, a clock the
// test sets, and helpers to fill tables and reach controls by name.
#include "frame/App.h"
#include "frame/Database.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "sales/Clock.h"
#include "tests/support/TempProgramDir.h"
#include "ui/HotkeyRegistry.h"
#include "ui/ShortcutRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace sk::test {

class ShopFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    app = std::make_unique<App>();
    app->quitOnEnd = false;
    logInAs(QStringLiteral("系统管理员"), AdministratorRole);
    ASSERT_TRUE(OpenDatabase(nullptr)) << scripted.messageTexts().join('\n').toStdString();
    now = QDateTime(QDate(2024, 5, 7), QTime(9, 30));
    sales::setClockForTests([this] { return now; });
  }
  void TearDown() override {
    QList<QPointer<QWidget>> windows;
    // Windows that belong to another (a combo box's drop-down, an owned dialog) go with it: one
    // deleted first would leave its owner pointing at nothing.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!w->parentWidget()) windows << w;
    for (const QPointer<QWidget>& w : windows) delete w.data();
    QApplication::processEvents();
    ui::ClearGlobalHotkeys();
    ui::RemoveShortcut({}, 0);
    sales::setClockForTests({});
    app->DbConnection.close();
    app.reset();
  }

  void logInAs(const QString& name, const QString& role) {
    app->CurrentOperatorName = name;
    app->CurrentOperatorRole = role;
  }

  db::Connection& db() { return app->DbConnection; }
  void exec(const QString& sql, const QVariantList& args = {}) {
    ASSERT_TRUE(db().execute(sql, args)) << sql.toStdString() << ": " << db().lastError().toStdString();
  }
  QVariant scalar(const QString& sql, const QVariantList& args = {}) { return db().query(sql, args).scalar(); }
  long long count(const QString& table) { return scalar("select count(*) from " + table).toLongLong(); }
  QStringList column(const QString& sql, const QVariantList& args = {}) {
    QStringList out;
    for (const auto& row : db().query(sql, args).rows()) out << row[0].toString();
    return out;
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

  static void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  static void activate(QWidget* w) {
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    settle();
  }
  template <class T>
  static T* control(QWidget* window, const char* name) {
    T* c = window ? window->findChild<T*>(QString::fromUtf8(name)) : nullptr;
    EXPECT_NE(c, nullptr) << name;
    return c;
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

  // Runs f on the first visible top-level window of type W once it is up (a modal dialog:
  // the call that opens it returns only when it has closed).
  template <class W>
  void whenOpen(std::function<void(W*)> f) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, f] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<W*>(w); p && p->isVisible()) {
          timer->stop();
          timer->deleteLater();
          f(p);
          return;
        }
      if (++*tries > 2000) {
        timer->stop();
        timer->deleteLater();
        ADD_FAILURE() << "the window did not open";
      }
    });
    timer->start();
  }

  TempProgramDir home;
  prompts::ScriptedPrompts scripted;
  prompts::ScopedPrompts installed{&scripted};
  std::unique_ptr<App> app;
  QDateTime now;
};

}  // namespace sk::test
