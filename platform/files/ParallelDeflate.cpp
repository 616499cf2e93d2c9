#include "platform/files/ParallelDeflate.h"

#include "platform/files/UsableCores.h"

#include <QByteArray>
#include <QIODevice>

#include <zlib.h>

#include <algorithm>
#include <deque>
#include <future>
#include <memory>

namespace sk::files {

namespace {

constexpr qsizetype kBlock = qsizetype(1) << 20;
constexpr qsizetype kWindow = 32 * 1024;  // deflate's window: what a block may refer back to

struct Block {
  QByteArray in;
  QByteArray dictionary;  // the input just before this block
  bool last = false;
  QByteArray out;
  uLong adler = 0;
  bool ok = false;
};

void compress(Block& b, int level) {
  b.adler = adler32(adler32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(b.in.constData()), uInt(b.in.size()));
  z_stream zs{};
  // Raw deflate: the zlib header and trailer are written once, around all blocks.
  if (deflateInit2(&zs, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  if (!b.dictionary.isEmpty() &&
      deflateSetDictionary(&zs, reinterpret_cast<const Bytef*>(b.dictionary.constData()), uInt(b.dictionary.size())) != Z_OK) {
    deflateEnd(&zs);
    return;
  }
  b.out.resize(qsizetype(deflateBound(&zs, uLong(b.in.size()))) + 64);
  zs.next_in = reinterpret_cast<Bytef*>(b.in.data());
  zs.avail_in = uInt(b.in.size());
  // A sync flush ends the block on a byte boundary without ending the stream.
  const int flush = b.last ? Z_FINISH : Z_SYNC_FLUSH;
  qsizetype produced = 0;
  for (;;) {
    zs.next_out = reinterpret_cast<Bytef*>(b.out.data() + produced);
    zs.avail_out = uInt(b.out.size() - produced);
    const int ret = deflate(&zs, flush);
    produced = b.out.size() - qsizetype(zs.avail_out);
    if (ret == Z_STREAM_END || (!b.last && ret == Z_OK && zs.avail_in == 0 && zs.avail_out > 0)) break;
    if (ret != Z_OK && ret != Z_BUF_ERROR) {
      deflateEnd(&zs);
      return;
    }
    b.out.resize(b.out.size() * 2);
  }
  deflateEnd(&zs);
  b.out.resize(produced);
  b.in = QByteArray();  // its memory is free before the writer gets to it
  b.ok = true;
}

char zlibFlags(int level) {
  // FLEVEL as zlib itself writes it, then the check bits that make CMF·256+FLG a multiple of 31.
  const int flevel = level == Z_DEFAULT_COMPRESSION ? 2 : level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
  int flg = flevel << 6;
  flg += 31 - ((0x78 * 256 + flg) % 31);
  return char(flg);
}

bool readFully(QIODevice& in, char* data, qsizetype size) {
  qsizetype done = 0;
  while (done < size) {
    const qint64 n = in.read(data + done, size - done);
    if (n <= 0) return false;
    done += qsizetype(n);
  }
  return true;
}

struct Pending {
  std::unique_ptr<Block> block;
  qsizetype length = 0;
  std::future<void> done;
};

}  // namespace

int DeflateThreads() { return std::clamp(UsableCores(), 1, 8); }

bool DeflateStream(QIODevice& in, quint64 length, int level, const ByteSink& out) {
  if (level == Z_DEFAULT_COMPRESSION) level = 6;
  if (level < 0 || level > 9) return false;
  const char header[2] = {char(0x78), zlibFlags(level)};
  if (!out(header, 2)) return false;

  const std::size_t threads = std::size_t(DeflateThreads());
  std::deque<Pending> pending;  // futures join in their destructors, also on an early return
  uLong adler = adler32(0L, Z_NULL, 0);
  auto writeOldest = [&] {
    Pending p = std::move(pending.front());
    pending.pop_front();
    p.done.get();
    if (!p.block->ok || !out(p.block->out.constData(), p.block->out.size())) return false;
    adler = adler32_combine(adler, p.block->adler, z_off_t(p.length));
    return true;
  };

  QByteArray tail;
  quint64 left = length;
  do {
    auto b = std::make_unique<Block>();
    const qsizetype n = qsizetype(std::min<quint64>(left, quint64(kBlock)));
    b->in.resize(n);
    if (!readFully(in, b->in.data(), n)) return false;
    left -= quint64(n);
    b->last = left == 0;
    b->dictionary = tail;
    tail = b->in.right(kWindow);
    // One compression per usable core at a time (each runs on a thread of its own); the next
    // block was read while they ran.
    while (pending.size() >= threads)
      if (!writeOldest()) return false;
    Pending p;
    p.length = n;
    p.done = std::async(std::launch::async, compress, std::ref(*b), level);
    p.block = std::move(b);
    pending.push_back(std::move(p));
  } while (left > 0);
  while (!pending.empty())
    if (!writeOldest()) return false;

  const char trailer[4] = {char(adler >> 24), char(adler >> 16), char(adler >> 8), char(adler)};
  return out(trailer, 4);
}

}  // namespace sk::files
