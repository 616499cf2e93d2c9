#include "ui/ShortcutRegistry.h"

#include "ui/Busy.h"
#include "ui/KeyFilter.h"
#include "ui/VirtualKeys.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QKeyEvent>
#include <QTimerEvent>
#include <QWidget>
#include <algorithm>

namespace sk::ui {

namespace {
const int kTimerMinimum = 10;  // the shortest interval the polling timer runs at
}

ShortcutRegistry& ShortcutRegistry::instance() {
  static ShortcutRegistry* r = new ShortcutRegistry;
  KeyFilter::ensureInstalled();
  return *r;
}

ShortcutRegistry::ShortcutRegistry() {
  static QElapsedTimer since;
  since.start();
  clock_ = [] { return since.elapsed() + 1; };
}

void ShortcutRegistry::setClock(std::function<qint64()> clock) {
  if (clock) clock_ = std::move(clock);
}

qint64 ShortcutRegistry::now() const { return clock_(); }

QList<int> defaultKeysUp(const QList<int>& requiredKeys) {
  QList<int> up{vk::Control, vk::Shift, vk::Menu, vk::LWin, vk::RWin};
  for (int k : requiredKeys) {
    const qsizetype i = up.indexOf(k);
    if (i >= 0) up.removeAt(i);
  }
  return up;
}

void ShortcutRegistry::AddShortcut(const ShortcutEntry& entry) {
  ShortcutEntry copy = entry;
  if (copy.keysUp.size() == 1 && copy.keysUp.front() == 0) copy.keysUp = defaultKeysUp(copy.requiredKeys);
  copy.lastCall = 0;
  copy.down = 0;
  copy.hasOwner = !copy.owner.isNull();
  const int p = FindShortcut(copy.name);
  if (p > 0) table_[p - 1] = std::move(copy);
  else table_.append(std::move(copy));
}

int ShortcutRegistry::FindShortcut(const QString& name) const {
  for (int i = 0; i < table_.size(); ++i)
    if (table_[i].name == name) return i + 1;
  return 0;
}

int ShortcutRegistry::RemoveShortcut(const QString& name, int one) {
  if (one == 0) {
    table_.clear();
    return 1;
  }
  const int p = FindShortcut(name);
  if (p == 0) return 0;
  table_.removeAt(p - 1);
  return 1;
}

int ShortcutRegistry::StartShortcutTimer(int milliseconds) {
  StopShortcutTimer();
  timerId_ = startTimer(qMax(milliseconds, kTimerMinimum));
  return timerId_;
}

int ShortcutRegistry::StopShortcutTimer() {
  const int had = timerId_ != 0 ? 1 : 0;
  if (timerId_ != 0) killTimer(timerId_);
  timerId_ = 0;
  return had;
}

void ShortcutRegistry::timerEvent(QTimerEvent* event) {
  // A busy window's keys wait for its work; what they set going was polled as they came.
  if (event->timerId() == timerId_ && !busyOwner()) PollShortcuts();
}

const QWidget* ShortcutRegistry::busyOwner() const {
  for (const ShortcutEntry& e : table_)
    if (const auto* w = qobject_cast<const QWidget*>(e.owner.data()); w && Busy::busy(w)) return w;
  return nullptr;
}

bool ShortcutRegistry::keysDown(const ShortcutEntry& e, const QSet<int>& down) const {
  for (int k : e.requiredKeys)
    if (!down.contains(k)) return false;
  for (int k : e.keysUp)
    if (down.contains(k)) return false;
  return true;
}

int ShortcutRegistry::ShortcutKeysDown(int position) const {
  if (position < 1 || position > table_.size()) return 0;
  return keysDown(table_[position - 1], down_) ? 1 : 0;
}

void ShortcutRegistry::PollShortcuts() { poll(down_); }

void ShortcutRegistry::poll(const QSet<int>& down) {
  // A window deleted without being deactivated must not have its routines called.
  table_.removeIf([](const ShortcutEntry& e) { return e.hasOwner && e.owner.isNull(); });
  for (int p = 1; p <= table_.size(); ++p) {
    ShortcutEntry& e = table_[p - 1];
    if (keysDown(e, down)) {
      const qint64 t = now();
      const bool fires = e.lastCall <= 0 || (e.repeatInterval >= 0 && t - e.lastCall >= e.repeatInterval);
      if (!fires) continue;
      e.lastCall = t;
      e.down = 1;
      // The routine may change the table; call copies.
      const ShortcutRoutine routine = e.routine;
      const QString name = e.name;
      if (routine) routine(name, 1);
      return;
    }
    if (e.down == 1) {
      e.lastCall = 0;
      e.down = 0;
      const ShortcutRoutine routine = e.routine;
      const QString name = e.name;
      if (routine) routine(name, 0);
    }
  }
}

void ShortcutRegistry::postPoll() {
  if (timerId_ == 0) return;
  // Polled with the keys as this event left them: a key pressed and released before the poll
  // runs (typed ahead while the program was busy, both arriving at once) is still a press.
  // A command never starts inside another's busy work: the poll of a busy window's keys runs
  // after its work, in order.
  QMetaObject::invokeMethod(this, [this, down = down_] {
    if (timerId_ == 0) return;
    if (const QWidget* busy = busyOwner())
      Busy::afterWork(busy, [this, down, owner = QPointer<const QObject>(busy)] {
        // The keys were that window's: another window brought in front meanwhile has its own.
        const bool still = std::any_of(table_.cbegin(), table_.cend(), [&](const ShortcutEntry& e) {
          return owner && e.owner == owner;
        });
        if (timerId_ != 0 && still) poll(down);
      });
    else
      poll(down);
  }, Qt::QueuedConnection);
}

void ShortcutRegistry::observeKey(QKeyEvent* event) {
  const bool press = event->type() == QEvent::KeyPress;
  const int key = vk::fromQtKey(event->key());
  // The modifier state travels with every key event, also when the modifier went down elsewhere.
  const Qt::KeyboardModifiers m = event->modifiers();
  auto setModifier = [this](int k, bool on) { if (on) down_.insert(k); else down_.remove(k); };
  if (key != vk::Shift) setModifier(vk::Shift, m & Qt::ShiftModifier);
  if (key != vk::Control) setModifier(vk::Control, m & Qt::ControlModifier);
  if (key != vk::Menu) setModifier(vk::Menu, m & Qt::AltModifier);
  if (!(m & Qt::MetaModifier)) {
    if (key != vk::LWin) down_.remove(vk::LWin);
    if (key != vk::RWin) down_.remove(vk::RWin);
  }
  if (key != 0) {
    if (press) down_.insert(key);
    else if (!event->isAutoRepeat()) down_.remove(key);
  }
  // A key seen between two timer ticks is polled at once, after the control has had it.
  postPoll();
}

void AddShortcut(const ShortcutEntry& entry) { ShortcutRegistry::instance().AddShortcut(entry); }
int FindShortcut(const QString& name) { return ShortcutRegistry::instance().FindShortcut(name); }
int RemoveShortcut(const QString& name, int one) { return ShortcutRegistry::instance().RemoveShortcut(name, one); }
int StartShortcutTimer(int milliseconds) { return ShortcutRegistry::instance().StartShortcutTimer(milliseconds); }
int StopShortcutTimer() { return ShortcutRegistry::instance().StopShortcutTimer(); }

}  // namespace sk::ui
