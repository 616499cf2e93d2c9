/*
 * Maps Qt key codes and modifier flags to the virtual-key numbers and hotkey bits declared
 * alongside. A key with no counterpart gives 0.
 */
#include "ui/VirtualKeys.h"

namespace sk::ui::vk {

int fromQtKey(int k) {
  // Contiguous ranges map by offset, e.g. Key_F5 gives 112 + 4 = 116. F13 to F24 continue the same
  // way to 124 to 135.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return F1 + (k - Qt::Key_F1);
  // Digits and letters become their upper-case character codes, e.g. Key_C gives 'A' + 2 = 67.
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
  switch (k) {
    case Qt::Key_Backspace: return Back;
    // Shift+Tab arrives as Backtab and is still reported as Tab.
    case Qt::Key_Tab: case Qt::Key_Backtab: return Tab;
    case Qt::Key_Return: case Qt::Key_Enter: return Return;
    case Qt::Key_Shift: return Shift;
    case Qt::Key_Control: return Control;
    case Qt::Key_Alt: case Qt::Key_AltGr: return Menu;
    case Qt::Key_Pause: return Pause;
    case Qt::Key_Escape: return Escape;
    case Qt::Key_Space: return Space;
    case Qt::Key_PageUp: return Prior;
    case Qt::Key_PageDown: return Next;
    case Qt::Key_End: return End;
    case Qt::Key_Home: return Home;
    case Qt::Key_Left: return Left;
    case Qt::Key_Up: return Up;
    case Qt::Key_Right: return Right;
    case Qt::Key_Down: return Down;
    case Qt::Key_Insert: return Insert;
    case Qt::Key_Delete: return Delete;
    // Meta and left Super both give LWin; only right Super gives RWin.
    case Qt::Key_Meta: case Qt::Key_Super_L: return LWin;
    case Qt::Key_Super_R: return RWin;
    case Qt::Key_Menu: return Apps;
    default: return 0;
  }
}

unsigned modifierBits(Qt::KeyboardModifiers m) {
  unsigned bits = 0;
  if (m & Qt::AltModifier) bits |= ModAlt;
  if (m & Qt::ControlModifier) bits |= ModControl;
  if (m & Qt::ShiftModifier) bits |= ModShift;
  if (m & Qt::MetaModifier) bits |= ModWin;
  return bits;
}

}  // namespace sk::ui::vk
