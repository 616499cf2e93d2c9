#include "platform/prompts/BalloonTip.h"

#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QToolTip>

namespace sk::prompts {

namespace {
constexpr int kStemHeight = 10;
constexpr int kStemLeft = 14;  // where the stem stands over the body's left edge, room allowing
constexpr int kStemWidth = 14;
constexpr int kRadius = 6;
constexpr int kPadding = 8;

// The bubble of size with its stem at stemX, on the top edge (stemAbove) or the bottom one.
QPainterPath outline(const QSize& size, int stemX, bool stemAbove) {
  const int bodyTop = stemAbove ? kStemHeight : 0;
  QPainterPath body;
  body.addRoundedRect(QRectF(0.5, bodyTop + 0.5, size.width() - 1, size.height() - kStemHeight - 1), kRadius, kRadius);
  const double tip = stemAbove ? 0.5 : size.height() - 0.5;
  const double base = stemAbove ? kStemHeight + 1.5 : size.height() - kStemHeight - 1.5;
  QPainterPath stem;
  stem.moveTo(stemX + 0.5, tip);
  stem.lineTo(stemX + 0.5, base);
  stem.lineTo(stemX + kStemWidth + 0.5, base);
  stem.closeSubpath();
  return body.united(stem);
}

// The rows of the screen (global, bottom exclusive) that the tip must leave free: the whole
// height of a control of about one line (a box, a button), else the line at the point (a row of
// a list or a tree). Without a control, just the point.
std::pair<int, int> pointedLine(const QWidget* anchor, const QPoint& at) {
  if (!anchor) return {at.y(), at.y()};
  const QRect r(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
  const int line = anchor->fontMetrics().height() + 6;
  if (r.height() <= 2 * line) return {r.top(), r.bottom() + 1};
  return {qMax(r.top(), at.y() - 4), qMin(r.bottom() + 1, at.y() + line)};
}

bool isTypingOrClicking(const QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::TabletPress:
    case QEvent::TouchBegin:
      return true;
    case QEvent::InputMethod: {
      // Chinese is typed through the input method, which sends no key presses.
      const auto* im = static_cast<const QInputMethodEvent*>(event);
      return !im->commitString().isEmpty() || !im->preeditString().isEmpty();
    }
    default:
      return false;
  }
}
}  // namespace

BalloonTip& BalloonTip::instance() {
  static QPointer<BalloonTip> tip;
  if (!tip) tip = new BalloonTip;
  return *tip;
}

BalloonTip::BalloonTip()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("气球提示框1"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setPalette(QToolTip::palette());
  setFont(QToolTip::font());
  label_ = new QLabel(this);
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  label_->setTextFormat(Qt::RichText);
  label_->setPalette(QToolTip::palette());
  expiry_ = new QTimer(this);
  expiry_->setSingleShot(true);
  expiry_->setTimerType(Qt::PreciseTimer);
  connect(expiry_, &QTimer::timeout, this, &QWidget::hide);
}

QString BalloonTip::text() const { return label_->text(); }

QPoint BalloonTip::stemTip() const { return pos() + QPoint(stemX_, stemAbove_ ? 0 : height() - 1); }

void BalloonTip::showAt(QWidget* anchor, const QPoint& at, const QString& text, const QString& title) {
  if (anchor_ != anchor) {
    if (anchor_) disconnect(anchor_, nullptr, this, nullptr);
    // A tip pointing at a control that is gone points at nothing.
    if (anchor) connect(anchor, &QObject::destroyed, this, &QWidget::hide);
  }
  anchor_ = anchor;
  // A line break in the text (CR LF or LF) breaks the line in the bubble too.
  QString html = text.toHtmlEscaped();
  html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>")).replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  if (!title.isEmpty()) html = QStringLiteral("<b>%1</b><br>%2").arg(title.toHtmlEscaped(), html);
  label_->setText(html);
  label_->adjustSize();
  const QSize size(label_->width() + 2 * kPadding, label_->height() + kStemHeight + 2 * kPadding - 4);
  resize(size);

  // Below the line pointed at; above it where the screen ends first.
  const auto [lineTop, lineBottom] = pointedLine(anchor, at);
  QPoint topLeft(at.x() - kStemLeft, lineBottom);
  stemAbove_ = true;
  const QScreen* screen = QGuiApplication::screenAt(at) ? QGuiApplication::screenAt(at) : QGuiApplication::primaryScreen();
  if (screen) {
    const QRect s = screen->availableGeometry();
    if (lineBottom + size.height() > s.bottom() + 1 && lineTop - size.height() >= s.top()) {
      stemAbove_ = false;
      topLeft.setY(lineTop - size.height());
    }
    // Kept on the screen; the stem then stands where the point is, as far as the body reaches.
    topLeft.setX(qBound(s.left(), topLeft.x(), qMax(s.left(), s.right() - size.width() + 1)));
    topLeft.setY(qBound(s.top(), topLeft.y(), qMax(s.top(), s.bottom() - size.height() + 1)));
  }
  stemX_ = qBound(kRadius, at.x() - topLeft.x(), qMax(kRadius, size.width() - kRadius - kStemWidth));
  label_->move(kPadding, (stemAbove_ ? kStemHeight : 0) + kPadding - 2);

  QBitmap mask(size);
  mask.fill(Qt::color0);
  {
    QPainter p(&mask);
    p.setPen(Qt::color1);
    p.setBrush(Qt::color1);
    p.drawPath(outline(size, stemX_, stemAbove_));
  }
  setMask(mask);
  move(topLeft);
  // Belongs to the anchor's window, so that a modal editor does not block the clicks it passes on.
  if (!windowHandle()) create();
  QWindow* owner = anchor && anchor->window() ? anchor->window()->windowHandle() : nullptr;
  if (owner != windowHandle()) windowHandle()->setTransientParent(owner);
  show();  // a tool tip window stays above the others
  update();
  // A new tip gets its full time, also when one is still up.
  expiry_->start(displayTime_);
  qApp->installEventFilter(this);
  armed_ = false;
  QTimer::singleShot(0, this, [this] { armed_ = true; });
}

void BalloonTip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(palette().color(QPalette::ToolTipText), 1));
  p.setBrush(palette().color(QPalette::ToolTipBase));
  p.drawPath(outline(size(), stemX_, stemAbove_));
}

