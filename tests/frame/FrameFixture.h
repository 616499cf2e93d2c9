#pragma once
// A started program in its own directory: App, main window after its start-up, scripted
// prompts, a recording launcher and a clock setter that touches nothing.
#include "frame/App.h"
#include "frame/CommandTable.h"
#include "frame/LoginWindow.h"
#include "frame/MainWindow.h"
#include "frame/MdiClientArea.h"
#include "frame/SystemClock.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/RecordingLauncher.h"
#include "tests/support/TempProgramDir.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace sk::test {

class FrameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    setSystemDateSetter([this](const QDateTime& when) {
      clockSetTo.append(when);
      return false;
    });
    app = std::make_unique<App>();
    app->quitOnEnd = false;
  }

  void TearDown() override {
    closeWindows();
    for (const QString& key : registered) commands().remove(key);
    app.reset();
    setSystemDateSetter({});
  }

  // The program has ended (or is left as it is): the next start on the same folder, with a new
  // App and no window of the run before.
  void nextRun() {
    closeWindows();
    app = std::make_unique<App>();
    app->quitOnEnd = false;
    scripted.records.clear();
  }

  // Runs the start-up sequence; the login window is then open.
  void startUp() {
    main = new MainWindow;
    ASSERT_TRUE(main->startUp());
  }

  // Runs the start-up and leaves the main window as a login by `name` of `department` would,
  // without going through the login window.
  void startAs(const QString& department, const QString& name = QStringLiteral("小王")) {
    startUp();
    if (HasFatalFailure()) return;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<LoginWindow*>(w)) w->hide();
    app->CurrentOperatorName = name;
    app->CurrentOperatorRole = department;
    main->show();
    QApplication::processEvents();
  }

  // The main window's open MDI children of type W.
  template <class W>
  QList<W*> mdiChildren() const {
    QList<W*> out;
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
      if (auto* w = qobject_cast<W*>(sub->widget())) out << w;
    return out;
  }

  LoginWindow* loginWindow() const {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* l = qobject_cast<LoginWindow*>(w); l && l->isVisible()) return l;
    return nullptr;
  }

  template <class T>
  static T* control(QWidget* window, const char* name) {
    return window ? window->findChild<T*>(QString::fromUtf8(name)) : nullptr;
  }

  // Chooses the operator, types the password and presses 进入 (修改 in the password mode).
  void confirm(LoginWindow* login, const QString& name, const QString& password, const QString& newPassword = {}) {
    ASSERT_NE(login, nullptr);
    auto* box = control<QComboBox>(login, "销售员框");
    if (!name.isEmpty()) box->setCurrentIndex(box->findText(name));
    type(control<QLineEdit>(login, "密码框"), password);
    if (login->isChangePasswordMode()) type(control<QLineEdit>(login, "密码框1"), newPassword);
    QTest::mouseClick(control<QPushButton>(login, "登陆按钮"), Qt::LeftButton);
  }

  // Types ASCII key by key; QTest has no keys for Chinese text, so that is put in as typed text.
  static void type(QLineEdit* box, const QString& text) {
    box->clear();
    bool ascii = true;
    for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
    if (ascii) QTest::keyClicks(box, text);
    else box->insert(text);
  }

  void logInAs(const QString& name, const QString& password = {}) {
    confirm(loginWindow(), name, password);
    QApplication::processEvents();
  }

  // Registers a command for the test's lifetime.
  void registerCommand(const QString& key, std::function<void()> f) {
    commands().add(key, std::move(f));
    registered << key;
  }

  void addOperator(int id, const QString& name, const QString& department) {
    ASSERT_TRUE(app->DbConnection.execute("INSERT INTO TSSJ (ID, XM, BM) VALUES (?, ?, ?)", {id, name, department}));
  }

  void closeWindows() {
    delete main;
    main = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<LoginWindow*>(w)) delete w;
  }

  TempProgramDir home;
  prompts::ScriptedPrompts scripted;
  prompts::ScopedPrompts installed{&scripted};
  RecordingLauncher launcher;
  ScopedLauncher launcherInstalled{&launcher};
  std::unique_ptr<App> app;
  MainWindow* main = nullptr;
  QStringList registered;
  QList<QDateTime> clockSetTo;
};

}  // namespace sk::test
