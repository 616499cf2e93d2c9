#pragma once
// Tells a held key's repeats from new presses. Where the window system cannot mark a repeat (an
// X server without detectable repeat), it sends each one as a release and a press at the very
// moment of the release; and Qt's X11 input marks any release and press of one key that share a
// time as a repeat. Neither equal times nor the mark prove a repeat: a scanner's burst gives a
// barcode's doubled digits ("11") one time, and with it the mark. A repeat only follows a key
// held at least the keyboard's repeat delay, which no scanner holds a key for.
#include <QHash>
#include <QtGlobal>

class QKeyEvent;

namespace sk::ui {

class KeyRepeats {
 public:
  // The shortest delay before a held key repeats that keyboards are set to (milliseconds).
  static constexpr qint64 kRepeatDelayMs = 200;

  // Feed every press and release of the keys concerned, in order. True when this event is a
  // repeat of a held key (its release or its press): the key has been down, since a press that
  // was no repeat, for at least the repeat delay, however the event is marked. A release that a
  // repeat's press follows, unmarked, reads as a plain release until that press comes. Keys
  // without a time (made up by the program) and a hold whose first press came before this saw
  // the key are taken as marked.
  bool isRepeat(const QKeyEvent* key);
  // Whether a press would be a repeat, told before it comes (its shortcut override).
  bool wouldRepeat(const QKeyEvent* key) const;

 private:
  struct State {
    qint64 heldSince = 0;   // the time of the press that began the hold
    qint64 releasedAt = -1;  // the time of its last plain release, -1 while down
    bool down = false;
  };
  QHash<int, State> keys_;
};

}  // namespace sk::ui
