/*
 * Tests packing of bytes and whole files into an 8-byte header followed by one zlib stream. The
 * header is four marker bytes and the uncompressed length, least significant byte first. PackBytes
 * and UnpackBytes work in memory and return no value on any refusal. PackFile and UnpackFile work
 * on files in a temporary program directory, report refusals as an UnpackResult, and must leave
 * neither a changed target nor a stray file. SetPackingObserver lets a test hold work beside the
 * window thread at a chosen step, so that stopping it can be timed.
 */
#include "platform/files/PackedData.h"

#include "platform/db/BesideWork.h"
#include "platform/files/SafeFile.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempProgramDir.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

using namespace sk::files;

namespace {

// Builds the header a packed buffer of this length must start with: the marker, then the length
// byte by byte from the lowest; 300 = 0x12C gives 2C 01 00 00.
QByteArray header(quint32 length) {
  QByteArray h("\x0D\x0F\x3E\x03", 4);
  for (int i = 0; i < 4; ++i) h += char((length >> (8 * i)) & 0xFF);
  return h;
}

QByteArray randomBytes(qsizetype n) {
  QByteArray b(n, Qt::Uninitialized);
  // A fixed seed gives the same bytes on every run; random bytes barely compress, so they test
  // output about as large as its input.
  QRandomGenerator gen(42);
  for (char& c : b) c = char(gen.bounded(256));
  return b;
}

// Rows of a shop's sales, compressible as a database is, with repeats across block boundaries.
QByteArray salesText(qsizetype n) {
  // Each row starts with the current size so no two rows are equal, while the rest repeats as a
  // database does; truncate cuts to exactly n bytes, even inside a character.
  QByteArray b;
  QRandomGenerator gen(7);
  while (b.size() < n)
    b += QStringLiteral("%1|690123456%2|衬衫|%3|现金\n").arg(b.size()).arg(gen.bounded(1000), 4, 10, QLatin1Char('0')).arg(gen.bounded(500)).toUtf8();
  b.truncate(n);
  return b;
}

// zlib's one-shot uncompress into a buffer of the expected size; any error, including output
// larger than size, gives an empty array, so a comparison fails rather than reading past the
// buffer.
QByteArray plainZlibInflate(const QByteArray& stream, qsizetype size) {
  QByteArray out(size, Qt::Uninitialized);
  uLongf len = uLongf(size);
  if (uncompress(reinterpret_cast<Bytef*>(out.data()), &len, reinterpret_cast<const Bytef*>(stream.constData()),
                 uLong(stream.size())) != Z_OK)
    return {};
  out.resize(qsizetype(len));
  return out;
}

// Hidden is included so that a hidden temporary file left behind by a write would appear in the
// listings the tests compare.
QStringList filesIn(const QString& dir) { return QDir(dir).entryList(QDir::Files | QDir::Hidden); }

}  // namespace

TEST(PackedData, RoundTrips) {
  // Zero bytes, a short UTF-8 text and 1 MiB of incompressible data.
  const QByteArray inputs[] = {QByteArray(), QByteArray("货号 abc 123"), randomBytes(1024 * 1024)};
  for (const QByteArray& in : inputs) {
    const auto out = UnpackBytes(PackBytes(in));
    ASSERT_TRUE(out.has_value()) << in.size();
    EXPECT_EQ(*out, in);
  }
}

TEST(PackedData, StartsWithMarkerAndLength) {
  const QByteArray data(300, 'x');
  const QByteArray packed = PackBytes(data);
  EXPECT_EQ(packed.left(8), header(300));
  // The default level gives the usual zlib header.
  EXPECT_EQ(packed.mid(8, 2), QByteArray("\x78\x9C", 2));
  // Level 9 changes the zlib header, and the result still unpacks, so unpacking does not depend on
  // the level used.
  EXPECT_EQ(PackBytes(data, 9).mid(8, 2), QByteArray("\x78\xDA", 2));
  EXPECT_EQ(*UnpackBytes(PackBytes(data, 9)), data);
}

