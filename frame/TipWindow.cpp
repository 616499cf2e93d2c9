/*
 * Shows one self-closing note at a time. ShowOperationTip keeps the open window in a QPointer,
 * which Qt clears once the window, deleted on close, is destroyed. It either reuses a visible
 * window or makes a new one. Each window counts down from 10 on a one-second timer, writing the
 * remaining seconds after the caption, and closes when the count reaches 0. Focus in the text box
 * pauses the count.
 */
#include "frame/TipWindow.h"

#include "ui/EnterKey.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace sk {

namespace {
const QString kCaption = QStringLiteral("操作小提示：");
// Becomes null when the window is destroyed.
QPointer<TipWindow> g_openTip;
}  // namespace

TipWindow::TipWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  // Each close, whether by the button, Enter or the countdown, destroys the window.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("TipWindow"));
  setFixedSize(300, 208);

  icon_ = new QLabel(this);
  icon_->setObjectName(QStringLiteral("图片框1"));
  icon_->setGeometry(12, 3, 33, 33);
  icon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));

  heading_ = new QLabel(QStringLiteral("温馨提示："), this);
  heading_->setObjectName(QStringLiteral("标签1"));
  heading_->setGeometry(52, 10, 86, 22);
  heading_->setStyleSheet(QStringLiteral("font-weight: bold; color: #1f5f9f;"));

  group_ = new QGroupBox(this);
  group_->setObjectName(QStringLiteral("分组框1"));
  // The box starts left of the window and runs past its right edge, so its side borders lie
  // outside the 300 px window.
  group_->setGeometry(-5, 34, 458, 102);

  text_ = new QPlainTextEdit(group_);
  text_->setObjectName(QStringLiteral("内容框"));
  text_->setReadOnly(true);
  text_->setGeometry(8, 10, 287, 87);
  text_->installEventFilter(this);

  okButton_ = new QPushButton(QStringLiteral("知道了(OK)"), this);
  okButton_->setObjectName(QStringLiteral("按钮1"));
  okButton_->setGeometry(110, 140, 74, 31);
  connect(okButton_, &QPushButton::clicked, this, &QWidget::close);
  ui::SetDefaultButton(this, nullptr);  // Enter on the focused button closes the tip

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("时钟1"));
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &TipWindow::tick);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->geometry();
    // Screen geometry rather than available geometry is used. The right edge meets the screen's
    // right edge, and the bottom sits 27 px above the screen's bottom.
    move(s.width() - width(), s.height() - height() - 27);
  }
  okButton_->setFocus();
  restartCountdown();
}

// The four spaces indent the first line of the tip.
void TipWindow::setTipText(const QString& text) { text_->setPlainText(QStringLiteral("    ") + text); }

void TipWindow::restartCountdown() {
  // The caption shows 操作小提示：10 at once, before the first tick.
  countdown_ = 10;
  showCountdown();
  timer_->start();
}

void TipWindow::showCountdown() { setWindowTitle(kCaption + QString::number(countdown_)); }

void TipWindow::tick() {
  --countdown_;
  showCountdown();
  // Ten ticks after a restart the count reaches 0. Stopping the timer here, and the countdown_ > 0
  // test in the filter, keep a refocus from restarting a finished count.
  if (countdown_ <= 0) {
    timer_->stop();
    close();
  }
}

bool TipWindow::eventFilter(QObject* watched, QEvent* event) {
  // Reading the text holds the countdown; it goes on from the same value afterwards.
  if (watched == text_) {
    if (event->type() == QEvent::FocusIn) timer_->stop();
    else if (event->type() == QEvent::FocusOut && countdown_ > 0) timer_->start();
  }
  return QWidget::eventFilter(watched, event);
}

TipWindow* ShowOperationTip(const QString& text) {
  // A tip that has closed but is not yet deleted does not come back: a new one takes its place.
  if (!g_openTip || !g_openTip->isVisible()) {
    // A new window has no parent and starts its own countdown in the constructor.
    g_openTip = new TipWindow(nullptr);
  } else {
    // A visible tip keeps its place and only counts again from 10 with the new text.
    g_openTip->restartCountdown();
  }
  g_openTip->setTipText(text);
  g_openTip->show();
  // The raw pointer stays valid only until the window closes and is deleted.
  return g_openTip;
}

}  // namespace sk
