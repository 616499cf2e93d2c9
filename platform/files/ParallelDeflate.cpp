#include "platform/files/ParallelDeflate.h"

#include "platform/files/UsableCores.h"

#include <QByteArray>
#include <QIODevice>

#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace sk::files {

namespace {

constexpr qsizetype kBlock = qsizetype(1) << 20;
constexpr qsizetype kWindow = 32 * 1024;  // deflate's window: what a block may refer back to
// Blocks read ahead beyond one per thread: a thread that ends its block sooner than the oldest
// one (which the writer waits for) takes the next instead of standing idle.
constexpr std::size_t kSpareBlocks = 4;

struct Block {
  QByteArray in;
  QByteArray dictionary;  // the input just before this block
  qsizetype length = 0;
  bool last = false;
  QByteArray out;
  uLong adler = 0;
  bool ok = false;
  bool done = false;  // guarded by the pool's mutex
};

// One raw deflate stream, reset for each block, so a thread allocates zlib's tables once.
class Deflater {
 public:
  explicit Deflater(int level) {
    // Raw deflate: the zlib header and trailer are written once, around all blocks.
    ready_ = deflateInit2(&zs_, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  }
  ~Deflater() {
    if (ready_) deflateEnd(&zs_);
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  void compress(Block& b) {
    b.adler = adler32(adler32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(b.in.constData()), uInt(b.in.size()));
    if (!ready_ || deflateReset(&zs_) != Z_OK) return;
    if (!b.dictionary.isEmpty() &&
        deflateSetDictionary(&zs_, reinterpret_cast<const Bytef*>(b.dictionary.constData()), uInt(b.dictionary.size())) !=
            Z_OK)
      return;
    b.out.resize(qsizetype(deflateBound(&zs_, uLong(b.in.size()))) + 64);
    zs_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(b.in.constData()));  // zlib only reads it
    zs_.avail_in = uInt(b.in.size());
    // A sync flush ends the block on a byte boundary without ending the stream.
    const int flush = b.last ? Z_FINISH : Z_SYNC_FLUSH;
    qsizetype produced = 0;
    for (;;) {
      zs_.next_out = reinterpret_cast<Bytef*>(b.out.data() + produced);
      zs_.avail_out = uInt(b.out.size() - produced);
      const int ret = deflate(&zs_, flush);
      produced = b.out.size() - qsizetype(zs_.avail_out);
      if (ret == Z_STREAM_END || (!b.last && ret == Z_OK && zs_.avail_in == 0 && zs_.avail_out > 0)) break;
      if (ret != Z_OK && ret != Z_BUF_ERROR) return;
      b.out.resize(b.out.size() * 2);
    }
    b.out.resize(produced);
    b.in = QByteArray();  // its memory is free before the writer gets to it
    b.dictionary = QByteArray();
    b.ok = true;
  }

 private:
  z_stream zs_{};
  bool ready_ = false;
};

// A fixed number of threads that compress the blocks given to them, oldest first. Leaving it
// (also on an early return) drops the blocks not yet started and joins the threads.
class Compressors {
 public:
  Compressors(int threads, int level) : level_(level) {
    try {
      for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
    } catch (const std::system_error&) {
      // Fewer threads than asked for; with none at all the caller's thread compresses.
    }
  }
  ~Compressors() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  Compressors(const Compressors&) = delete;
  Compressors& operator=(const Compressors&) = delete;

  void add(Block& b) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(&b);
    }
    work_.notify_one();
  }

  void waitFor(const Block& b) {
    if (threads_.empty()) {
      if (!inCaller_) inCaller_.emplace(level_);
      while (!b.done) {
        Block* next = queue_.front();
        queue_.pop_front();
        inCaller_->compress(*next);
        next->done = true;
      }
      return;
    }
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&b] { return b.done; });
  }

 private:
  void run() {
    Deflater deflater(level_);
    for (;;) {
      Block* b = nullptr;
      {
        std::unique_lock lock(mutex_);
        work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        b = queue_.front();
        queue_.pop_front();
      }
      deflater.compress(*b);
      {
        std::lock_guard lock(mutex_);
        b->done = true;
      }
      done_.notify_one();  // only the writer waits
    }
  }

  const int level_;
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable done_;
  std::deque<Block*> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
  std::optional<Deflater> inCaller_;
};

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

}  // namespace

int DeflateThreads() { return std::clamp(UsableCores(), 1, 8); }

bool DeflateStream(QIODevice& in, quint64 length, int level, const ByteSink& out, int threads) {
  if (level == Z_DEFAULT_COMPRESSION) level = 6;
  if (level < 0 || level > 9) return false;
  const char header[2] = {char(0x78), zlibFlags(level)};
  if (!out(header, 2)) return false;

  const quint64 blocks = std::max<quint64>((length + quint64(kBlock) - 1) / quint64(kBlock), 1);
  if (threads <= 0) threads = DeflateThreads();
  threads = int(std::min<quint64>(quint64(threads), blocks));
  const std::size_t inFlight = std::size_t(threads) + kSpareBlocks;
  std::deque<std::unique_ptr<Block>> pending;  // outlives the threads, which end first
  Compressors compressors(threads, level);
  uLong adler = adler32(0L, Z_NULL, 0);
  auto writeOldest = [&] {
    const Block& b = *pending.front();
    compressors.waitFor(b);
    if (!b.ok || !out(b.out.constData(), b.out.size())) return false;
    adler = adler32_combine(adler, b.adler, z_off_t(b.length));
    pending.pop_front();
    return true;
  };

  QByteArray tail;
  quint64 left = length;
  do {
    auto b = std::make_unique<Block>();
    b->length = qsizetype(std::min<quint64>(left, quint64(kBlock)));
    b->in.resize(b->length);
    if (!readFully(in, b->in.data(), b->length)) return false;
    left -= quint64(b->length);
    b->last = left == 0;
    b->dictionary = tail;
    tail = b->in.right(kWindow);
    // The next block is read while the threads compress; a few more than one per thread wait
    // their turn, so that no thread waits for the writer.
    while (pending.size() >= inFlight)
      if (!writeOldest()) return false;
    compressors.add(*b);
    pending.push_back(std::move(b));
  } while (left > 0);
  while (!pending.empty())
    if (!writeOldest()) return false;

  const char trailer[4] = {char(adler >> 24), char(adler >> 16), char(adler >> 8), char(adler)};
  return out(trailer, 4);
}

}  // namespace sk::files
