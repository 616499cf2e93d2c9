#pragma once
// Characters that need no shaping: their drawn width is the sum of their own advances (no
// joining, no combining marks). Latin, digits, CJK ideographs and their punctuation.
namespace sk::ui {

inline bool isPlainChar(char16_t u) {
  return (u >= 0x20 && u < 0x7f) || (u >= 0xa0 && u <= 0xff) || (u >= 0x3000 && u <= 0x303f) ||
         (u >= 0x3400 && u <= 0x4dbf) || (u >= 0x4e00 && u <= 0x9fff) || (u >= 0xff01 && u <= 0xff60);
}

}  // namespace sk::ui
