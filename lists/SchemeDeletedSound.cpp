/*
 * Synthesises the scheme-deleted sound on first use, wraps it as a WAVE through sound::makeWave
 * and plays it.
 */
#include "lists/SchemeDeletedSound.h"

#include "platform/sound/Sound.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace sk::lists {

namespace {

constexpr int kRate = 22050;
// There are 22,772 data bytes and two bytes per 16-bit mono sample, giving 11,386 samples, about
// 0.516 s at 22,050 Hz.
constexpr int kSamples = 22772 / 2;

// Two soft falling notes (C6, then G5), each struck and dying away, the end faded to silence.
QByteArray synthesise() {
  struct Note {
    double start, frequency, decay;
  };
  const Note notes[] = {{0.0, 1046.5, 9.0}, {0.11, 784.0, 7.0}};
  const double pi = std::acos(-1.0);
  QByteArray pcm(kSamples * 2, Qt::Uninitialized);
  for (int i = 0; i < kSamples; ++i) {
    const double t = double(i) / kRate;
    double v = 0;
    for (const Note& n : notes) {
      const double u = t - n.start;
      if (u < 0) continue;
      // Each note is silent before its start, rises linearly over 4 ms and then decays
      // exponentially. Its octave is added at a quarter of the strength.
      const double attack = std::min(1.0, u / 0.004);
      v += attack * std::exp(-n.decay * u) * (std::sin(2 * pi * n.frequency * u) + 0.25 * std::sin(4 * pi * n.frequency * u));
    }
    // The last 0.03 s, about 661 samples, fade linearly to zero. The sum is scaled by 0.3 and
    // clamped to ±1 before it becomes a little-endian 16-bit sample.
    const double fade = std::min(1.0, double(kSamples - 1 - i) / (0.03 * kRate));
    const auto s = qint16(std::lround(std::clamp(0.3 * v * fade, -1.0, 1.0) * 32767));
    qToLittleEndian(s, pcm.data() + 2 * i);
  }
  return pcm;
}

}  // namespace

const QByteArray& SchemeDeletedSound() {
  // The static builds the bytes on the first call only; every later call returns the same array.
  static const QByteArray wave = sound::makeWave({1, kRate, 16, synthesise()});
  return wave;
}

void PlaySchemeDeletedSound() { sound::PlayWave(SchemeDeletedSound()); }

}  // namespace sk::lists
