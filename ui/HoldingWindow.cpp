/*
 * Builds a framed panel with a caption and a bar that moves with no range, then centres and shows
 * it during construction.
 */
#include "ui/HoldingWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace sk::ui {

HoldingWindow::HoldingWindow(QWidget* over, const QString& text)
    : QFrame(over, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("HoldingWindow"));
  // Not deleted on close: only deleting it takes it away.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowModality(Qt::ApplicationModal);
  setAutoFillBackground(true);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 12, 16, 12);
  auto* label = new QLabel(text, this);
  label->setAlignment(Qt::AlignCenter);
  layout->addWidget(label);
  auto* bar = new QProgressBar(this);
  bar->setRange(0, 0);  // no measure of how far: it moves while the work runs
  bar->setTextVisible(false);
  layout->addWidget(bar);
  setFixedSize(320, 76);
  QWidget* centreOf = over ? over->window() : nullptr;
  // Centred on the owner's window when that is visible, else on the primary screen's free area,
  // else on a rectangle of its own size at the origin.
  const QRect area = centreOf && centreOf->isVisible() ? centreOf->frameGeometry()
                     : QGuiApplication::primaryScreen()     ? QGuiApplication::primaryScreen()->availableGeometry()
                                                            : QRect(0, 0, 320, 76);
  // Moving by the difference of the centres puts its centre on the area's centre.
  move(area.center() - rect().center());
  show();
  raise();
}

void HoldingWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace sk::ui
