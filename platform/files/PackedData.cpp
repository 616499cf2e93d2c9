/*
 * Packs and unpacks data in the header's format: eight header bytes, the marker and the 32-bit
 * little-endian length, then one zlib stream. PackBytes and UnpackBytes work in memory; PackFile
 * and UnpackFile stream through a SafeFileWriter, so the target changes only when commit succeeds.
 * PackFile leaves compression to DeflateStream and asks db::WorkStopRequested before writing each
 * block; UnpackFile asks before each read. One static observer is told of each packing step on the
 * packing thread.
 */
#include "platform/files/PackedData.h"

#include "platform/db/BesideWork.h"
#include "platform/files/FileFault.h"
#include "platform/files/ParallelDeflate.h"
#include "platform/files/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace sk::files {

namespace {
constexpr qsizetype kHeaderSize = 8;
// First output allocation of UnpackBytes; it doubles from here, capped at the declared length.
constexpr qsizetype kFirstChunk = 64 * 1024;
// zlib counts input and room in uInt, so longer spans are handed over in pieces of at most this
// size.
constexpr qsizetype kMaxZlibChunk = std::numeric_limits<uInt>::max();

void putLe32(char* p, quint32 v) {
  for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
}

quint32 getLe32(const char* p) {
  quint32 v = 0;
  for (int i = 0; i < 4; ++i) v |= quint32(quint8(p[i])) << (8 * i);
  return v;
}
// True unless the chunk that starts at offset contradicts the part of prefix it covers.
bool continuesPrefix(const QByteArray& prefix, quint64 offset, const char* chunk, qsizetype size) {
  // Past the end of the prefix there is nothing left to compare. Example: a 16-byte prefix and a
  // chunk at offset 10 compare just 6 bytes.
  if (offset >= quint64(prefix.size())) return true;
  const qsizetype n = std::min(size, prefix.size() - qsizetype(offset));
  return std::equal(chunk, chunk + n, prefix.constData() + offset);
}

std::function<void(PackingStep)>& packingObserver() {
  static std::function<void(PackingStep)> observer;
  return observer;
}
}  // namespace

void SetPackingObserver(std::function<void(PackingStep)> observer) { packingObserver() = std::move(observer); }

void TellPackingStep(PackingStep step) {
  if (packingObserver()) packingObserver()(step);
}

QByteArray PackBytes(const QByteArray& bytes, int level) {
  // The header holds the length in 32 bits; larger data cannot be packed.
  if (quint64(bytes.size()) > std::numeric_limits<quint32>::max()) return {};
  z_stream zs{};
  if (deflateInit(&zs, level) != Z_OK) return {};

  // Sized from the bound of the first piece only; the buffer doubles whenever the output reaches
  // its end.
  QByteArray out(kHeaderSize + qsizetype(deflateBound(&zs, uLong(std::min<qsizetype>(bytes.size(), kMaxZlibChunk)))),
                 Qt::Uninitialized);
  putLe32(out.data(), kPackedMarker);
  putLe32(out.data() + 4, quint32(bytes.size()));

  qsizetype inPos = 0;
  qsizetype outPos = kHeaderSize;
  int ret = Z_OK;
  while (ret != Z_STREAM_END) {
    if (zs.avail_in == 0 && inPos < bytes.size()) {
      const qsizetype n = std::min(bytes.size() - inPos, kMaxZlibChunk);
      zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData() + inPos));
      zs.avail_in = uInt(n);
      inPos += n;
    }
    if (outPos == out.size()) out.resize(out.size() * 2);
    const qsizetype room = std::min(out.size() - outPos, kMaxZlibChunk);
    zs.next_out = reinterpret_cast<Bytef*>(out.data() + outPos);
    zs.avail_out = uInt(room);
    // Z_FINISH only once all input has been handed over; until then Z_BUF_ERROR is tolerated,
    // because the next turn gives more input or more room.
    ret = deflate(&zs, inPos == bytes.size() ? Z_FINISH : Z_NO_FLUSH);
    outPos += room - qsizetype(zs.avail_out);
    if (ret != Z_OK && ret != Z_STREAM_END && ret != Z_BUF_ERROR) {
      deflateEnd(&zs);
      return {};
    }
  }
  deflateEnd(&zs);
  out.resize(outPos);
  return out;
}

