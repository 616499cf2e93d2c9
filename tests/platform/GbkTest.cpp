/*
 * Tests the GBK helpers: counting a text's GBK bytes, converting to GBK and back, and cutting a
 * text to a byte limit.
 */
#include "platform/text/Gbk.h"

#include <gtest/gtest.h>

using namespace sk::text;

TEST(Gbk, CountsBytes) {
  const struct {
    QString text;
    int bytes;
  } cases[] = {{"", 0}, {"abc", 3}, {"中文", 4}, {"a中b", 4}, {"￥１", 4}, {QString::fromUtf8("😀"), 1}};
  for (const auto& c : cases) EXPECT_EQ(gbkByteCount(c.text), c.bytes) << c.text.toStdString();
}

TEST(Gbk, ConvertsBothWays) {
  const QString s = "货号ABC-12";
  EXPECT_EQ(toGbk("中"), QByteArray("\xD6\xD0"));
  EXPECT_EQ(fromGbk(toGbk(s)), s);
}

TEST(Gbk, TruncateNeverSplitsACharacter) {
  const struct {
    QString text;
    int max;
    QString expected;
  } cases[] = {
      {"ab中文", 0, ""},  {"ab中文", 2, "ab"},   {"ab中文", 3, "ab"},     {"ab中文", 4, "ab中"},
      {"ab中文", 5, "ab中"}, {"ab中文", 6, "ab中文"}, {"ab中文", 100, "ab中文"}, {"中a", 1, ""},
  };
  // With a limit of 3, "ab中文" keeps only "ab": 中 needs bytes 3 and 4, so a limit inside a
  // character drops it whole.
  for (const auto& c : cases) EXPECT_EQ(truncateToGbkBytes(c.text, c.max), c.expected) << c.max;
}
