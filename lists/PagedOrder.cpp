/*
 * Splits, completes and turns round ORDER BY texts, and recognises plain single-table selects.
 * OrderTerms splits at top-level commas outside quotes and brackets. readTerm peels the direction
 * and the NULLS placement off a term's end, and IsRowKeyTerm and ReversedOrder build on it.
 * TotalOrder appends a key unless some term already is one. SplitPlainSelect works by text
 * matching alone: any listed keyword or a second "from" rules a statement out.
 */
#include "lists/PagedOrder.h"

#include <QRegularExpression>

namespace sk::lists {

namespace {

// A term read from its end: the expression (a collation stays with it), its direction and
// where its NULLs go.
struct Term {
  QString expression;
  bool descending = false;
  QString nulls;  // "first", "last" or empty
};

Term readTerm(const QString& text) {
  // The lazy first group leaves the optional tails to the later groups. For example, "name collate
  // nocase desc nulls last" gives the expression "name collate nocase", descending, with nulls
  // "last".
  static const QRegularExpression tail(
      QStringLiteral("^(.*?)(?:\\s+(asc|desc))?(?:\\s+nulls\\s+(first|last))?$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  const auto m = tail.match(text.trimmed());
  Term t;
  t.expression = m.captured(1).trimmed();
  t.descending = m.captured(2).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
  t.nulls = m.captured(3).toLower();
  return t;
}

// Words that make a statement more than one plain table read, looked for anywhere in it.
bool hasCompoundWord(const QString& sql) {
  static const QRegularExpression words(QStringLiteral("\\b(union|intersect|except|join|group|order|limit|having|window)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
  return words.match(sql).hasMatch();
}

}  // namespace

QStringList OrderTerms(const QString& orderBy) {
  QStringList terms;
  QString current;
  int depth = 0;
  QChar quote;
  for (const QChar c : orderBy) {
    // Inside a quote only its closing character counts, so commas and brackets there never split.
    // A doubled quote closes and reopens, which comes to the same thing.
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == '\'' || c == '"' || c == '`') {
      quote = c;
    } else if (c == '[') {
      quote = QChar(']');
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (c == ',' && depth == 0) {
      if (!current.trimmed().isEmpty()) terms << current.trimmed();
      current.clear();
      continue;
    }
    current += c;
  }
  if (!current.trimmed().isEmpty()) terms << current.trimmed();
  return terms;
}

bool IsRowKeyTerm(const QString& term) {
  // An optional table prefix (plain, quoted or bracketed) before ID, rowid, _rowid_ or oid.
  // "SPSJ.ID desc" matches; "SPID" does not.
  static const QRegularExpression key(
      QStringLiteral("^(?:(?:[A-Za-z_][A-Za-z0-9_]*|\"[^\"]+\"|\\[[^\\]]+\\])\\.)?(?:ID|\"ID\"|\\[ID\\]|rowid|_rowid_|oid)$"),
      QRegularExpression::CaseInsensitiveOption);
  return key.match(readTerm(term).expression).hasMatch();
}

QString TotalOrder(const QString& orderBy, const QString& key) {
  const QStringList terms = OrderTerms(orderBy);
  if (terms.isEmpty()) return {};
  for (const QString& t : terms)
    if (IsRowKeyTerm(t)) return terms.join(QStringLiteral(", "));
  // "name desc" with key "ID" gives "name desc, ID".
  return terms.join(QStringLiteral(", ")) + QStringLiteral(", ") + key;
}

QString ReversedOrder(const QString& orderBy) {
  QStringList out;
  for (const QString& text : OrderTerms(orderBy)) {
    const Term t = readTerm(text);
    // A term without a direction counts as ascending and so gets desc.
    QString r = t.expression + (t.descending ? QStringLiteral(" asc") : QStringLiteral(" desc"));
    if (!t.nulls.isEmpty())
      r += t.nulls == QLatin1String("first") ? QStringLiteral(" nulls last") : QStringLiteral(" nulls first");
    out << r;
  }
  return out.join(QStringLiteral(", "));
}

PlainSelectParts SplitPlainSelect(const QString& sql) {
  static const QRegularExpression plain(
      QStringLiteral("^(select\\s.+?)\\s(from\\s+([A-Za-z_][A-Za-z0-9_]*)(?:\\s+where\\b.*)?)$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  QString s = sql.trimmed();
  while (s.endsWith(';')) s = s.chopped(1).trimmed();
  // Words are matched anywhere, string literals included, and any such statement counts as not
  // plain.
  if (hasCompoundWord(s)) return {};
  const auto m = plain.match(s);
  if (!m.hasMatch()) return {};
  // A second "from" (a subquery among the fields or in the condition) reads more than the one table.
  static const QRegularExpression from(QStringLiteral("\\bfrom\\b"), QRegularExpression::CaseInsensitiveOption);
  if (s.count(from) != 1) return {};
  PlainSelectParts parts{m.captured(1), m.captured(3), m.captured(2)};
  // A bound value among the fields: the table is kept for PlainSelectTable, but with the source
  // empty, readPage's keyed path is not taken.
  if (parts.fields.contains('?')) return {{}, parts.table, {}};
  return parts;
}

QString PlainSelectTable(const QString& sql) { return SplitPlainSelect(sql).table; }

}  // namespace sk::lists
