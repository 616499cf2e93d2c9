/*
 * Draws a fixed 258×60 splash, with a gradient background, a caption and an animated strip,
 * centred on the primary screen, and runs the program's start-up in front of it. run() shows the
 * splash and holds it busy while MainWindow is constructed and its startUp runs on this thread. It
 * then closes the splash, schedules its deletion and hands back the main window. The strip
 * repaints itself from its own timer. The caption and the strip are children of the background and
 * are placed in its coordinates.
 */
#include "frame/SplashWindow.h"

#include "frame/MainWindow.h"
#include "ui/Busy.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace sk {

namespace {

// A strip of moving blocks: the start-up is alive.
class ProgressStrip : public QWidget {
 public:
  explicit ProgressStrip(QWidget* parent) : QWidget(parent) {
    auto* t = new QTimer(this);
    connect(t, &QTimer::timeout, this, [this] {
      // The phase cycles 0..19, one step every 80 ms, so one full cycle takes 1.6 s.
      phase_ = (phase_ + 1) % 20;
      update();
    });
    t->start(80);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xdd, 0xe8, 0xf5));
    const int block = 8, gap = 3;
    for (int i = 0; i < 4; ++i) {
      // Each block is 11 px after the one before it, and the position wraps at width + 8. For the
      // 140 px strip that is 148: at phase 5 the first block sits at 55 − 8 = 47 and the second at
      // 58. At phase 0 the first block sits at −8, just left of the strip.
      const int x = ((phase_ + i) * (block + gap)) % (width() + block) - block;
      QColor c(0x2e, 0x7d, 0xd2);
      // The alphas are 0.4, 0.55, 0.7 and 0.85, so the block furthest along is the strongest.
      c.setAlphaF(0.4 + 0.15 * i);
      p.fillRect(x, 1, block, height() - 2, c);
    }
  }

 private:
  int phase_ = 0;
};

// The background picture that fills the splash; the text and the strip lie on it.
class Background : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(0x1f, 0x5f, 0x9f));
    g.setColorAt(1, QColor(0x5f, 0xa0, 0xd8));
    p.fillRect(rect(), g);
    p.setPen(QColor(255, 255, 255, 90));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

}  // namespace

SplashWindow::SplashWindow(QWidget* parent)
    // Not kept on top: the start-up may ask a question (a damaged database) in front of it.
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("SplashWindow"));
  setFixedSize(258, 60);

  auto* background = new Background(this);
  background->setObjectName(QStringLiteral("图片框1"));
  background->setGeometry(rect());

  auto* text = new QLabel(QStringLiteral("软件启动中……"), background);
  text->setObjectName(QStringLiteral("透明标签1"));
  text->setGeometry(11, 12, 148, 30);
  text->setAttribute(Qt::WA_TranslucentBackground);
  text->setStyleSheet(QStringLiteral("color: white; font-size: 14px; font-weight: bold; background: transparent;"));

  auto* strip = new ProgressStrip(background);
  strip->setObjectName(QStringLiteral("图片框2"));
  strip->setGeometry(12, 41, 140, 9);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->availableGeometry();
    // Subtracting the splash's own centre from the screen's centre gives the top-left corner that
    // centres it within the available area.
    move(s.center() - rect().center());
  }
}

MainWindow* SplashWindow::run() {
  show();
  // The busy guard lives until run returns, so it spans the main window's construction and
  // start-up and the closing of the splash.
  const ui::Busy starting(this);
  ui::Busy::passMessages();
  auto* main = new MainWindow(nullptr);
  main->startUp();
  close();
  // close() only hides the splash; deleteLater frees it once control is back in the event loop,
  // after run has returned.
  deleteLater();
  return main;
}

}  // namespace sk
