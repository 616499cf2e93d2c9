#pragma once
// Pinyin initials of Chinese characters, and the mnemonic codes made of them.
#include <QChar>
#include <QString>

namespace sk::text {

// The capital initial of the character's usual reading, or a null QChar when it has none
// (punctuation, symbols, letters). The 3,755 first-level characters of GB2312 take it from their
// place in GB2312, which orders them by that reading (长 is C, as in 长袖); other characters take
// the first reading of ICU's Han-Latin transform.
QChar pinyinInitial(char32_t c);

// ASCII upper-cased, each Chinese character the initial of its reading, any other character
// kept (upper-cased where its capital is one character: é → É, ß stays): 长袖衬衫 XL → CXCS XL.
// One character of code for each character of text, so a code fits where its name fits.
QString mnemonicCode(const QString& text);

}  // namespace sk::text
