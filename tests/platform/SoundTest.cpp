// Sounds held in memory: the WAVE form, and playing that neither fails nor hangs on a machine
// without a sound card.
#include "platform/sound/Sound.h"

#include <gtest/gtest.h>

#include <QThreadPool>

namespace {

using sk::sound::PcmSound;

TEST(Sound, WaveRoundTrip) {
  const PcmSound s{1, 22050, 16, QByteArray("\x01\x00\xff\x7f", 4)};
  const QByteArray wave = sk::sound::makeWave(s);
  EXPECT_EQ(wave.size(), 44 + 4);
  EXPECT_TRUE(wave.startsWith("RIFF"));
  const auto back = sk::sound::parseWave(wave);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->channels, 1);
  EXPECT_EQ(back->sampleRate, 22050);
  EXPECT_EQ(back->bitsPerSample, 16);
  EXPECT_EQ(back->samples, s.samples);
}

TEST(Sound, RefusesWhatIsNoPcmWave) {
  QByteArray wave = sk::sound::makeWave({2, 44100, 8, QByteArray(10, 'x')});
  ASSERT_TRUE(sk::sound::parseWave(wave));
  const QByteArray cases[] = {
      {},
      "RIFF",
      "RIFF\0\0\0\0WAVE",
      wave.left(wave.size() - 1),                                // data shorter than it says
      QByteArray(wave).replace(20, 2, QByteArray("\x03\x00", 2)),  // not PCM (float)
      QByteArray(wave).replace(34, 2, QByteArray("\x18\x00", 2)),  // 24 bits
      QByteArray(wave).replace(22, 2, QByteArray("\x00\x00", 2)),  // no channel
      QByteArray(wave).replace(8, 4, "AVI "),
  };
  for (const QByteArray& c : cases) EXPECT_FALSE(sk::sound::parseWave(c)) << c.toHex().toStdString();
}

// Whatever this machine has (a sound card, none, a sound server or none), playing returns and
// the background playback ends.
TEST(Sound, PlayingNeverHangs) {
  const QByteArray wave = sk::sound::makeWave({1, 22050, 16, QByteArray(2205 * 2, '\0')});
  sk::sound::playWaveBlocking(wave);
  EXPECT_FALSE(sk::sound::playWaveBlocking("no wave"));
  sk::sound::PlayWave(wave);
  sk::sound::PlayWave("no wave");
  QThreadPool::globalInstance()->waitForDone();
}

}  // namespace
