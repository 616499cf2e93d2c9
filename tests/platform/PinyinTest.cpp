// Pinyin initials by the GB2312 order of the first-level characters.
#include "platform/text/Pinyin.h"

#include <gtest/gtest.h>

using sk::text::mnemonicCode;
using sk::text::pinyinInitial;

namespace {

TEST(Pinyin, EachInitialsBlockOfLevelOneEndsWhereTheNextBegins) {
  // The first and the last character of every block, 啊 (B0A1) to 座 (D7F9).
  EXPECT_EQ(mnemonicCode("啊澳芭怖擦错搭堕蛾贰发咐噶过哈祸击骏喀阔垃络妈穆拿诺哦沤啪瀑期群然弱撒所塌唾挖误昔迅压孕匝座"),
            "AABBCCDDEEFFGGHHJJKKLLMMNNOOPPQQRRSSTTWWXXYYZZ");
}

TEST(Pinyin, CharactersBetweenLevelOneCodesAreNotLevelOne) {
  // 盄 is GBK B140 and 艀 is C580: numerically inside level 1 but outside GB2312, read by ICU.
  EXPECT_EQ(pinyinInitial(U'盄'), QChar('Z'));  // zhāo, not the B its code would give
  EXPECT_EQ(pinyinInitial(U'艀'), QChar('F'));  // fú, not N
}

// A code has one character for each of its name, so it fits its column wherever the name fits
// its own: a capital of more than one character (ß → SS, ﬃ → FFI) leaves the character as it is.
TEST(Pinyin, EachCharacterGivesOneCharacterOfCode) {
  const struct {
    QString name, code;
  } cases[] = {
      {"长袖衬衫 xl", "CXCS XL"},
      {"café", "CAFÉ"},
      {"straße", "STRAßE"},
      {"ﬃ衬衫", "ﬃCS"},
      {QString(26, QChar(0xDF)), QString(26, QChar(0xDF))},
      {QStringLiteral("😀") + "t恤", QStringLiteral("😀") + "TX"},
  };
  for (const auto& c : cases) EXPECT_EQ(mnemonicCode(c.name), c.code) << c.name.toStdString();
}

TEST(Pinyin, NoInitialForWhatHasNoReading) {
  for (const char32_t c : {U'（', U'，', U'Ａ', U'１', U'★', U'€', char32_t(0x1F455), U'a'})
    EXPECT_TRUE(pinyinInitial(c).isNull()) << int(c);
}

}  // namespace
