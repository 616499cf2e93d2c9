#include "ui/WindowHotkeys.h"

#include "ui/ActivationDispatcher.h"

namespace sk::ui {

void WindowHotkeys::bind(QWidget* window, QList<Key> keys) {
  unbind();
  window_ = window;
  ActivationDispatcher::instance().watch(
      window,
      [this, window, keys = std::move(keys)] {
        for (const Key& k : keys) {
          const int id = AddGlobalHotkey(window, 0, k.key, k.routine);
          if (!id_) id_ = id;
        }
      },
      [this, window] {
        // Removing one key empties the table: the window's other keys go with it.
        RemoveGlobalHotkey(window, id_);
        id_ = 0;
      });
}

void WindowHotkeys::unbind() {
  if (!window_) return;
  ActivationDispatcher::instance().unwatch(window_);
  if (id_) RemoveGlobalHotkey(window_, id_);
  id_ = 0;
  window_ = nullptr;
}

}  // namespace sk::ui
