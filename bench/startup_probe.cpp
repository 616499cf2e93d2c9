// Starts the program as main() does, in STOREKEEPER_HOME, and prints one line the moment the
// login window has been painted; then ends at once. startup_bench times it from outside.
// With --main it goes on as the operator would: waits for the home page (built while the login
// window waits), logs in as the first operator (empty password) and, once the main window with
// its home page has been painted, prints "rss" and the process's resident memory in kB.
#include "app/ShopCommands.h"
#include "frame/App.h"
#include "frame/HomePageWindow.h"
#include "frame/LoginWindow.h"
#include "frame/MainWindow.h"
#include "frame/MdiClientArea.h"
#include "frame/ProgramStart.h"
#include "frame/SplashWindow.h"

#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void printAndEnd(const QByteArray& line) {
  std::printf("%s\n", line.constData());
  std::fflush(stdout);
  std::_Exit(0);
}

QByteArray residentKb() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return "0";
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0);
  return "0";
}

sk::MainWindow* mainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<sk::MainWindow*>(w)) return m;
  return nullptr;
}

bool hasHomePage(sk::MainWindow* main) {
  if (!main || !main->mdiArea()) return false;
  for (QMdiSubWindow* s : main->mdiArea()->subWindowList())
    if (qobject_cast<sk::HomePageWindow*>(s->widget())) return true;
  return false;
}

// Sees every event first; once the login window's paint has begun, the zero timer it sets
// runs when that paint and its flush are done.
class PaintedProbe : public QObject {
 public:
  explicit PaintedProbe(bool toMain) : toMain_(toMain) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    if (!loginSeen_) {
      if (auto* login = qobject_cast<sk::LoginWindow*>(watched)) {
        loginSeen_ = true;
        QTimer::singleShot(0, [this, login] { toMain_ ? logInOnceHomePageIsBuilt(login) : printAndEnd("painted"); });
      }
    } else if (loggedIn_ && !mainSeen_ && watched == mainWindow()) {
      mainSeen_ = true;
      QTimer::singleShot(0, [] { printAndEnd("rss " + residentKb()); });
    }
    return false;
  }

 private:
  void logInOnceHomePageIsBuilt(sk::LoginWindow* login) {
    if (!hasHomePage(mainWindow())) {
      QTimer::singleShot(5, [this, login] { logInOnceHomePageIsBuilt(login); });
      return;
    }
    loggedIn_ = true;
    login->findChild<QPushButton*>(QStringLiteral("登陆按钮"))->click();
  }

  bool toMain_;
  bool loginSeen_ = false;
  bool loggedIn_ = false;
  bool mainSeen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const bool toMain = argc > 1 && std::strcmp(argv[1], "--main") == 0;
  QApplication qapp(argc, argv);
  PaintedProbe probe(toMain);
  qapp.installEventFilter(&probe);
  sk::PrepareApplication();  // as main() does
  sk::App app;
  sk::RegisterShopCommands();
  auto* splash = new sk::SplashWindow;
  splash->run();
  if (!app.programEnding) qapp.exec();
  std::printf("ended\n");
  return 1;
}
