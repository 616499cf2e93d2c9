/*
 * Paints the MDI area white and draws a background picture centred in its viewport. The picture
 * comes from bj.bmp in the program directory when that file loads, otherwise from the picture
 * built into the program's resources.
 */
#include "frame/MdiClientArea.h"

#include "platform/files/ProgramDir.h"

#include <QFileInfo>
#include <QPainter>

static void initFrameResources() { Q_INIT_RESOURCE(frame); }

namespace sk {

MdiClientArea::MdiClientArea(QWidget* parent) : QMdiArea(parent) {
  setObjectName(QStringLiteral("MDI客户区"));
  setBackground(Qt::white);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  loadBackground();
}

void MdiClientArea::loadBackground() {
  initFrameResources();
  const QString own = files::programPath(QStringLiteral("bj.bmp"));
  picture_ = QPixmap();
  if (QFileInfo::exists(own)) picture_.load(own);
  // A file that exists but does not load leaves the pixmap null, so the built-in picture is used
  // instead.
  if (picture_.isNull()) picture_.load(QStringLiteral(":/frame/bj.bmp"));
  viewport()->update();
}

void MdiClientArea::paintEvent(QPaintEvent* event) {
  QMdiArea::paintEvent(event);  // the white background
  if (picture_.isNull()) return;
  QPainter p(viewport());
  const QRect r = viewport()->rect();
  // A picture larger than the viewport gets negative offsets and is cropped evenly on both sides.
  p.drawPixmap((r.width() - picture_.width()) / 2, (r.height() - picture_.height()) / 2, picture_);
}

}  // namespace sk
