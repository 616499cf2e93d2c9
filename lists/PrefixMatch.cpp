#include "lists/PrefixMatch.h"

#include "platform/db/ColumnInfo.h"
#include "platform/db/LikeText.h"

#include <QRegularExpression>
#include <QStringList>
#include <limits>

namespace sk::lists {

namespace {

// Case variants are made of at most this many letters; longer texts are narrowed by the
// LIKE that stays in the condition.
constexpr int kMaxCaseLetters = 4;

// "column like ?" for values beginning with text as it stands; the pattern goes to args.
QString beginsLike(const QString& column, const QString& text, QVariantList& args) {
  args << QString(db::LikeLiteral(text) + '%');
  return column + " like ?" + db::LikeEscapeClause();
}

bool isAsciiLetter(QChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The smallest text greater than every text that begins with prefix; empty when there is
// none (the last character is the highest code point).
QString successor(const QString& prefix) {
  QList<uint> cps = prefix.toUcs4();
  while (!cps.isEmpty()) {
    uint last = cps.takeLast() + 1;
    if (last >= 0xD800 && last <= 0xDFFF) last = 0xE000;
    if (last <= 0x10FFFF) {
      cps << last;
      return QString::fromUcs4(reinterpret_cast<const char32_t*>(cps.constData()), cps.size());
    }
  }
  return {};
}

// prefix with every combination of upper and lower case of its ASCII letters.
QStringList caseVariants(const QString& prefix) {
  QStringList out{QString()};
  for (QChar c : prefix) {
    QStringList next;
    for (const QString& v : out) {
      if (isAsciiLetter(c)) next << v + c.toLower() << v + c.toUpper();
      else next << v + c;
    }
    out = next;
  }
  return out;
}

QString binaryTextCondition(const QString& column, const QString& text, QVariantList& args) {
  // Every match begins with a case variant of the text.
  QString prefix;
  int letters = 0;
  for (QChar c : text) {
    if (isAsciiLetter(c) && ++letters > kMaxCaseLetters) break;
    prefix += c;
  }
  if (prefix.isEmpty()) return "(" + beginsLike(column, text, args) + ")";
  QStringList ranges;
  for (const QString& v : caseVariants(prefix)) {
    const QString next = successor(v);
    if (next.isEmpty()) {
      ranges << column + " >= ? collate binary";
      args << v;
    } else {
      ranges << "(" + column + " >= ? collate binary and " + column + " < ? collate binary)";
      args << v << next;
    }
  }
  return "((" + ranges.join(" or ") + ") and " + beginsLike(column, text, args) + ")";
}

// Integers whose decimal text begins with digits (no leading zero): from digits·10^k to
// (digits+1)·10^k − 1 for each k that stays within 64 bits.
void positiveRanges(const QString& digits, QList<QPair<qint64, qint64>>& out) {
  bool ok = false;
  const qint64 d = digits.toLongLong(&ok);
  if (!ok) return;
  constexpr qint64 kMax = std::numeric_limits<qint64>::max();
  __int128 low = d, high = __int128(d) + 1;
  while (low <= kMax) {
    out.append({qint64(low), qint64(std::min<__int128>(high - 1, kMax))});
    low *= 10, high *= 10;
  }
}

QString integerCondition(const QString& column, const QString& text, QVariantList& args) {
  // The decimal text of an integer: "0", or an optional "-" and digits without a leading 0.
  static const QRegularExpression canonicalStart(QStringLiteral("^(0|-|-?[1-9][0-9]*)$"));
  if (!canonicalStart.match(text).hasMatch()) return {};
  if (text == QLatin1String("0")) {
    args << 0;
    return "(" + column + " = ?)";
  }
  if (text == QLatin1String("-")) {
    args << 0;
    return "(" + column + " < ?)";
  }
  const bool negative = text.startsWith('-');
  QList<QPair<qint64, qint64>> ranges;
  positiveRanges(negative ? text.mid(1) : text, ranges);
  QStringList terms;
  for (const auto& [low, high] : ranges) {
    terms << column + " between ? and ?";
    if (negative) args << -high << -low;  // −(2^63 − 1) is the lowest reached; −2^63 has no range
    else args << low << high;
  }
  if (negative && QStringLiteral("-9223372036854775808").startsWith(text) && text.size() >= 2) {
    // The one integer whose negation does not fit: its text begins with every prefix of itself.
    terms << column + " = ?";
    args << std::numeric_limits<qint64>::min();
  }
  return terms.isEmpty() ? QString() : "(" + terms.join(" or ") + ")";
}

}  // namespace

ColumnKind columnKind(db::Connection& db, const QString& table, const QString& column) {
  const db::ColumnInfo info = db::columnInfo(db, table, column);
  if (!info.found || !info.strictTable) return ColumnKind::Other;
  if (info.declaredType == QLatin1String("INTEGER") || info.declaredType == QLatin1String("INT"))
    return ColumnKind::Integer;
  if (info.declaredType == QLatin1String("TEXT")) {
    if (info.collation == QLatin1String("BINARY")) return ColumnKind::BinaryText;
    if (info.collation == QLatin1String("NOCASE")) return ColumnKind::NocaseText;
  }
  return ColumnKind::Other;
}

QString beginsWithCondition(const QString& column, ColumnKind kind, const QString& text, QVariantList& args) {
  switch (kind) {
    case ColumnKind::Integer: return integerCondition(column, text, args);
    case ColumnKind::BinaryText: return binaryTextCondition(column, text, args);
    case ColumnKind::NocaseText:
    case ColumnKind::Other: break;
  }
  return "(" + beginsLike(column, text, args) + ")";
}

}  // namespace sk::lists
