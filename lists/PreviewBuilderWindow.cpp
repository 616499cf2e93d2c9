/*
 * A small frameless tool window showing a wait message, centred on the primary screen's available
 * area.
 */
#include "lists/PreviewBuilderWindow.h"

#include <QGuiApplication>
#include <QScreen>

namespace sk::lists {

PreviewBuilderWindow::PreviewBuilderWindow(QWidget* parent)
    : QLabel(QStringLiteral("正在生成预览，请稍等... ..."), parent, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("PreviewBuilderWindow"));
  setFixedSize(260, 24);
  setAlignment(Qt::AlignCenter);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setAutoFillBackground(true);
}

void PreviewBuilderWindow::showNotice() {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  show();
  raise();
  // repaint() paints now, whereas update() would only queue a paint that the busy loop would not
  // reach.
  repaint();
}

}  // namespace sk::lists
