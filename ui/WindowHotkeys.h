#pragma once
// The function keys a window takes while it is in front (the editors' F2, the ticket's and the
// stock document's keys): registered in the HotkeyRegistry each time the window becomes
// active, and the table emptied when it stops being active or goes away.
#include "ui/HotkeyRegistry.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace sk::ui {

class WindowHotkeys {
 public:
  struct Key {
    int key;  // virtual-key code (vk::F2 …), no modifiers
    HotkeyRoutine routine;
  };

  WindowHotkeys() = default;
  ~WindowHotkeys() { unbind(); }
  WindowHotkeys(const WindowHotkeys&) = delete;
  WindowHotkeys& operator=(const WindowHotkeys&) = delete;

  // Watches window's activation from now on (at once when it is active already).
  void bind(QWidget* window, QList<Key> keys);
  // Stops watching; keys still registered for the window are removed.
  void unbind();
  // The id of the first key registered while the window is active, else 0.
  int id() const { return id_; }

 private:
  QPointer<QWidget> window_;
  int id_ = 0;
};

}  // namespace sk::ui
