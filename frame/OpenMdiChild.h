#pragma once
// Management windows live once, as MDI children of the main window: opening one that is
// already open only activates it. app().MdiChildWasOpen tells the caller which happened.
#include <QWidget>
#include <functional>

namespace sk {

// isIt recognises the window among the open children; create makes a new one (no parent).
// Returns the window, or nullptr when there is no main window.
QWidget* OpenMdiChild(const std::function<bool(QWidget*)>& isIt, const std::function<QWidget*()>& create);

template <class W>
W* OpenMdiChild() {
  return static_cast<W*>(OpenMdiChild([](QWidget* w) { return dynamic_cast<W*>(w) != nullptr; },
                                      [] { return static_cast<QWidget*>(new W(nullptr)); }));
}

// The open child of type W, or nullptr.
QWidget* FindMdiChild(const std::function<bool(QWidget*)>& isIt);
template <class W>
W* FindMdiChild() {
  return static_cast<W*>(FindMdiChild([](QWidget* w) { return dynamic_cast<W*>(w) != nullptr; }));
}

}  // namespace sk