std::optional<QByteArray> UnpackBytes(const QByteArray& packed) {
  if (packed.size() < kHeaderSize) return std::nullopt;
  if (getLe32(packed.constData()) != kPackedMarker) return std::nullopt;
  const quint64 declared64 = getLe32(packed.constData() + 4);
  // Keeping the length at or below half the qsizetype range means doubling the output size can
  // never overflow.
  if (declared64 > quint64(std::numeric_limits<qsizetype>::max() / 2)) return std::nullopt;
  const qsizetype declared = qsizetype(declared64);

  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return std::nullopt;

  // The output grows with what the stream really produces, never past the declared length,
  // so a header that lies about a huge length cannot make us allocate it.
  QByteArray out;
  qsizetype produced = 0;
  qsizetype inPos = kHeaderSize;
  // Once the declared length has been produced, output goes to this single byte: anything written
  // there means the stream is too long.
  char probe = 0;
  bool ok = false;
  for (;;) {
    if (zs.avail_in == 0 && inPos < packed.size()) {
      const qsizetype n = std::min(packed.size() - inPos, kMaxZlibChunk);
      zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData() + inPos));
      zs.avail_in = uInt(n);
      inPos += n;
    }
    const bool full = produced == declared;
    qsizetype room = 1;
    if (full) {
      // Everything declared is there: the stream may only end now, one more byte is too long.
      zs.next_out = reinterpret_cast<Bytef*>(&probe);
    } else {
      // Example for a declared length of 200000: 0, then 65536, then 131072, then 200000.
      if (produced == out.size()) out.resize(std::min(declared, std::max(kFirstChunk, out.size() * 2)));
      room = std::min(out.size() - produced, kMaxZlibChunk);
      zs.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
    }
    zs.avail_out = uInt(room);
    const int ret = inflate(&zs, Z_NO_FLUSH);
    const qsizetype written = room - qsizetype(zs.avail_out);
    if (full && written > 0) break;  // inflates to more than declared
    produced += written;
    if (ret == Z_STREAM_END) {
      // Success needs the stream end, every input byte used (nothing after the stream) and exactly
      // the declared length.
      ok = zs.avail_in == 0 && inPos == packed.size() && produced == declared;
      break;
    }
    // With room available, Z_BUF_ERROR means the input ran out before the stream ended, which
    // fails as well.
    if (ret != Z_OK) break;  // damaged, or input ended before the stream did
  }
  inflateEnd(&zs);
  if (!ok) return std::nullopt;
  out.resize(produced);
  return out;
}

bool PackFile(const QString& source, const QString& target, QString* error, int level, int threads) {
  auto failWith = [error](const QString& e) {
    if (error) *error = e;
    return false;
  };
  QFile in(source);
  // Reset so that the reason passed on comes from this open and not from an earlier call.
  errno = 0;
  if (!in.open(QIODevice::ReadOnly)) {
    const int reason = errno;
    return failWith(FileFaultText(reason, in.errorString()));
  }
  const qint64 size = in.size();
  // A negative size is unknown. Refusing anything above the limit keeps every file written here
  // unpackable, and the length cast below to 32 bits stays exact.
  if (size < 0 || quint64(size) > kMaxPackedLength) return failWith(QStringLiteral("文件太大，不能打包：%1").arg(source));
  SafeFileWriter out(target);
  if (!out.open()) return failWith(out.errorString());
  char header[kHeaderSize];
  putLe32(header, kPackedMarker);
  putLe32(header + 4, quint32(size));
  if (!out.write(header, kHeaderSize)) return failWith(out.errorString());
  // Asked between blocks: stopped work gives up within a block's time.
  bool stopped = false;
  const bool packed = DeflateStream(
      in, quint64(size), level,
      [&out, &stopped](const char* d, qsizetype n) {
        if (db::WorkStopRequested()) {
          stopped = true;
          return false;
        }
        if (!out.write(d, n)) return false;
        TellPackingStep(PackingStep::Block);
        return true;
      },
      threads);
  if (stopped) return failWith(QStringLiteral("操作已停止"));
  if (!packed) {
    // A fault the writer recorded comes first; otherwise the failure came from reading the source
    // or from compressing.
    if (!out.errorString().isEmpty()) return failWith(out.errorString());
    QString text = QStringLiteral("读取 %1 时出错").arg(source);
    if (in.error() != QFileDevice::NoError) text += QStringLiteral("（") + in.errorString() + QStringLiteral("）");
    return failWith(text);
  }
  // The data reaches the disk before commit(false) gives it the target's name; the observer hears
  // Synced in between.
  if (!out.sync()) return failWith(out.errorString());
  TellPackingStep(PackingStep::Synced);
  if (!out.commit(false)) return failWith(out.errorString());
  return true;
}

