/*
 * Turns search-condition text into SQL and builds that text from a condition's parts. In the text,
 * captions stand in square brackets, connectors are (并且) or (或者), dates sit between # signs, and
 * values sit between the open and close quotes with apostrophes and close quotes doubled.
 * TranslateConditionToSql splits the text into values and outside text, maps captions through a
 * CaptionColumnMap and gives [包含] values a LIKE pattern. RestoreApostrophes turns quoted values
 * into apostrophe literals. ConditionColourRuns and ColourConditionText colour the brackets in the
 * edit box.
 */
#include "lists/SearchCondition.h"

#include "frame/SharedRoutines.h"
#include "platform/db/LikeText.h"

#include <QRegularExpression>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace sk::lists {

namespace {

const QString kBlanks = QStringLiteral("       ");  // seven
const QChar kApostrophe = QLatin1Char('\'');

// A piece of a condition: text outside values, or the content of one value (as written,
// with its doubled apostrophes and quotes).
struct Piece {
  QString text;
  bool value = false;
  bool closed = true;  // a value whose closing quote was found
};

// Splits a condition into outside text and values. A value runs from ‘ to the first ’ that
// is not doubled; one without its closing quote runs to the end.
QList<Piece> splitValues(const QString& s) {
  QList<Piece> pieces;
  QString outside;
  int i = 0;
  while (i < s.size()) {
    if (s[i] != kOpenQuote) {
      outside += s[i++];
      continue;
    }
    // The outside text gathered so far becomes its own piece before the value starts; the comma
    // operator appends it and then clears it.
    if (!outside.isEmpty()) pieces.append({outside, false, true}), outside.clear();
    QString content;
    bool closed = false;
    ++i;
    while (i < s.size()) {
      if (s[i] == kCloseQuote) {
        // A doubled close quote stays doubled in the content and doesn't end the value: ‘A’’B’
        // gives the content A’’B, closed.
        if (i + 1 < s.size() && s[i + 1] == kCloseQuote) {
          content += kCloseQuote;
          content += kCloseQuote;
          i += 2;
          continue;
        }
        closed = true;
        ++i;
        break;
      }
      content += s[i++];
    }
    // A value that reaches the end without a single close quote is kept but marked open: ‘abc
    // gives the content abc with closed false.
    pieces.append({content, true, closed});
  }
  if (!outside.isEmpty()) pieces.append({outside, false, true});
  return pieces;
}

QString joinValue(const Piece& p) {
  // Puts a value back as written; an open one gets no close quote, so the text comes back
  // unchanged.
  return kOpenQuote + p.text + (p.closed ? QString(kCloseQuote) : QString());
}

// A date between # signs: 2009/01/05, optionally with a time of day.
std::optional<QString> dateLiteral(const QString& inside) {
  // Takes a four-digit year, a one- or two-digit month and day, / or - between them, and an
  // optional hours:minutes with optional seconds. Time parts that are missing capture empty, and
  // toInt makes them 0.
  static const QRegularExpression re(
      QStringLiteral("^\\s*(\\d{4})[/-](\\d{1,2})[/-](\\d{1,2})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
  const auto m = re.match(inside);
  if (!m.hasMatch()) return std::nullopt;
  const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
  // Impossible values such as 2009/02/30 or 25:00 give none, and translateOutside then copies the
  // # as ordinary text.
  if (!d.isValid() || !t.isValid()) return std::nullopt;
  return d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + t.toString(QStringLiteral("HH:mm:ss"));
}

// The SQL form of text outside values.
QString translateOutside(const QString& s, const CaptionColumnMap& map) {
  static const QString connectors[][2] = {{QStringLiteral("(并且)"), QStringLiteral("and")},
                                          {QStringLiteral("(或者)"), QStringLiteral("or")}};
  QString out;
  int i = 0;
  while (i < s.size()) {
    const QChar c = s[i];
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      // CR LF is one line break.
      i += (c == QLatin1Char('\r') && i + 1 < s.size() && s[i + 1] == QLatin1Char('\n')) ? 2 : 1;
      out += QLatin1Char(' ');
      continue;
    }
    // A bracketed word is replaced only when it is 包含, 范围, ID or a caption in map. Otherwise, or
    // with no ] after it, the [ is copied and scanning goes on one character at a time.
    if (c == QLatin1Char('[')) {
      const int close = s.indexOf(QLatin1Char(']'), i + 1);
      if (close > i) {
        const QString inside = s.mid(i + 1, close - i - 1);
        std::optional<QString> word;
        if (inside == QStringLiteral("包含"))
          word = QStringLiteral("like");
        else if (inside == QStringLiteral("范围"))
          word = QStringLiteral("BETWEEN");
        else if (inside == QStringLiteral("ID"))
          word = QStringLiteral("ID");
        else
          word = map.expression(inside);
        if (word) {
          out += *word;
          i = close + 1;
          continue;
        }
      }
    } else if (c == QLatin1Char('(')) {
      // Only exact (并且) and (或者) become and or or; any other ( is copied, so grouping parentheses
      // pass through.
      bool done = false;
      for (const auto& [from, to] : connectors) {
        if (QStringView(s).mid(i).startsWith(from)) {
          out += to;
          i += int(from.size());
          done = true;
          break;
        }
      }
      if (done) continue;
    } else if (c == QLatin1Char('#')) {
      const int close = s.indexOf(QLatin1Char('#'), i + 1);
      if (close > i) {
        // An accepted #date# becomes the date between the open and close quotes, the same form as
        // a typed value: #2009/1/5 8:3# gives ‘2009-01-05 08:03:00’.
        if (const auto date = dateLiteral(s.mid(i + 1, close - i - 1))) {
          out += kOpenQuote + *date + kCloseQuote;
          i = close + 1;
          continue;
        }
      }
    }
    out += c;
    ++i;
  }
  return out;
}

bool isPlainNumber(const QString& t) {
  // Accepts signed decimals with an optional exponent: 12, -3.5, 5., .5 and 1e3 pass; 1,000 does
  // not.
  static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
  return re.match(t).hasMatch();
}

// A number as typed, or, when it is none, a quoted value.
QString numberValue(const QString& typed) {
  const QString t = typed.trimmed();
  // The test uses the trimmed text, but the quoted fallback keeps it untrimmed: " 12 " gives 12,
  // and "12 pcs" gives ‘12 pcs’.
  return isPlainNumber(t) ? t : QuoteConditionValue(typed);
}

QString escapeValue(const QString& text) {
  // Doubles each apostrophe and each close quote, so a value can hold them without ending early:
  // O'Neil gives O''Neil.
  QString e;
  e.reserve(text.size() + 4);
  for (const QChar c : text) {
    e += c;
    if (c == kApostrophe || c == kCloseQuote) e += c;
  }
  return e;
}

QString bracketed(const QString& caption) { return QLatin1Char('[') + caption + QLatin1Char(']'); }

}  // namespace

// Index 0 of each kind is the operator that ComposeConditionBody treats specially; kinds without a
// case get no operators.
QStringList ConditionOperators(int kind) {
  const QStringList comparisons{QStringLiteral("="),  QStringLiteral(">="), QStringLiteral("<="),
                                QStringLiteral("<>"), QStringLiteral(">"),  QStringLiteral("<")};
  switch (kind) {
    case DateCondition:
    case NumberCondition: return QStringList{QStringLiteral("范围")} + comparisons;
    case TextCondition: return {QStringLiteral("包含"), QStringLiteral("="), QStringLiteral("<>")};
    case CategoryTreeCondition: return {QStringLiteral("=%"), QStringLiteral("="), QStringLiteral("<>")};
    case CategoryBoxCondition: return {QStringLiteral("="), QStringLiteral("<>")};
    default: return {};
  }
}

QString ComposeConditionBody(const ConditionParts& c) {
  const QStringList ops = ConditionOperators(c.kind);
  // An index out of range, which is every index for a kind without operators, gives an empty body.
  if (c.operatorIndex < 0 || c.operatorIndex >= ops.size()) return {};
  const QString op = ops[c.operatorIndex];
  const QString field = bracketed(c.caption);
  const bool special = c.operatorIndex == 0;
  switch (c.kind) {
    case DateCondition: {
      const QString hash = QStringLiteral("#");
      if (special)
        return field + QStringLiteral(" [范围] #") + FormatDate(c.date1) + QStringLiteral("# and #") +
               FormatDate(c.date2) + hash;
      return field + op + hash + FormatDate(c.date1) + hash;
    }
    case TextCondition:
      // For 包含 the value is escaped and put between % signs: caption 名称 with A'B gives [名称] [包含]
      // ‘%A''B%’.
      if (special)
        return field + QStringLiteral(" [包含] ") + kOpenQuote + QLatin1Char('%') + escapeValue(c.value1) +
               QLatin1Char('%') + kCloseQuote;
      return field + op + QuoteConditionValue(c.value1);
    case NumberCondition:
      // For 范围 the result has the form [数量] [范围] 1 and 5, each end passed as a number or else as a
      // quoted value.
      if (special)
        return field + QStringLiteral(" [范围] ") + numberValue(c.value1) + QStringLiteral(" and ") +
               numberValue(c.value2);
      return field + op + numberValue(c.value1);
    case CategoryBoxCondition: return field + op + QuoteConditionValue(c.value1);
    default: return {};
  }
}

QString ConditionPrefix(const QString& connector, CaretPlace where) {
  // Seven blanks when there is no connector or the caret is at the start. Otherwise it is the
  // connector in brackets, with a line break before it when the caret is at a line's end: 或者 at
  // EndOfLine gives \r\n(或者) followed by a space.
  if (connector.isEmpty() || where == CaretPlace::AtStart) return kBlanks;
  const QString inPlace = QLatin1Char('(') + connector + QStringLiteral(") ");
  return where == CaretPlace::EndOfLine ? QStringLiteral("\r\n") + inPlace : inPlace;
}

QString QuoteConditionValue(const QString& text) { return kOpenQuote + escapeValue(text) + kCloseQuote; }

// table.column keeps only the column (SPSJ.MC gives MC), and a bare identifier stays as it is. Any
// other expression is put in brackets so that an operator after it applies to all of it: a+b gives
// (a+b).
CaptionColumnMap::CaptionColumnMap(const std::vector<ListColumnSpec>& specs) {
  static const QRegularExpression plainColumn(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*\\.([A-Za-z_][A-Za-z0-9_]*)$"));
  static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  for (const ListColumnSpec& s : specs) {
    const QString e = s.expression();
    // An empty caption or expression is skipped, and the first column with a caption wins over
    // later ones with the same caption.
    if (s.caption.isEmpty() || e.isEmpty() || map_.contains(s.caption)) continue;
    if (const auto m = plainColumn.match(e); m.hasMatch())
      map_.insert(s.caption, m.captured(1));
    else if (identifier.match(e).hasMatch())
      map_.insert(s.caption, e);
    else
      map_.insert(s.caption, QLatin1Char('(') + e + QLatin1Char(')'));
  }
}

CaptionColumnMap CaptionColumnMap::forListKind(int kind) { return CaptionColumnMap(ReadListColumnSpecs(kind)); }

std::optional<QString> CaptionColumnMap::expression(const QString& caption) const {
  const auto it = map_.constFind(caption);
  if (it == map_.constEnd()) return std::nullopt;
  return *it;
}

// The value of a [包含] condition: the text between its "%" signs, contained as it stands.
QString containsValue(const Piece& p) {
  QString inner = p.text;
  // Strips at most one % at each end, the ones ComposeConditionBody added, then rebuilds the
  // pattern from LikeLiteral's form of the inner text with db::kLikeEscapeChar as the escape
  // character.
  if (inner.startsWith(QLatin1Char('%'))) inner.remove(0, 1);
  if (inner.endsWith(QLatin1Char('%'))) inner.chop(1);
  return kOpenQuote + QLatin1Char('%') + db::LikeLiteral(inner) + QLatin1Char('%') + kCloseQuote +
         QStringLiteral(" escape ") + kOpenQuote + db::kLikeEscapeChar + kCloseQuote;
}

QString TranslateConditionToSql(const QString& text, const CaptionColumnMap& map) {
  static const QRegularExpression containsWord(QStringLiteral("\\[包含\\]\\s*$"));
  QString out;
  bool contains = false;  // the value follows [包含]
  for (const Piece& p : splitValues(text)) {
    if (!p.value) {
      out += translateOutside(p.text, map);
      contains = containsWord.match(p.text).hasMatch();
    } else {
      // Only a closed value right after outside text ending in [包含] becomes a LIKE pattern; the
      // flag is reset after every value.
      out += contains && p.closed ? containsValue(p) : joinValue(p);
      contains = false;
    }
  }
  return out;
}

QString RestoreApostrophes(const QString& sql) {
  QString out;
  // Outside text is copied unchanged. A doubled close quote becomes one, and each apostrophe,
  // single or already doubled, becomes two: ‘O'Neil’ and ‘O''Neil’ both give 'O''Neil'.
  for (const Piece& p : splitValues(sql)) {
    if (!p.value) {
      out += p.text;
      continue;
    }
    out += kApostrophe;
    const QString& v = p.text;
    for (int i = 0; i < v.size(); ++i) {
      if (v[i] == kCloseQuote) {
        out += kCloseQuote;  // written twice inside the value
        ++i;
      } else if (v[i] == kApostrophe) {
        out += QStringLiteral("''");
        if (i + 1 < v.size() && v[i + 1] == kApostrophe) ++i;
      } else {
        out += v[i];
      }
    }
    // A value without its closing quote stays open, and the database refuses it.
    if (p.closed) out += kApostrophe;
  }
  return out;
}

QList<ColourRun> ConditionColourRuns(const QString& text) {
  // The non-greedy match stops at the first closing bracket, and . matches no line break, so a
  // pair split across lines isn't coloured. A run's length is the inner text plus its two
  // brackets.
  static const QRegularExpression square(QStringLiteral("\\[(.*?)\\]"));
  static const QRegularExpression round(QStringLiteral("\\((.*?)\\)"));
  QList<ColourRun> runs;
  // All blue runs come before the red ones, so where they overlap ColourConditionText leaves the
  // red.
  for (const auto& [re, colour] : {std::pair{&square, QColor(0, 0, 255)}, std::pair{&round, QColor(255, 0, 0)}}) {
    for (auto it = re->globalMatch(text); it.hasNext();) {
      const auto m = it.next();
      runs.append({int(m.capturedStart()), int(m.capturedLength(1)) + 2, colour});
    }
  }
  return runs;
}

void ColourConditionText(QTextEdit* box) {
  if (!box) return;
  QTextCursor c(box->document());
  // A single edit block makes the recolouring one undo step. The whole text is reset to the
  // default format first, so brackets that were removed lose their colour.
  c.beginEditBlock();
  c.select(QTextCursor::Document);
  c.setCharFormat(QTextCharFormat());
  QTextCharFormat run;
  run.setFontFamilies({QStringLiteral("宋体")});
  run.setFontPointSize(9);
  run.setFontWeight(QFont::Normal);
  run.setFontItalic(false);
  run.setFontUnderline(false);
  for (const ColourRun& r : ConditionColourRuns(box->toPlainText())) {
    run.setForeground(r.colour);
    c.setPosition(r.start);
    c.setPosition(r.start + r.length, QTextCursor::KeepAnchor);
    c.setCharFormat(run);
  }
  c.endEditBlock();
  QTextCursor end(box->document());
  end.movePosition(QTextCursor::End);
  box->setTextCursor(end);
}

}  // namespace sk::lists
