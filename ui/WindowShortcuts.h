#pragma once
// The function keys of a list window: registered in the ShortcutRegistry (one key each,
// named after the key, "F3" … "F12", once per press) while the window is active, and all
// removed when it stops being active. The keys are observed, not taken: the focused control
// still gets them. And Esc, when no control of the window took it, closes the window.
#include "ui/ShortcutRegistry.h"

#include <QList>

class QWidget;

namespace sk::ui {

// keys: virtual-key codes (vk::F3 …). routine(name, 1) on the press, (name, 0) on the release.
void BindWindowShortcuts(QWidget* window, const QList<int>& keys, ShortcutRoutine routine);
// The entry name of a key as the list windows name them ("F3").
QString ShortcutName(int virtualKey);

// Esc pressed in the window and not used by the focused control closes the window (its MDI
// frame when it is an MDI child).
void CloseOnEscape(QWidget* window);
// Closes the window as Esc does.
void CloseWindow(QWidget* window);

}  // namespace sk::ui
