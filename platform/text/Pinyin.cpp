#include "platform/text/Pinyin.h"

#include "platform/text/Gbk.h"

#include <QHash>
#include <algorithm>
#include <iterator>
#include <memory>
#include <unicode/translit.h>
#include <unicode/uscript.h>

namespace sk::text {

namespace {

struct Block {
  unsigned first;  // GB2312 code of the block's first character
  char initial;
};

// GB2312 level 1 (B0A1 to D7F9) lists its characters by reading, so each initial owns one
// run of codes. There are no blocks for I, U and V: no reading starts with them.
constexpr Block kLevelOne[] = {
    {0xB0A1, 'A'}, {0xB0C5, 'B'}, {0xB2C1, 'C'}, {0xB4EE, 'D'}, {0xB6EA, 'E'}, {0xB7A2, 'F'},
    {0xB8C1, 'G'}, {0xB9FE, 'H'}, {0xBBF7, 'J'}, {0xBFA6, 'K'}, {0xC0AC, 'L'}, {0xC2E8, 'M'},
    {0xC4C3, 'N'}, {0xC5B6, 'O'}, {0xC5BE, 'P'}, {0xC6DA, 'Q'}, {0xC8BB, 'R'}, {0xC8F6, 'S'},
    {0xCBFA, 'T'}, {0xCDDA, 'W'}, {0xCEF4, 'X'}, {0xD1B9, 'Y'}, {0xD4D1, 'Z'},
};
constexpr unsigned kLevelOneLast = 0xD7F9;

// The initial by GB2312 order, or a null QChar for a character outside level 1. Both bytes
// must lie in GB2312's A1–FE: GBK puts other characters between those codes (B140 is 盄, zhāo).
QChar levelOneInitial(char32_t c) {
  const QByteArray gbk = toGbk(QString::fromUcs4(&c, 1));
  if (gbk.size() != 2) return {};
  const auto lead = static_cast<unsigned char>(gbk[0]), trail = static_cast<unsigned char>(gbk[1]);
  const unsigned code = lead << 8 | trail;
  if (trail < 0xA1 || trail > 0xFE || code < kLevelOne[0].first || code > kLevelOneLast) return {};
  const auto* block = std::upper_bound(std::begin(kLevelOne), std::end(kLevelOne), code,
                                       [](unsigned v, const Block& b) { return v < b.first; }) - 1;
  return QChar(block->initial);
}

// The initial of ICU's first reading of a Han character.
QChar icuInitial(char32_t c) {
  UErrorCode status = U_ZERO_ERROR;
  if (uscript_getScript(UChar32(c), &status) != USCRIPT_HAN || U_FAILURE(status)) return {};
  thread_local std::unique_ptr<icu::Transliterator> toLatin = [] {
    UErrorCode err = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance("Han-Latin", UTRANS_FORWARD, err));
    return U_SUCCESS(err) ? std::move(t) : nullptr;
  }();
  if (!toLatin) return {};
  icu::UnicodeString s{static_cast<UChar32>(c)};
  toLatin->transliterate(s);
  // Readings may start with a toned vowel (ā): the base letter is what counts.
  const QString latin =
      QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length()).normalized(QString::NormalizationForm_D);
  if (latin.isEmpty() || latin[0].unicode() >= 0x80 || !latin[0].isLetter()) return {};
  return latin[0].toUpper();
}

}  // namespace

QChar pinyinInitial(char32_t c) {
  if (c < 0x80) return {};
  thread_local QHash<char32_t, QChar> known;
  if (const auto it = known.constFind(c); it != known.constEnd()) return *it;
  QChar initial = levelOneInitial(c);
  if (initial.isNull()) initial = icuInitial(c);
  known.insert(c, initial);
  return initial;
}

QString mnemonicCode(const QString& text) {
  QString code;
  for (const char32_t c : text.toUcs4()) {
    if (c < 0x80) {
      code += QChar(char16_t(c)).toUpper();
      continue;
    }
    // Each character gives one, so a code is never longer than its name: a capital that would
    // take more (ß, ﬃ) leaves the character as it is.
    const QChar initial = pinyinInitial(c);
    if (!initial.isNull()) {
      code += initial;
      continue;
    }
    const char32_t upper = QChar::toUpper(c);
    code += QString::fromUcs4(&upper, 1);
  }
  return code;
}

}  // namespace sk::text
