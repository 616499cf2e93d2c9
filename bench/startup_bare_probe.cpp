// The least a Qt program does before a window is on the screen: a QApplication and one empty
// window, shown; prints one line the moment that window has been painted, then ends at once.
// startup_bench times it from outside beside the program's own start.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

class PaintedWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    if (seen_) return;
    seen_ = true;
    // Once this paint and its flush are done.
    QTimer::singleShot(0, [] {
      std::printf("painted\n");
      std::fflush(stdout);
      std::_Exit(0);
    });
  }

 private:
  bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  PaintedWindow w;
  w.resize(400, 300);
  w.show();
  return app.exec();
}