void BalloonTip::hideEvent(QHideEvent* event) {
  expiry_->stop();
  qApp->removeEventFilter(this);
  QWidget::hideEvent(event);
}

bool BalloonTip::eventFilter(QObject* watched, QEvent* event) {
  // A click on the bubble is meant for what it covers: passed on there (taken where the window
  // system hands it to the bubble's window, before that window would give it to the bubble).
  const bool onBubble = watched == this || (windowHandle() && watched == windowHandle());
  if (onBubble && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    passOn(*static_cast<QMouseEvent*>(event));
    return true;
  }
  // Only looks: the key or click goes on to where it was meant.
  if (armed_ && isTypingOrClicking(event)) hide();
  return QWidget::eventFilter(watched, event);
}

void BalloonTip::passOn(const QMouseEvent& click) {
  const QPointF global = click.globalPosition();
  hide();
  // The press may close what it lands on.
  QPointer<QWidget> target = QApplication::widgetAt(global.toPoint());
  if (!target || target->window() == this) return;
  // A click made here takes the focus as one made on the widget would.
  for (QWidget* w = target; w; w = w->parentWidget()) {
    if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
      w->setFocus(Qt::MouseFocusReason);
      break;
    }
    if (w->isWindow()) break;
  }
  if (!target) return;
  const QPointF local = target->mapFromGlobal(global);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, click.button(), click.buttons(), click.modifiers());
  QApplication::sendEvent(target, &press);
  if (!target) return;
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, click.button(), Qt::NoButton, click.modifiers());
  QApplication::sendEvent(target, &release);
}

}  // namespace sk::prompts
