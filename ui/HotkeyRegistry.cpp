#include "ui/HotkeyRegistry.h"

#include "ui/Busy.h"
#include "ui/KeyFilter.h"
#include "ui/VirtualKeys.h"

#include <QKeyEvent>
#include <QWidget>

namespace sk::ui {

HotkeyRegistry& HotkeyRegistry::instance() {
  static HotkeyRegistry* r = new HotkeyRegistry;
  KeyFilter::ensureInstalled();
  return *r;
}

int HotkeyRegistry::findKey(unsigned modifiers, int key) const {
  for (const HotkeyEntry& e : table_)
    if (e.key == key && e.modifiers == modifiers) return e.id;
  return 0;
}

int HotkeyRegistry::AddGlobalHotkey(QWidget* window, unsigned modifiers, int key, HotkeyRoutine routine) {
  // A combination can be held once; a second registration is refused as the system would.
  if (!window || key == 0 || findKey(modifiers, key) != 0) return 0;
  HotkeyEntry e;
  e.window = window;
  e.modifiers = modifiers;
  e.key = key;
  e.id = int(table_.size()) + 1;
  e.routine = std::move(routine);
  e.owner = window;
  e.serial = ++nextSerial_;
  table_.append(std::move(e));
  if (table_.size() == 1) window_ = window;
  // A window that goes away takes its keys with it, so no routine of a dead window runs.
  connect(window, &QObject::destroyed, this, &HotkeyRegistry::windowDestroyed, Qt::UniqueConnection);
  return int(table_.size());
}

void HotkeyRegistry::reset() { table_.clear(); }

void HotkeyRegistry::windowDestroyed(QObject* window) {
  for (const HotkeyEntry& h : table_)
    if (h.owner == window) {
      reset();
      return;
    }
}

int HotkeyRegistry::RemoveGlobalHotkey(QWidget* window, int id) {
  int r = 0;
  if (id >= 1 && id <= table_.size() && table_[id - 1].window == window) r = 1;
  reset();
  return r;
}

void HotkeyRegistry::ClearGlobalHotkeys() { reset(); }

bool HotkeyRegistry::handleKey(QKeyEvent* event) {
  const int key = vk::fromQtKey(event->key());
  if (key == 0) return false;
  if (event->type() == QEvent::KeyRelease) {
    if (event->isAutoRepeat()) return swallowed_.contains(key);
    return swallowed_.remove(key);
  }
  const int id = findKey(vk::modifierBits(event->modifiers()), key);
  if (id == 0) return false;
  if (event->type() == QEvent::ShortcutOverride) {
    // Claim the key so no menu or button shortcut takes it before the press arrives.
    event->accept();
    return true;
  }
  swallowed_.insert(key);
  emit keyTaken();
  const quint64 serial = table_[id - 1].serial;
  // Run after the busy work of its window, should that have begun meanwhile.
  QMetaObject::invokeMethod(this, [this, id, serial] {
    const QWidget* window = id <= table_.size() && table_[id - 1].serial == serial ? table_[id - 1].window.data() : nullptr;
    Busy::afterWork(window, [this, id, serial] { dispatch(id, serial); });
  }, Qt::QueuedConnection);
  return true;
}

void HotkeyRegistry::dispatch(int id) {
  if (id < 1 || id > table_.size()) return;
  HotkeyRoutine routine = table_[id - 1].routine;
  if (routine) routine();
}

void HotkeyRegistry::dispatch(int id, quint64 serial) {
  // The table was reset after the key went down: the press belonged to a window that has
  // given up its keys, and must not run the routine now registered under the same id.
  if (id < 1 || id > table_.size() || table_[id - 1].serial != serial) return;
  dispatch(id);
}

int AddGlobalHotkey(QWidget* window, unsigned modifiers, int key, HotkeyRoutine routine) {
  return HotkeyRegistry::instance().AddGlobalHotkey(window, modifiers, key, std::move(routine));
}
int RemoveGlobalHotkey(QWidget* window, int id) { return HotkeyRegistry::instance().RemoveGlobalHotkey(window, id); }
void ClearGlobalHotkeys() { HotkeyRegistry::instance().ClearGlobalHotkeys(); }

}  // namespace sk::ui