TEST(PackedData, RefusesWhatIsNotPackedData) {
  const QByteArray data = "一段要打包的文字 0123456789 0123456789";
  const QByteArray good = PackBytes(data);
  const QByteArray stream = good.mid(8);
  QByteArray damaged = good;
  // Flips bits of a byte inside the compressed stream; size/2 + 4 lies past the 8-byte header for
  // any packed result of 8 bytes or more.
  damaged[good.size() / 2 + 4] = char(damaged[good.size() / 2 + 4] ^ 0x55);
  QByteArray wrongMarker = good;
  wrongMarker[3] = 0x04;

  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"shorter than the header", good.left(7)},
      {"header only", good.left(8)},
      {"wrong marker", wrongMarker},
      {"declared length too short", header(quint32(data.size() - 1)) + stream},
      {"declared length too long", header(quint32(data.size() + 1)) + stream},
      {"declared length at the 32-bit maximum", header(0xFFFFFFFFu) + stream},
      {"bytes after the stream", good + QByteArray(1, '\0')},
      {"truncated stream", good.left(good.size() - 3)},
      {"damaged stream", damaged},
      {"raw bytes instead of a stream", header(quint32(data.size())) + data},
  };
  // Each case must give no value at all, not an empty array; the off-by-one lengths show the
  // declared length is checked against what the stream inflates to.
  for (const auto& c : cases) EXPECT_FALSE(UnpackBytes(c.bytes).has_value()) << c.name;
}

// Whatever its size, a packed file is the marker, the length and one zlib stream that plain zlib
// reads; a file of one block is byte for byte what zlib itself makes of it.
TEST(PackedFile, PackFileWritesOneStandardStream) {
  sk::test::TempProgramDir dir;
  const QString source = dir.file("data.mdb"), target = dir.file("data.bf");
  // Sizes spanning empty, under one block, exactly 1 MiB, more than three blocks with an odd
  // remainder, and random data that hardly compresses.
  const QByteArray inputs[] = {QByteArray(), salesText(300), salesText(1024 * 1024), salesText(3 * 1024 * 1024 + 12345),
                               randomBytes(2 * 1024 * 1024 + 7)};
  for (const QByteArray& in : inputs) {
    SCOPED_TRACE(in.size());
    ASSERT_TRUE(replaceFile(source, in));
    QString error;
    ASSERT_TRUE(PackFile(source, target, &error)) << error.toStdString();
    const QByteArray packed = readFile(target).value_or(QByteArray());
    EXPECT_EQ(packed.left(8), header(quint32(in.size())));
    // Plain zlib must inflate everything after the header to the input, so the separately packed
    // blocks join into one standard stream.
    EXPECT_EQ(plainZlibInflate(packed.mid(8), in.size()), in);
    EXPECT_EQ(UnpackBytes(packed), in);
    // PackBytes at level 6 serves as the single-thread reference: up to 1 MiB the file must equal
    // it byte for byte, beyond that it may differ but must stay within 1% of its size.
    const QByteArray oneThread = PackBytes(in, 6);
    if (in.size() <= 1024 * 1024) EXPECT_EQ(packed, oneThread);
    else EXPECT_LT(double(packed.size()), double(oneThread.size()) * 1.01) << "blocks lose next to nothing";

    ASSERT_EQ(UnpackFile(target, dir.file("back.mdb")), UnpackResult::Done);
    EXPECT_EQ(readFile(dir.file("back.mdb")), in);
  }
  // Exactly these three files remain, so no temporary file survives any of the packings or
  // unpackings.
  EXPECT_EQ(filesIn(dir.path()), (QStringList{"back.mdb", "data.bf", "data.mdb"}));
}

