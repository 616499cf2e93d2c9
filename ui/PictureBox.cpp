/*
 * Keeps the picture bytes exactly as given, with a decoded image beside them; painting draws that
 * image fitted and centred, while URL drops and left double-clicks become signals for the owner to
 * act on.
 */
#include "ui/PictureBox.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace sk::ui {

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
}

void PictureBox::setPicture(const QByteArray& bytes) {
  bytes_ = bytes;
  // Cleared before decoding, so unreadable or empty bytes leave no picture (showsPicture false)
  // rather than the previous one.
  image_ = QImage();
  if (!bytes.isEmpty()) image_.loadFromData(bytes);
  update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (image_.isNull()) return;
  const QRect area = contentsRect();
  QSize size = image_.size();
  // Only a picture larger than the contents shrinks: 800×400 in a 200×200 area becomes 200×100,
  // while a smaller picture keeps its size.
  if (size.width() > area.width() || size.height() > area.height()) size.scale(area.size(), Qt::KeepAspectRatio);
  QRect target(QPoint(0, 0), size);
  target.moveCenter(area.center());
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(target, image_);
}

void PictureBox::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void PictureBox::dragMoveEvent(QDragMoveEvent* event) {
  // Accepting each move too keeps the drop allowed while the pointer crosses the box.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void PictureBox::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty()) return;
  event->acceptProposedAction();
  emit filesDropped(urls);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit doubleClicked();
  QFrame::mouseDoubleClickEvent(event);
}

}  // namespace sk::ui
