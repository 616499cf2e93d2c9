/*
 * Gives a window a filter that answers the Enter nothing else in the window used: a focused,
 * enabled, visible push button inside the window is clicked, else the registered default button
 * when it can be pressed, else the key goes on. SetDefaultButton finds the window's single filter
 * by its object name among the window's direct children, makes it on first use, and moves the
 * default mark to the new button.
 */
#include "ui/EnterKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace sk::ui {

namespace {

const char* const kFilterName = "skEnterKey";

// The keypad modifier is dropped, so the keypad's Enter counts; with any other modifier held, such
// as Shift, the key is not taken.
bool isEnter(const QKeyEvent* key) {
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

bool pressable(const QPushButton* b) { return b && b->isEnabled() && b->isVisible(); }

class EnterKeyFilter : public QObject {
 public:
  explicit EnterKeyFilter(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QLatin1String(kFilterName));
    window->installEventFilter(this);
  }
  QPointer<QPushButton> defaultButton;

 protected:
  // Sees the Enter that no control of the window took: it climbs from the focus widget up to
  // the window.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!isEnter(key)) return false;
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    QPushButton* target = focused && window_->isAncestorOf(focused) && pressable(focused) ? focused
                          : pressable(defaultButton)                                      ? defaultButton.data()
                                                                                          : nullptr;
    if (!target) return false;
    key->accept();
    target->click();
    return true;
  }

 private:
  QWidget* window_;
};

}  // namespace

void SetDefaultButton(QWidget* window, QPushButton* button) {
  if (!window) return;
  auto* filter = window->findChild<EnterKeyFilter*>(QLatin1String(kFilterName), Qt::FindDirectChildrenOnly);
  if (!filter) filter = new EnterKeyFilter(window);
  // The old button loses its default look before the new one gets it.
  if (filter->defaultButton && filter->defaultButton != button) filter->defaultButton->setDefault(false);
  filter->defaultButton = button;
  if (button) button->setDefault(true);
}

}  // namespace sk::ui
