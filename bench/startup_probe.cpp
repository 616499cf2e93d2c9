// Starts the program as main() does, in STOREKEEPER_HOME, and prints one line the moment the
// login window has been painted; then ends at once. startup_bench times it from outside.
#include "app/ShopCommands.h"
#include "frame/App.h"
#include "frame/LoginWindow.h"
#include "frame/ProgramStart.h"
#include "frame/SplashWindow.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

// Sees every event first; once the login window's paint has begun, the zero timer it sets
// runs when that paint and its flush are done.
class PaintedProbe : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint && qobject_cast<sk::LoginWindow*>(watched)) {
      seen_ = true;
      QTimer::singleShot(0, [] {
        std::printf("painted\n");
        std::fflush(stdout);
        std::_Exit(0);
      });
    }
    return false;
  }

 private:
  bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  PaintedProbe probe;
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
