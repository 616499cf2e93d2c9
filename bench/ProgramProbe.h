#pragma once
// What the probes share that start the program as main() does: the main window and its home
// page found, the login done once the home page is built, and the run itself.
#include "app/ShopCommands.h"
#include "frame/App.h"
#include "frame/HomePageWindow.h"
#include "frame/LoginWindow.h"
#include "frame/MainWindow.h"
#include "frame/MdiClientArea.h"
#include "frame/ProgramStart.h"
#include "frame/SplashWindow.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <utility>

namespace sk::bench {

inline MainWindow* probedMainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<MainWindow*>(w)) return m;
  return nullptr;
}

inline bool hasHomePage(MainWindow* main) {
  if (!main || !main->mdiArea()) return false;
  for (QMdiSubWindow* s : main->mdiArea()->subWindowList())
    if (qobject_cast<HomePageWindow*>(s->widget())) return true;
  return false;
}

// Sees every event first. Once the login window's paint has begun, the zero timer it sets runs
// loginPainted when that paint and its flush are done; without one, it logs in as the first
// operator (empty password) once the home page is built, and runs mainPainted the same way once
// the main window has painted.
class ProgramProbe : public QObject {
 public:
  explicit ProgramProbe(std::function<void()> mainPainted, std::function<void()> loginPainted = {})
      : mainPainted_(std::move(mainPainted)), loginPainted_(std::move(loginPainted)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    if (!loginSeen_) {
      if (auto* login = qobject_cast<LoginWindow*>(watched)) {
        loginSeen_ = true;
        QTimer::singleShot(0, [this, login] { loginPainted_ ? loginPainted_() : logInOnceHomePageIsBuilt(login); });
      }
    } else if (loggedIn_ && !mainSeen_ && watched == probedMainWindow()) {
      mainSeen_ = true;
      QTimer::singleShot(0, [this] { mainPainted_(); });
    }
    return false;
  }

 private:
  void logInOnceHomePageIsBuilt(LoginWindow* login) {
    if (!hasHomePage(probedMainWindow())) {
      QTimer::singleShot(5, [this, login] { logInOnceHomePageIsBuilt(login); });
      return;
    }
    loggedIn_ = true;
    login->findChild<QPushButton*>(QStringLiteral("登陆按钮"))->click();
  }

  std::function<void()> mainPainted_, loginPainted_;
  bool loginSeen_ = false, loggedIn_ = false, mainSeen_ = false;
};

// Runs the program as main() does, probe seeing every event first. The probe ends the process;
// a program that ends by itself prints "ended" and returns 1.
inline int RunProbedProgram(int argc, char** argv, ProgramProbe& probe) {
  QApplication qapp(argc, argv);
  qapp.installEventFilter(&probe);
  PrepareApplication();
  App app;
  RegisterShopCommands();
  auto* splash = new SplashWindow;
  splash->run();
  if (!app.programEnding) qapp.exec();
  std::printf("ended\n");
  return 1;
}

}  // namespace sk::bench
