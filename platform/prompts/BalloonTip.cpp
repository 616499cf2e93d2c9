#include "platform/prompts/BalloonTip.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

namespace sk::prompts {

namespace {
constexpr int kStemHeight = 10;
constexpr int kStemLeft = 14;   // where the stem's tip stands over the body's left edge
constexpr int kStemWidth = 14;
constexpr int kRadius = 6;
constexpr int kPadding = 8;

QPainterPath outline(const QSize& size) {
  QPainterPath body;
  body.addRoundedRect(QRectF(0.5, kStemHeight + 0.5, size.width() - 1, size.height() - kStemHeight - 1), kRadius,
                      kRadius);
  QPainterPath stem;
  stem.moveTo(kStemLeft + 0.5, 0.5);
  stem.lineTo(kStemLeft + 0.5, kStemHeight + 1.5);
  stem.lineTo(kStemLeft + kStemWidth + 0.5, kStemHeight + 1.5);
  stem.closeSubpath();
  return body.united(stem);
}
}  // namespace

BalloonTip& BalloonTip::instance() {
  static QPointer<BalloonTip> tip;
  if (!tip) tip = new BalloonTip;
  return *tip;
}

BalloonTip::BalloonTip() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("气球提示框1"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setPalette(QToolTip::palette());
  setFont(QToolTip::font());
  label_ = new QLabel(this);
  label_->setTextFormat(Qt::RichText);
  label_->setPalette(QToolTip::palette());
  label_->move(kPadding, kStemHeight + kPadding - 2);
  expiry_ = new QTimer(this);
  expiry_->setSingleShot(true);
  expiry_->setTimerType(Qt::PreciseTimer);
  connect(expiry_, &QTimer::timeout, this, &QWidget::hide);
}

QPoint BalloonTip::stemOffset() { return {kStemLeft, 0}; }

QString BalloonTip::text() const { return label_->text(); }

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
  QBitmap mask(size);
  mask.fill(Qt::color0);
  {
    QPainter p(&mask);
    p.setPen(Qt::color1);
    p.setBrush(Qt::color1);
    p.drawPath(outline(size));
  }
  setMask(mask);

  QPoint topLeft = at - stemOffset();
  // Kept on the screen; the stem may then stand a little beside the point.
  if (const QScreen* screen = QGuiApplication::screenAt(at) ? QGuiApplication::screenAt(at)
                                                           : QGuiApplication::primaryScreen()) {
    const QRect s = screen->availableGeometry();
    topLeft.setX(qBound(s.left(), topLeft.x(), qMax(s.left(), s.right() - size.width() + 1)));
    topLeft.setY(qBound(s.top(), topLeft.y(), qMax(s.top(), s.bottom() - size.height() + 1)));
  }
  move(topLeft);
  show();  // a tool tip window stays above the others
  update();
  // A new tip gets its full time, also when one is still up.
  expiry_->start(displayTime_);
}

void BalloonTip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(palette().color(QPalette::ToolTipText), 1));
  p.setBrush(palette().color(QPalette::ToolTipBase));
  p.drawPath(outline(size()));
}

void BalloonTip::mousePressEvent(QMouseEvent*) {
  expiry_->stop();
  hide();
}

}  // namespace sk::prompts