UnpackResult UnpackFile(const QString& source, const QString& target, const QByteArray& requiredPrefix,
                        bool syncToDisk, QString* error) {
  auto cannotWrite = [error](UnpackResult r, const QString& why) {
    if (error) *error = why;
    return r;
  };
  QFile in(source);
  // An unreadable source reports NotPacked and fills no error text.
  if (!in.open(QIODevice::ReadOnly)) return UnpackResult::NotPacked;
  // Only the header is read before anything is decided: a large file of another kind is never read whole.
  char header[kHeaderSize];
  if (in.read(header, kHeaderSize) != kHeaderSize || getLe32(header) != kPackedMarker) return UnpackResult::NotPacked;
  const quint64 declared = getLe32(header + 4);
  if (declared > kMaxPackedLength) return UnpackResult::TooLarge;
  // Data shorter than the required prefix can never start with it.
  if (declared < quint64(requiredPrefix.size())) return UnpackResult::NotPacked;
  const QStorageInfo disk(QFileInfo(target).absolutePath());
  // The space check runs only when the disk reports a usable figure; otherwise a failing write
  // shows the lack of room.
  if (disk.isValid() && disk.bytesAvailable() >= 0 && quint64(disk.bytesAvailable()) < declared)
    return cannotWrite(UnpackResult::NoRoom, FileFaultText(FileFault::DiskFull));

  SafeFileWriter out(target);
  if (!out.open()) return cannotWrite(UnpackResult::WriteFailed, out.errorString());
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return cannotWrite(UnpackResult::WriteFailed, QStringLiteral("内存不够"));
  QByteArray input(256 * 1024, Qt::Uninitialized);
  QByteArray output(1024 * 1024, Qt::Uninitialized);
  quint64 written = 0;
  // Every break without an explicit result (damaged, short, too long, wrong prefix) reports
  // NotPacked; only commit publishes the target.
  UnpackResult result = UnpackResult::NotPacked;
  for (;;) {
    if (db::WorkStopRequested()) {
      result = UnpackResult::Stopped;
      break;
    }
    if (zs.avail_in == 0) {
      const qint64 n = in.read(input.data(), input.size());
      // A read error or the end of the file before the stream ended.
      if (n <= 0) break;  // the stream did not end before the file did
      zs.next_in = reinterpret_cast<Bytef*>(input.data());
      zs.avail_in = uInt(n);
    }
    zs.next_out = reinterpret_cast<Bytef*>(output.data());
    zs.avail_out = uInt(output.size());
    const int ret = inflate(&zs, Z_NO_FLUSH);
    // Z_BUF_ERROR with no input left only means more input is needed; the next turn reads it.
    if (ret != Z_OK && ret != Z_STREAM_END && !(ret == Z_BUF_ERROR && zs.avail_in == 0)) break;
    const qsizetype have = output.size() - qsizetype(zs.avail_out);
    // More output than declared is refused before any of it is written.
    if (written + quint64(have) > declared) break;
    if (!continuesPrefix(requiredPrefix, written, output.constData(), have)) break;
    if (have > 0 && !out.write(output.constData(), have)) {
      result = cannotWrite(UnpackResult::WriteFailed, out.errorString());
      break;
    }
    written += quint64(have);
    if (ret == Z_STREAM_END) {
      // Exactly the declared length, and nothing after the stream.
      if (written == declared && zs.avail_in == 0 && in.atEnd())
        result = out.commit(syncToDisk) ? UnpackResult::Done
                 : out.stopped()         ? UnpackResult::Stopped
                                         : cannotWrite(UnpackResult::WriteFailed, out.errorString());
      break;
    }
  }
  inflateEnd(&zs);
  return result;
}

}  // namespace sk::files
