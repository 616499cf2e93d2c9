#include "platform/report/PdfTextMap.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>

namespace sk::report {

namespace {

using Equivalents = QHash<char16_t, char16_t>;  // radical → ideograph

bool isRadical(uint c) { return c >= 0x2E80 && c <= 0x2FDF; }  // CJK radicals supplement, Kangxi radicals

QString range(char16_t first, char16_t last) {
  QString s;
  s.reserve(last - first + 1);
  for (char32_t c = first; c <= last; ++c) s.append(QChar(char16_t(c)));
  return s;
}

// The ideograph drawn with the same glyph as each radical in this family's font.
const Equivalents& equivalentsOf(const QString& family) {
  static QHash<QString, Equivalents> cache;
  const auto found = cache.constFind(family);
  if (found != cache.constEnd()) return *found;
  Equivalents& map = cache[family];
  // The face Chinese text in this family is drawn with: the family's own, or the one it falls
  // back to when it has no Chinese.
  const QRawFont font = QRawFont::fromFont(QFont(family), QFontDatabase::SimplifiedChinese);
  if (!font.isValid()) return map;
  const QString radicals = range(0x2E80, 0x2FDF);
  const QList<quint32> radicalGlyphs = font.glyphIndexesForString(radicals);
  QHash<quint32, char16_t> wanted;  // glyph → radical
  for (int i = 0; i < radicals.size() && i < radicalGlyphs.size(); ++i)
    if (radicalGlyphs[i] != 0) wanted.insert(radicalGlyphs[i], radicals[i].unicode());
  // Unified ideographs first, then extension A and the compatibility block.
  for (const auto& [first, last] : {std::pair<char16_t, char16_t>{0x4E00, 0x9FFF}, {0x3400, 0x4DBF}, {0xF900, 0xFAFF}}) {
    const QString block = range(first, last);
    const QList<quint32> glyphs = font.glyphIndexesForString(block);
    for (int i = 0; i < block.size() && i < glyphs.size(); ++i) {
      const auto radical = wanted.constFind(glyphs[i]);
      if (radical != wanted.constEnd() && !map.contains(*radical)) map.insert(*radical, block[i].unicode());
    }
  }
  return map;
}

// Replaces a 4-digit hex code <XXXX> at `at` (pointing at '<') when it is a radical.
void fixCode(QByteArray& pdf, qsizetype at, const QList<const Equivalents*>& maps) {
  bool ok = false;
  const uint code = pdf.mid(at + 1, 4).toUInt(&ok, 16);
  if (!ok || !isRadical(code)) return;
  for (const Equivalents* map : maps) {
    const auto ideograph = map->constFind(char16_t(code));
    if (ideograph == map->constEnd()) continue;
    const QByteArray hex = QByteArray::number(uint(*ideograph), 16).toUpper().rightJustified(4, '0');
    pdf.replace(at + 1, 4, hex);  // same length: every offset in the file stays right
    return;
  }
}

// Fixes the destination codes of one ToUnicode CMap stream lying in pdf[from, to).
void fixCMap(QByteArray& pdf, qsizetype from, qsizetype to, const QList<const Equivalents*>& maps) {
  const QString text = QString::fromLatin1(pdf.mid(from, to - from));
  static const QRegularExpression charLine(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
  static const QRegularExpression rangeLine(
      QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(\\[[^\\]]*\\]|<[0-9A-Fa-f]+>)"));
  static const QRegularExpression code(QStringLiteral("<[0-9A-Fa-f]{4}>"));
  qsizetype section = 0;  // section by section: a bfchar line maps one code, a bfrange line a range
  while (true) {
    const qsizetype charStart = text.indexOf(QLatin1String("beginbfchar"), section);
    const qsizetype rangeStart = text.indexOf(QLatin1String("beginbfrange"), section);
    if (charStart < 0 && rangeStart < 0) break;
    const bool ranges = charStart < 0 || (rangeStart >= 0 && rangeStart < charStart);
    const qsizetype start = ranges ? rangeStart : charStart;
    const qsizetype end = text.indexOf(ranges ? QLatin1String("endbfrange") : QLatin1String("endbfchar"), start);
    if (end < 0) break;
    auto it = (ranges ? rangeLine : charLine).globalMatch(text.left(end), start);
    while (it.hasNext()) {
      const auto m = it.next();
      if (!ranges) {
        if (m.capturedLength(2) == 4) fixCode(pdf, from + m.capturedStart(2) - 1, maps);
        continue;
      }
      const QString target = m.captured(3);
      if (target.startsWith('[')) {
        auto codes = code.globalMatch(target);
        while (codes.hasNext()) fixCode(pdf, from + m.capturedStart(3) + codes.next().capturedStart(), maps);
      } else if (target.size() == 6 && m.captured(1).compare(m.captured(2), Qt::CaseInsensitive) == 0) {
        fixCode(pdf, from + m.capturedStart(3), maps);  // a range of one glyph
      }
    }
    section = end;
  }
}

}  // namespace

QByteArray fixPdfTextMap(const QByteArray& pdf, const QStringList& families) {
  QList<const Equivalents*> maps;
  for (const QString& family : families) maps.append(&equivalentsOf(family));
  QByteArray out = pdf;
  static const QRegularExpression toUnicode(QStringLiteral("/ToUnicode (\\d+) 0 R"));
  QSet<QByteArray> done;
  auto refs = toUnicode.globalMatch(QString::fromLatin1(pdf));
  while (refs.hasNext()) {
    const QByteArray object = refs.next().captured(1).toLatin1();
    if (done.contains(object)) continue;
    done.insert(object);
    const QByteArray header = "\n" + object + " 0 obj";
    const qsizetype at = out.indexOf(header);
    const qsizetype stream = at < 0 ? -1 : out.indexOf("stream", at);
    const qsizetype end = stream < 0 ? -1 : out.indexOf("endstream", stream);
    if (end < 0) continue;
    const QByteArray dictionary = out.mid(at, stream - at);
    if (dictionary.contains("/Filter")) continue;  // a compressed map: Qt writes none
    fixCMap(out, stream, end, maps);
  }
  return out;
}

}  // namespace sk::report
