#include "ui/WheelFocus.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

namespace sk::ui {

namespace {

// The box with a list that watched is, or the edit of; nullptr for anything else.
QComboBox* listBoxOf(QObject* watched) {
  if (auto* box = qobject_cast<QComboBox*>(watched)) return box;
  if (auto* edit = qobject_cast<QLineEdit*>(watched))
    if (auto* box = qobject_cast<QComboBox*>(edit->parentWidget()); box && box->lineEdit() == edit) return box;
  return nullptr;
}

bool operatorIsIn(const QComboBox* box) {
  const QWidget* focus = QApplication::focusWidget();
  return focus && (focus == box || box->isAncestorOf(focus));
}

void install() { WheelFocus::ensureInstalled(); }

}  // namespace

// Every program that links this file has it from the start, before any box is shown.
Q_COREAPP_STARTUP_FUNCTION(install)

void WheelFocus::ensureInstalled() {
  static QPointer<QCoreApplication> installedOn;
  static WheelFocus* filter = new WheelFocus;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || installedOn == app) return;
  installedOn = app;
  app->installEventFilter(filter);
}

bool WheelFocus::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Polish:
      // Qt gives a combo box the focus on a notch of the wheel (Qt::WheelFocus): before any box
      // sees the notch, so the policy is changed as the box is first shown.
      if (auto* box = qobject_cast<QComboBox*>(watched); box && box->focusPolicy() == Qt::WheelFocus)
        box->setFocusPolicy(Qt::StrongFocus);
      return false;
    case QEvent::Wheel: {
      QComboBox* box = listBoxOf(watched);
      if (!box || operatorIsIn(box)) return false;
      // Ignored and spent here, Qt hands it on to the box's parent, and on up.
      event->ignore();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace sk::ui
