#pragma once
// Function and navigation keys that a window takes while it is in front (the editors, the
// ticket and stock windows). A registered key is taken before the focused control sees it,
// also inside edit boxes, and its routine runs from the event loop. Only this program's keys
// are seen; nothing is grabbed from the desktop.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>

class QKeyEvent;
class QWidget;

namespace sk::ui {

using HotkeyRoutine = std::function<void()>;

struct HotkeyEntry {
  QPointer<QWidget> window;
  unsigned modifiers = 0;  // vk::ModAlt, ModControl, ModShift, ModWin
  int key = 0;             // virtual-key code
  int id = 0;
  HotkeyRoutine routine;
  const QObject* owner = nullptr;  // the window, compared after it is gone
  quint64 serial = 0;              // tells a re-registered id from the one that was pressed
};

class HotkeyRegistry : public QObject {
  Q_OBJECT
 public:
  static HotkeyRegistry& instance();

  // The new id (ids count 1, 2, … since the last reset), 0 when the key is already taken.
  int AddGlobalHotkey(QWidget* window, unsigned modifiers, int key, HotkeyRoutine routine);
  // Non-zero when the id was registered for window; empties the table either way.
  int RemoveGlobalHotkey(QWidget* window, int id);
  void ClearGlobalHotkeys();

  int HotkeyCount() const { return int(table_.size()); }
  const QList<HotkeyEntry>& entries() const { return table_; }
  QWidget* HotkeyWindow() const { return window_; }

  // From the application filter: true when the key belongs to a hotkey (and is consumed).
  bool handleKey(QKeyEvent* event);
  // Runs the routine of the entry with this id, as a posted hotkey message does.
  void dispatch(int id);

 signals:
  // A key was taken for a routine, which runs next (an open drop-down closes first).
  void keyTaken();

 private slots:
  void windowDestroyed(QObject* window);

 private:
  HotkeyRegistry() = default;
  int findKey(unsigned modifiers, int key) const;
  void reset();

  QList<HotkeyEntry> table_;
  QPointer<QWidget> window_;
  QSet<int> swallowed_;
  quint64 nextSerial_ = 0;
  void dispatch(int id, quint64 serial);  // keys whose press was taken, so their release is taken too
};

int AddGlobalHotkey(QWidget* window, unsigned modifiers, int key, HotkeyRoutine routine);
int RemoveGlobalHotkey(QWidget* window, int id);
void ClearGlobalHotkeys();

}  // namespace sk::ui
