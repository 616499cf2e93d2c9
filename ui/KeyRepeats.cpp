#include "ui/KeyRepeats.h"

#include <QKeyEvent>

namespace sk::ui {

namespace {
// Window-system times are milliseconds that wrap at 32 bits: compared by their difference.
qint64 since(qint64 later, qint64 earlier) { return qint32(quint32(later) - quint32(earlier)); }
}  // namespace

bool KeyRepeats::wouldRepeat(const QKeyEvent* key) const {
  const qint64 t = qint64(key->timestamp());
  const bool marked = key->isAutoRepeat();
  const auto it = keys_.constFind(key->key());
  // Without a time or a press seen, the mark is all there is to go by.
  if (t == 0 || it == keys_.cend()) return marked;
  const State& s = *it;
  // Still down (a marked repeat comes without a release), or let go at this very moment.
  const bool releasedNow = !s.down && s.releasedAt >= 0 && since(t, s.releasedAt) >= 0 && since(t, s.releasedAt) <= 1;
  return ((marked && s.down) || releasedNow) && since(t, s.heldSince) >= kRepeatDelayMs;
}

bool KeyRepeats::isRepeat(const QKeyEvent* key) {
  if (key->type() != QEvent::KeyPress && key->type() != QEvent::KeyRelease) return false;
  const qint64 t = qint64(key->timestamp());
  if (key->isAutoRepeat() && !keys_.contains(key->key())) {
    // Held since before its press came here: as long already as the mark says.
    keys_.insert(key->key(), State{t - kRepeatDelayMs, -1, true});
    return true;
  }
  State& s = keys_[key->key()];
  if (key->type() == QEvent::KeyRelease) {
    if (key->isAutoRepeat() && (t == 0 || (s.down && since(t, s.heldSince) >= kRepeatDelayMs))) return true;
    s.down = false;
    s.releasedAt = t;
    return false;
  }
  const bool repeat = wouldRepeat(key);
  if (!repeat) s.heldSince = t;
  s.down = true;
  s.releasedAt = -1;
  return repeat;
}

}  // namespace sk::ui
