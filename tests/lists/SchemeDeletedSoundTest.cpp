// The sound of a deleted scheme: its WAVE form, and that it is asked for, not heard.
#include "lists/SchemeDeletedSound.h"
#include "platform/sound/Sound.h"
#include "tests/support/RecordingSoundPlayer.h"

#include <gtest/gtest.h>

#include <QtEndian>
#include <cstdlib>

namespace sk::test {
namespace {

TEST(SchemeDeletedSound, HalfASecondOfMonoSixteenBitPcm) {
  const QByteArray& wave = lists::SchemeDeletedSound();
  const auto pcm = sound::parseWave(wave);
  ASSERT_TRUE(pcm);
  EXPECT_EQ(pcm->channels, 1);
  EXPECT_EQ(pcm->sampleRate, 22050);
  EXPECT_EQ(pcm->bitsPerSample, 16);
  ASSERT_EQ(pcm->samples.size(), 22772);
  int loudest = 0;
  for (int i = 0; i < pcm->samples.size(); i += 2)
    loudest = std::max(loudest, std::abs(int(qFromLittleEndian<qint16>(pcm->samples.constData() + i))));
  EXPECT_GT(loudest, 3000);    // audible
  EXPECT_LT(loudest, 32767);   // never clipped
  EXPECT_LT(std::abs(int(qFromLittleEndian<qint16>(pcm->samples.constData() + pcm->samples.size() - 2))), 50);  // no click
}

TEST(SchemeDeletedSound, PlayedOnceWhenAsked) {
  RecordingSoundPlayer player;
  lists::PlaySchemeDeletedSound();
  ASSERT_EQ(player.played.size(), 1);
  EXPECT_EQ(player.played[0], lists::SchemeDeletedSound());
}

}  // namespace
}  // namespace sk::test