TEST(PackedFile, UnpackFileRefusesWhatIsNotAWholePackedFile) {
  sk::test::TempProgramDir dir;
  // The data starts with the same 16 bytes as prefix, which UnpackFile is given below; text packed
  // without them is refused as NotPacked.
  const QByteArray data = "SQLite format 3" + QByteArray(1, '\0') + salesText(200000);
  const QByteArray good = PackBytes(data);
  const QByteArray stream = good.mid(8);
  const QByteArray prefix("SQLite format 3\0", 16);

  const struct {
    const char* name;
    QByteArray bytes;
    UnpackResult expected;
  } cases[] = {
      {"empty", QByteArray(), UnpackResult::NotPacked},
      {"header only", good.left(8), UnpackResult::NotPacked},
      {"wrong marker", "\x0D\x0F\x3E\x04" + good.mid(4), UnpackResult::NotPacked},
      {"declared length too short", header(quint32(data.size() - 1)) + stream, UnpackResult::NotPacked},
      {"declared length too long", header(quint32(data.size() + 1)) + stream, UnpackResult::NotPacked},
      {"truncated stream", good.left(good.size() - 3), UnpackResult::NotPacked},
      {"bytes after the stream", good + QByteArray(1, '\0'), UnpackResult::NotPacked},
      {"no database inside", PackBytes(salesText(200000)), UnpackResult::NotPacked},
      {"declared 4 GiB", header(0xFFFFFFFFu) + stream, UnpackResult::TooLarge},
      {"declared just past the limit", header(quint32(kMaxPackedLength + 1)) + stream, UnpackResult::TooLarge},
  };
  // The same target is used for every case; it must never appear while a case is refused.
  const QString target = dir.file("data.mdb.restore");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(replaceFile(dir.file("x.bf"), c.bytes));
    EXPECT_EQ(UnpackFile(dir.file("x.bf"), target, prefix), c.expected);
    EXPECT_EQ(filesIn(dir.path()), QStringList{"x.bf"}) << "nothing written";
  }
  ASSERT_TRUE(replaceFile(dir.file("x.bf"), good));
  EXPECT_EQ(UnpackFile(dir.file("x.bf"), target, prefix), UnpackResult::Done);
  EXPECT_EQ(readFile(target), data);
  // A source that does not exist is reported as NotPacked, not as a failed write.
  EXPECT_EQ(UnpackFile(dir.file("missing.bf"), target, prefix), UnpackResult::NotPacked);
}

