#pragma once
// The short sound played once a saved search scheme has been deleted: a PCM WAVE, mono,
// 22,050 Hz, 16 bits, 22,772 data bytes (about half a second), made by the program itself.
#include <QByteArray>

namespace sk::lists {

// The WAVE file's bytes.
const QByteArray& SchemeDeletedSound();
// Plays it once, without waiting.
void PlaySchemeDeletedSound();

}  // namespace sk::lists
