#include "platform/files/PackedData.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using sk::files::PackBytes;
using sk::files::UnpackBytes;

namespace {

QByteArray header(quint32 length) {
  QByteArray h("\x0D\x0F\x3E\x03", 4);
  for (int i = 0; i < 4; ++i) h += char((length >> (8 * i)) & 0xFF);
  return h;
}

QByteArray randomBytes(qsizetype n) {
  QByteArray b(n, Qt::Uninitialized);
  QRandomGenerator gen(42);
  for (char& c : b) c = char(gen.bounded(256));
  return b;
}

}  // namespace

TEST(PackedData, RoundTrips) {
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
  EXPECT_EQ(PackBytes(data, 9).mid(8, 2), QByteArray("\x78\xDA", 2));
  EXPECT_EQ(*UnpackBytes(PackBytes(data, 9)), data);
}

TEST(PackedData, RefusesWhatIsNotPackedData) {
  const QByteArray data = "一段要打包的文字 0123456789 0123456789";
  const QByteArray good = PackBytes(data);
  const QByteArray stream = good.mid(8);
  QByteArray damaged = good;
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
  for (const auto& c : cases) EXPECT_FALSE(UnpackBytes(c.bytes).has_value()) << c.name;
}