// Large files are judged by their header: neither read whole nor unpacked on the word of a
// crafted length. The files are sparse, so they take no disk space.
TEST(PackedFile, LargeFilesAreJudgedByTheirHeaderAlone) {
  sk::test::TempProgramDir dir;
  // 3 << 30 = 3221225472 bytes, larger than the 32-bit length field can hold.
  const qint64 threeGiB = qint64(3) << 30;
  const struct {
    const char* name;
    QByteArray start;
    UnpackResult expected;
  } cases[] = {
      {"a large file of another kind", "PK\x03\x04", UnpackResult::NotPacked},
      {"a large packed file declaring 4 GiB", header(0xFFFFFFFFu) + "\x78\x9C", UnpackResult::TooLarge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile f(dir.file("big.bf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(c.start), c.start.size());
    // resize extends the file with zeros after the few bytes written, so only the header decides
    // the result.
    ASSERT_TRUE(f.resize(threeGiB));
    f.close();
    EXPECT_EQ(UnpackFile(dir.file("big.bf"), dir.file("out.mdb")), c.expected);
    // Neither case may create the output file.
    EXPECT_FALSE(QFile::exists(dir.file("out.mdb")));
  }
}

TEST(PackedFile, RefusedWritesKeepTheOldFile) {
  sk::test::TempProgramDir dir;
  const QByteArray data = randomBytes(300000);
  ASSERT_TRUE(replaceFile(dir.file("data.mdb"), data));
  // 6 MiB + 1 byte is several blocks, so the second refusal comes while more than one block is
  // being packed.
  ASSERT_TRUE(replaceFile(dir.file("large.mdb"), randomBytes(6 * 1024 * 1024 + 1)));
  ASSERT_TRUE(replaceFile(dir.file("in.bf"), PackBytes(data)));
  ASSERT_TRUE(replaceFile(dir.file("old.bf"), "earlier backup"));
  ASSERT_TRUE(replaceFile(dir.file("old.mdb"), "earlier database"));
  {
    // A 64 KiB FileSizeLimit is in force until the block ends; 300000 random bytes pack to more
    // than that, so each write below is expected to fail.
    sk::test::FileSizeLimit full(64 * 1024);
    QString error;
    EXPECT_FALSE(PackFile(dir.file("data.mdb"), dir.file("old.bf"), &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_FALSE(PackFile(dir.file("large.mdb"), dir.file("old.bf"), &error)) << "refused with blocks still in flight";
    EXPECT_FALSE(error.isEmpty());
    // Unpacking onto an existing file under the limit reports WriteFailed rather than NotPacked.
    EXPECT_EQ(UnpackFile(dir.file("in.bf"), dir.file("old.mdb")), UnpackResult::WriteFailed);
  }
  // Both earlier files keep their contents and the listing shows nothing new, so refused writes
  // replace nothing and leave no temporary behind.
  EXPECT_EQ(readFile(dir.file("old.bf")), QByteArray("earlier backup"));
  EXPECT_EQ(readFile(dir.file("old.mdb")), QByteArray("earlier database"));
  EXPECT_EQ(filesIn(dir.path()), (QStringList{"data.mdb", "in.bf", "large.mdb", "old.bf", "old.mdb"}));
}

// Packing or unpacking by work beside the window thread that is stopped (its window closed, the
// program ending) gives up: between blocks, after the sync, or as it begins; the target keeps
// what it had and nothing on its way is left.
TEST(PackedFile, StoppedWorkLeavesTheTargetAsItWas) {
  sk::test::TempProgramDir dir;
  const QString source = dir.file("data.mdb"), packed = dir.file("packed.bf");
  ASSERT_TRUE(replaceFile(source, salesText(5 * 1024 * 1024)));
  ASSERT_TRUE(PackFile(source, packed));
  enum class Work { Pack, Unpack };
  const struct {
    const char* name;
    Work work;
    std::optional<PackingStep> holdAt;  // none: held before it begins
  } cases[] = {
      {"packing, a block written", Work::Pack, PackingStep::Block},
      {"packing, written and synced", Work::Pack, PackingStep::Synced},
      {"unpacking", Work::Unpack, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString target = dir.file("target");
    ASSERT_TRUE(replaceFile(target, "earlier"));
    // Atomic because the worker thread sets it while the test thread waits on it.
    std::atomic<bool> held = false;
    // Marks the worker as held, then spins until a stop is requested for the work, which
    // job->stop() below asks for.
    auto holdUntilStopped = [&held] {
      held = true;
      while (!sk::db::WorkStopRequested()) std::this_thread::yield();
    };
    SetPackingObserver([&](PackingStep step) {
      // Holds only at the case's step and only the first time, since held stays true once set.
      if (c.holdAt == step && !held) holdUntilStopped();
    });
    // The job keeps its own copy of the pointer, so the flag exists while the job is still
    // running.
    auto done = std::make_shared<bool>(false);
    auto job = sk::db::BesideWorkers::instance().start({}, 0, [&, done](sk::db::Connection&) {
      // The unpacking case has no step to hold at, so it is held before UnpackFile is called.
      if (!c.holdAt) holdUntilStopped();
      *done = c.work == Work::Pack ? PackFile(source, target) : UnpackFile(packed, target) == UnpackResult::Done;
    }, {});
    while (!held) std::this_thread::yield();
    job->stop();
    job->wait();
    // The observer is cleared before the checks so a later case or test is not held.
    SetPackingObserver({});
    EXPECT_FALSE(*done);
    EXPECT_FALSE(job->completed());
    EXPECT_EQ(readFile(target), QByteArray("earlier"));
    // The target still holds "earlier" and no partly written file is left beside it.
    EXPECT_EQ(filesIn(dir.path()), (QStringList{"data.mdb", "packed.bf", "target"}));
  }
}
