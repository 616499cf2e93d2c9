#pragma once
// A sound player for tests: records every sound asked for and plays nothing. Installs itself
// for its lifetime.
#include "platform/sound/Sound.h"

#include <QList>

namespace sk::test {

class RecordingSoundPlayer : public sound::SoundPlayer {
 public:
  RecordingSoundPlayer() { sound::setSoundPlayer(this); }
  ~RecordingSoundPlayer() override { sound::setSoundPlayer(nullptr); }
  RecordingSoundPlayer(const RecordingSoundPlayer&) = delete;
  RecordingSoundPlayer& operator=(const RecordingSoundPlayer&) = delete;

  void play(const QByteArray& wave) override { played << wave; }
  QList<QByteArray> played;
};

}  // namespace sk::test
