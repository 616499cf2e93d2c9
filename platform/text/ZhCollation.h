#pragma once
// The Chinese text order of the shop: digits and Latin first, then Chinese by pinyin, as
// Jet's PRC sort order gave. The SQL collation "zh" and the lists' own sorting share it, so
// a list sorted on screen agrees with ORDER BY ... COLLATE zh.
#include <QString>

struct UCollator;

namespace sk::text {

// A new ICU collator with that order; the caller closes it (ucol_close). nullptr on failure.
UCollator* openZhCollator();

// <0, 0 or >0 as a sorts before, with or after b. Case sensitive: texts that differ only in
// case are not equal (lower case first); otherwise case is ignored.
int compareZh(const QString& a, const QString& b, bool caseSensitive = true);

}  // namespace sk::text
