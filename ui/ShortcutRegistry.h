#pragma once
// Named key combinations of the list windows, polled while the main window is in front. Keys
// are only observed: the focused control still receives them. A routine is called with its
// entry's name and 1 when the keys go down (and again every repeat interval while they stay
// down, for a non-negative interval), and with 0 once when they are released.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>

class QKeyEvent;
class QWidget;

namespace sk::ui {

using ShortcutRoutine = std::function<void(const QString& name, int state)>;

struct ShortcutEntry {
  QList<int> requiredKeys;  // virtual keys that must all be down
  QList<int> keysUp;        // keys that must be up; exactly {0} asks for the default list
  int repeatInterval = -1;  // milliseconds; negative = once per press
  ShortcutRoutine routine;
  QString name;
  // The window whose routine this is; once it is destroyed the entry is dropped unpolled.
  QPointer<QObject> owner;
  bool hasOwner = false;  // set by AddShortcut when owner was given
  qint64 lastCall = 0;  // tick of the last press or repeat call, 0 = none since the release
  int down = 0;         // 1 after a press call, 0 after the release call
};

class ShortcutRegistry : public QObject {
  Q_OBJECT
 public:
  static ShortcutRegistry& instance();

  void AddShortcut(const ShortcutEntry& entry);
  int FindShortcut(const QString& name) const;      // 1-based, 0 when missing
  int RemoveShortcut(const QString& name, int one);  // one = 0 removes all
  int StartShortcutTimer(int milliseconds);
  int StopShortcutTimer();
  void PollShortcuts();
  int ShortcutKeysDown(int position) const;

  int ShortcutTimerId() const { return timerId_; }
  const QList<ShortcutEntry>& entries() const { return table_; }

  // The keys this program has seen go down and not yet up (our GetAsyncKeyState).
  bool isKeyDown(int virtualKey) const { return down_.contains(virtualKey); }
  // From the application filter.
  void observeKey(QKeyEvent* event);
  void releaseAllKeys() { down_.clear(); }

  // Milliseconds since an arbitrary start, never 0; tests replace it to step through repeats.
  void setClock(std::function<qint64()> clock);

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  ShortcutRegistry();
  qint64 now() const;
  bool keysDown(const ShortcutEntry& e, const QSet<int>& down) const;
  void poll(const QSet<int>& down);
  void postPoll();
  // The owner of an entry whose window has busy work open, or nullptr.
  const QWidget* busyOwner() const;

  QList<ShortcutEntry> table_;
  QSet<int> down_;
  int timerId_ = 0;
  std::function<qint64()> clock_;
};

// Keys that must be up unless required: Ctrl, Shift, Alt and the two Windows keys.
QList<int> defaultKeysUp(const QList<int>& requiredKeys);

void AddShortcut(const ShortcutEntry& entry);
int FindShortcut(const QString& name);
int RemoveShortcut(const QString& name, int one);
int StartShortcutTimer(int milliseconds);
int StopShortcutTimer();

}  // namespace sk::ui
