#pragma once
// A shop of its own for each test of the windows on the database: program directory, App, the
// blank database opened by the administrator, scripted prompts, and helpers to read and fill
// tables and to reach controls. Afterwards every window is gone and the database closed.
// For the test programs that link the frame.
#include "frame/App.h"
#include "frame/Database.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/FirstColumn.h"
#include "tests/support/TempProgramDir.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace sk::test {

class BlankShopFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    app = std::make_unique<App>();
    app->quitOnEnd = false;
    app->CurrentOperatorName = QStringLiteral("系统管理员");
    app->CurrentOperatorRole = AdministratorRole;
    ASSERT_TRUE(OpenDatabase(nullptr)) << scripted.messageTexts().join('\n').toStdString();
  }
  void TearDown() override {
    QList<QPointer<QWidget>> windows;
    // Windows that belong to another (a combo box's drop-down, an owned dialog) go with it: one
    // deleted first would leave its owner pointing at nothing.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!w->parentWidget()) windows << w;
    for (const QPointer<QWidget>& w : windows) delete w.data();
    QApplication::processEvents();
    app->DbConnection.close();
    app.reset();
  }

  db::Connection& db() { return app->DbConnection; }
  void exec(const QString& sql, const QVariantList& args = {}) {
    ASSERT_TRUE(db().execute(sql, args)) << sql.toStdString() << ": " << db().lastError().toStdString();
  }
  QVariant scalar(const QString& sql, const QVariantList& args = {}) { return db().query(sql, args).scalar(); }
  long long count(const QString& table) { return scalar("select count(*) from " + table).toLongLong(); }
  // The fields of the first row as text; none when there is no row.
  QStringList firstRow(const QString& sql, const QVariantList& args = {}) {
    const db::Recordset rs = db().query(sql, args);
    QStringList out;
    for (int i = 0; i < rs.fieldCount() && rs.RecordCount() > 0; ++i) out << rs.text(i);
    return out;
  }
  // The first field of every row.
  QStringList column(const QString& sql, const QVariantList& args = {}) { return firstColumn(db(), sql, args); }

  template <class T>
  static T* control(QWidget* window, const char* name) {
    T* c = window ? window->findChild<T*>(QString::fromUtf8(name)) : nullptr;
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  static void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  // Shows w and makes it the active window; returns it.
  template <class W>
  static W* activate(W* w) {
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    settle();
    return w;
  }

  // Runs f on the first visible top-level window of type W once it is up (a modal dialog:
  // the call that opens it returns only when it has closed). Polled: the key that opens it may
  // still be on its way when this is set up.
  template <class W>
  void whenOpen(std::function<void(W*)> f, const char* failure = "the window did not open") {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, f, failure] {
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
        ADD_FAILURE() << failure;
      }
    });
    timer->start();
  }

  TempProgramDir home;
  prompts::ScriptedPrompts scripted;
  prompts::ScopedPrompts installed{&scripted};
  std::unique_ptr<App> app;
};

}  // namespace sk::test
