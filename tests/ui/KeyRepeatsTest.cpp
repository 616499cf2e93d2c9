// A held key's repeats told from new presses, however the window system marks them: a repeat
// follows only a key held past the keyboard's repeat delay.
#include "ui/KeyRepeats.h"

#include <QKeyEvent>
#include <gtest/gtest.h>
#include <vector>

using sk::ui::KeyRepeats;

namespace {

// One event of a case: press or release, its timestamp, the repeat mark handed to QKeyEvent, and
// the verdict KeyRepeats must give for it.
struct Key {
  bool press;
  quint64 time;
  bool marked;  // the window system's repeat mark
  bool repeat;  // what it is
};

TEST(KeyRepeats, ARepeatFollowsOnlyAKeyHeldPastTheDelay) {
  constexpr quint64 t = 0x60000000;
  // 0xFFFFFF00 + 500 passes 2^32 by 244, so a 32-bit clock reads 244 for the later events, which
  // is less than the press time.
  constexpr quint64 wraps = 0xFFFFFF00;  // the 32-bit window-system clock wraps during the hold
  const struct {
    const char* what;
    std::vector<Key> keys;
  } cases[] = {
      {"a scanner's doubled digit at one moment, as Qt's X11 input marks it",
       {{true, t, false, false}, {false, t, true, false}, {true, t, true, false}, {false, t, false, false}}},
      {"a digit three times at one moment, all marked between",
       {{true, t, false, false}, {false, t, true, false}, {true, t, true, false}, {false, t, true, false},
        {true, t, true, false}, {false, t, false, false}}},
      {"a key held, its repeats marked",
       {{true, t, false, false}, {false, t + 500, true, true}, {true, t + 500, true, true},
        {false, t + 533, true, true}, {true, t + 533, true, true}, {false, t + 550, false, false}}},
      {"a key held, its repeats unmarked releases and presses at one moment",
       {{true, t, false, false}, {false, t + 500, false, false}, {true, t + 500, false, true},
        {false, t + 533, false, false}, {true, t + 533, false, true}, {false, t + 550, false, false}}},
      {"a key held, its repeats marked presses alone",
       {{true, t, false, false}, {true, t + 500, true, true}, {true, t + 533, true, true}, {false, t + 550, false, false}}},
      {"a key held while the clock wraps",
       {{true, wraps, false, false}, {false, wraps + 500, true, true}, {true, wraps + 500, true, true}}},
      {"a key typed twice quickly, unmarked",
       {{true, t, false, false}, {false, t + 60, false, false}, {true, t + 60, false, false}, {false, t + 120, false, false}}},
      {"a key held before its press was seen: the marks go",
       {{false, t, true, true}, {true, t, true, true}, {false, t + 33, true, true}, {true, t + 33, true, true},
        {false, t + 50, false, false}, {true, t + 900, false, false}}},
      {"keys the program makes, without a time: the marks go",
       {{true, 0, false, false}, {false, 0, true, true}, {true, 0, true, true}, {false, 0, false, false}}},
  };
  // Each case gets a new KeyRepeats, so no held key from one case carries into the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KeyRepeats repeats;
    // Numbers the events within a case so that a failure names the event that failed.
    int i = 0;
    for (const Key& k : c.keys) {
      // The last QKeyEvent argument is the window system's repeat mark; key and text stay the same
      // throughout, so only time and mark tell the events apart.
      QKeyEvent e(k.press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, "1", k.marked);
      e.setTimestamp(k.time);
      // A press is first asked about through a ShortcutOverride, in the order Qt sends them; both
      // calls must give the same verdict, so asking wouldRepeat may not change what isRepeat then
      // says.
      if (k.press) {
        // The shortcut override, asked before the press, hears the same.
        QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_1, Qt::NoModifier, "1", k.marked);
        override.setTimestamp(k.time);
        EXPECT_EQ(repeats.wouldRepeat(&override), k.repeat) << "key " << i;
      }
      // Releases get a verdict too: in the held cases a release inside the hold counts as a
      // repeat, while the final release counts as none.
      EXPECT_EQ(repeats.isRepeat(&e), k.repeat) << "key " << i;
      ++i;
    }
  }
}

}  // namespace
