#pragma once
// Short sounds held in memory (PCM WAVE), played once without waiting. The default player
// plays through the sound card when there is one and does nothing otherwise; tests install
// a player of their own that records what was asked for.
#include <QByteArray>
#include <optional>

namespace sk::sound {

// PCM samples and their form.
struct PcmSound {
  int channels = 1;
  int sampleRate = 22050;
  int bitsPerSample = 16;  // 8 (unsigned) or 16 (signed, little-endian)
  QByteArray samples;
};

// A RIFF WAVE file of the samples.
QByteArray makeWave(const PcmSound& sound);
// The samples of a RIFF WAVE file; nothing when it is no PCM WAVE of 8 or 16 bits.
std::optional<PcmSound> parseWave(const QByteArray& wave);

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Starts the sound and returns at once; a sound that cannot be played is dropped silently.
  virtual void play(const QByteArray& wave) = 0;
};

// The installed player (the sound card's unless a test installed another).
SoundPlayer& soundPlayer();
// Installs p (not owned); nullptr goes back to the sound card's player.
void setSoundPlayer(SoundPlayer* p);

// Plays a WAVE held in memory once, without waiting.
inline void PlayWave(const QByteArray& wave) { soundPlayer().play(wave); }

// Plays on the calling thread and returns when the sound has ended; false when there is no
// sound device or the data is no playable WAVE. The default player runs it on a pool thread.
bool playWaveBlocking(const QByteArray& wave);

}  // namespace sk::sound
