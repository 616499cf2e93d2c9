/*
 * Builds and reads PCM WAVE data in memory and plays it through ALSA when the build has it.
 * PlayWave goes through soundPlayer(), which is the installed test player or else the device
 * player. The device player hands each wave to a pool thread running playWaveBlocking, which
 * parses it with parseWave and writes its frames to the default PCM device.
 */
#include "platform/sound/Sound.h"

#include <QThreadPool>
#include <QtEndian>

#ifdef SK_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace sk::sound {

namespace {

void putU32(QByteArray& b, quint32 v) {
  char c[4];
  qToLittleEndian(v, c);
  b.append(c, 4);
}
void putU16(QByteArray& b, quint16 v) {
  char c[2];
  qToLittleEndian(v, c);
  b.append(c, 2);
}
quint32 u32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 u16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }

#ifdef SK_HAVE_ALSA
// ALSA reports a missing card on stderr; a machine without one simply stays silent.
void quiet(const char*, int, const char*, int, const char*, ...) {}
#endif

class DeviceSoundPlayer : public SoundPlayer {
 public:
  void play(const QByteArray& wave) override {
    // The lambda captures the wave by value, so the caller's buffer may go away at once; the
    // result of playWaveBlocking is dropped.
    QThreadPool::globalInstance()->start([wave] { playWaveBlocking(wave); });
  }
};

DeviceSoundPlayer g_device;
SoundPlayer* g_player = nullptr;

}  // namespace

QByteArray makeWave(const PcmSound& s) {
  // Bytes per frame: two channels of 16 bits give 4, so at 22050 Hz the byte rate written below is
  // 88200.
  const quint16 blockAlign = quint16(s.channels * s.bitsPerSample / 8);
  QByteArray w;
  w.reserve(44 + s.samples.size());
  w.append("RIFF", 4);
  // The RIFF size counts everything after its own eight bytes: the 44-byte header less 8, plus the
  // samples.
  putU32(w, quint32(36 + s.samples.size()));
  w.append("WAVE", 4);
  w.append("fmt ", 4);
  putU32(w, 16);
  putU16(w, 1);  // PCM
  putU16(w, quint16(s.channels));
  putU32(w, quint32(s.sampleRate));
  putU32(w, quint32(s.sampleRate) * blockAlign);
  putU16(w, blockAlign);
  putU16(w, quint16(s.bitsPerSample));
  w.append("data", 4);
  putU32(w, quint32(s.samples.size()));
  w.append(s.samples);
  return w;
}

std::optional<PcmSound> parseWave(const QByteArray& w) {
  if (w.size() < 12 || !w.startsWith("RIFF") || w.mid(8, 4) != "WAVE") return std::nullopt;
  std::optional<PcmSound> format;
  qsizetype at = 12;
  while (at + 8 <= w.size()) {
    const QByteArray id = w.mid(at, 4);
    const qsizetype size = u32(w, at + 4);
    const qsizetype body = at + 8;
    // A chunk claiming more bytes than remain ends the parse with nothing rather than reading past
    // the end.
    if (size > w.size() - body) return std::nullopt;
    if (id == "fmt ") {
      // Format tag 1 is plain PCM; bits per sample sit 14 bytes into the fmt body, after the block
      // align.
      if (size < 16 || u16(w, body) != 1) return std::nullopt;
      PcmSound s;
      s.channels = u16(w, body + 2);
      s.sampleRate = int(u32(w, body + 4));
      s.bitsPerSample = u16(w, body + 14);
      if (s.channels < 1 || s.channels > 2 || s.sampleRate < 1000 || s.sampleRate > 192000 ||
          (s.bitsPerSample != 8 && s.bitsPerSample != 16))
        return std::nullopt;
      format = s;
    } else if (id == "data") {
      // A data chunk before any fmt chunk cannot be interpreted; the first data chunk after one
      // ends the scan.
      if (!format) return std::nullopt;
      format->samples = w.mid(body, size);
      return format;
    }
    at = body + size + (size & 1);  // chunks are padded to even lengths
  }
  return std::nullopt;
}

SoundPlayer& soundPlayer() { return g_player ? *g_player : g_device; }
void setSoundPlayer(SoundPlayer* p) { g_player = p; }

bool playWaveBlocking(const QByteArray& wave) {
  const std::optional<PcmSound> s = parseWave(wave);
  if (!s) return false;
#ifdef SK_HAVE_ALSA
  snd_lib_error_set_handler(quiet);
  snd_pcm_t* pcm = nullptr;
  // Opened without blocking, so a busy device is given up at once rather than waited for.
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return false;
  // Back to blocking writes, so snd_pcm_writei waits for room in the buffer instead of returning
  // at once.
  snd_pcm_nonblock(pcm, 0);
  const snd_pcm_format_t format = s->bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
  // Lets ALSA resample when the card lacks the rate, with a latency of 0.2 seconds (200000
  // microseconds).
  if (snd_pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, unsigned(s->channels), unsigned(s->sampleRate),
                         1, 200000) < 0) {
    snd_pcm_close(pcm);
    return false;
  }
  const int frameBytes = s->channels * s->bitsPerSample / 8;
  const char* data = s->samples.constData();
  snd_pcm_uframes_t left = snd_pcm_uframes_t(s->samples.size() / frameBytes);
  bool ok = true;
  while (left > 0) {
    snd_pcm_sframes_t n = snd_pcm_writei(pcm, data, left);
    // Only whole frames are counted in left. An underrun or suspend is recovered quietly and the
    // write retried; a short write advances by the frames written.
    if (n < 0) n = snd_pcm_recover(pcm, int(n), 1);
    if (n < 0) {
      ok = false;
      break;
    }
    data += n * frameBytes;
    left -= snd_pcm_uframes_t(n);
  }
  // Waits for the queued frames to finish playing before the device is closed.
  if (ok) snd_pcm_drain(pcm);
  snd_pcm_close(pcm);
  return ok;
#else
  return false;
#endif
}

}  // namespace sk::sound
