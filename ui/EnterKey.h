#pragma once
// Enter in a window that is no dialog, taken as Windows dialogs take it: a focused push button
// presses itself; otherwise the window's default button, when it has one, is pressed. Keys that
// a control uses itself (a multi-line text, an open drop-down) never get here.
class QPushButton;
class QWidget;

namespace sk::ui {

// Makes button the window's default button (nullptr: none, only focused buttons take Enter).
// Safe to call again; the last button given is the default.
void SetDefaultButton(QWidget* window, QPushButton* button);

}  // namespace sk::ui
