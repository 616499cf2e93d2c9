#include "lists/Picker.h"

#include "frame/Rights.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>

namespace sk::lists {

void setBoxTag(QWidget* box, const QString& tag) {
  if (box) box->setProperty(kTagProperty, tag);
}

QString boxTag(const QWidget* box) { return box ? box->property(kTagProperty).toString() : QString(); }

bool PickerContract::deliver(qint64 id, const QString& text) const {
  if (!picks()) return false;
  setBoxTag(request_.box, QString::number(id));
  request_.box->setText(text);
  if (request_.dropDown) request_.dropDown->hide();
  return true;
}

bool PickerContract::allowWrite(QWidget* parent) const { return !isPicker() || RequireAdministrator(parent); }

void ShowPickerWindow(QWidget* window, QWidget* requester) {
  if (!window) return;
  const QWidget* over = requester ? requester->window() : nullptr;
  QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  const QPoint centre = over && over->isVisible() ? over->frameGeometry().center() : area.center();
  // The frame the window manager adds is not known before the window is shown: the client
  // area is centred and kept inside the screen with a small allowance for it.
  QRect r(QPoint(), window->size());
  r.moveCenter(centre);
  if (area.isValid()) {
    r.moveRight(qMin(r.right(), area.right() - 8));
    r.moveBottom(qMin(r.bottom(), area.bottom() - 8));
    r.moveLeft(qMax(r.left(), area.left()));
    r.moveTop(qMax(r.top(), area.top() + 24));
  }
  window->move(r.topLeft());
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace sk::lists
