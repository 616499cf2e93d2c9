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

TEST(Pinyin, NoInitialForWhatHasNoReading) {
  for (const char32_t c : {U'（', U'，', U'Ａ', U'１', U'★', U'€', char32_t(0x1F455), U'a'})
    EXPECT_TRUE(pinyinInitial(c).isNull()) << int(c);
}

}  // namespace
