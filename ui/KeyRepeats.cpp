#include "ui/KeyRepeats.h"

#include <QKeyEvent>

namespace sk::ui {

namespace {
// Window-system times are milliseconds that wrap at 32 bits: compared by their difference.
qint64 since(qint64 later, qint64 earlier) { return qint32(quint32(later) - quint32(earlier)); }
}  // namespace

bool KeyRepeats::wouldRepeat(const QKeyEvent* key) const {
  if (key->isAutoRepeat()) return true;
  const auto it = keys_.constFind(key->key());
  if (it == keys_.cend()) return false;
  const qint64 t = qint64(key->timestamp());
  return !it->down && it->releasedAt >= 0 && t != 0 && since(t, it->releasedAt) >= 0 && since(t, it->releasedAt) <= 1 &&
         since(t, it->heldSince) >= kRepeatDelayMs;
}

bool KeyRepeats::isRepeat(const QKeyEvent* key) {
  const qint64 t = qint64(key->timestamp());
  State& s = keys_[key->key()];
  if (key->type() == QEvent::KeyRelease) {
    if (key->isAutoRepeat()) return true;
    s.down = false;
    s.releasedAt = t;
    return false;
  }
  if (key->type() != QEvent::KeyPress) return false;
  if (key->isAutoRepeat()) {
    if (!s.down && s.releasedAt < 0) s.heldSince = t;  // its first press was not seen
    s.down = true;
    return true;
  }
  // A press at the moment of the release before it, of a key held long enough to repeat.
  const bool repeat = wouldRepeat(key);
  if (!repeat) s.heldSince = t;
  s.down = true;
  s.releasedAt = -1;
  return repeat;
}

}  // namespace sk::ui
