#pragma once
// Key codes as the key tables store them (Windows virtual-key numbers), and the mapping from
// Qt's keys. Keeping the numbers lets the tables say "17, 16, 18, 91, 92" as written.
#include <Qt>

namespace sk::ui::vk {

enum : int {
  Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19, Escape = 27,
  Space = 32, Prior = 33, Next = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40,
  Insert = 45, Delete = 46, LWin = 91, RWin = 92, Apps = 93,
  F1 = 112, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

// Modifier bits of a hotkey registration.
enum : unsigned { ModAlt = 1, ModControl = 2, ModShift = 4, ModWin = 8 };

// The virtual key of a Qt key, 0 when it has none.
int fromQtKey(int qtKey);
// The hotkey modifier bits of Qt's keyboard modifiers.
unsigned modifierBits(Qt::KeyboardModifiers m);

}  // namespace sk::ui::vk
