/*
 * Rewrites the ToUnicode map of each composite (Type0) font in a PDF. For each font it parses the
 * written map, loads the embedded TrueType copy through the descendant's descriptor, and asks
 * GlyphText for the installed face named by /BaseFont. textMapFor builds the new map code by code
 * from these three. Only a map that differs is written back as bfchar lines, and the file is then
 * rewritten through Objects.
 */
#include "platform/report/PdfTextMap.h"

#include "platform/report/GlyphText.h"
#include "platform/report/PdfObjects.h"

#include <QMap>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

namespace sk::report {

namespace {

using pdf::Objects;

using TextMap = QMap<quint32, QString>;  // glyph code in the file → the text it stands for

QString utf16(const QString& hex) {
  QString text;
  // Hex whose length is a multiple of four digits is read as UTF-16 units, any other hex as two
  // digits a unit: "0041" and "41" both give A.
  const int digits = hex.size() % 4 == 0 ? 4 : 2;
  for (qsizetype i = 0; i + digits <= hex.size(); i += digits) text += QChar(char16_t(hex.mid(i, digits).toUInt(nullptr, 16)));
  return text;
}

// A bfrange line gives either an array of texts, one per code until either runs out, or one start
// text whose last UTF-16 unit is stepped per code. Ranges that end before they start or span more
// than 65536 codes are skipped.
TextMap readTextMap(const QByteArray& cmap) {
  TextMap map;
  const QString text = QString::fromLatin1(cmap);
  static const QRegularExpression section(QStringLiteral("begin(bfchar|bfrange)(.*?)end\\1"),
                                          QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression one(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]*)>"));
  static const QRegularExpression range(
      QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(?:\\[([^\\]]*)\\]|<([0-9A-Fa-f]*)>)"));
  static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]*)>"));
  for (auto sections = section.globalMatch(text); sections.hasNext();) {
    const auto s = sections.next();
    const bool ranges = s.captured(1) == QLatin1String("bfrange");
    for (auto lines = (ranges ? range : one).globalMatch(s.captured(2)); lines.hasNext();) {
      const auto m = lines.next();
      const quint32 first = m.captured(1).toUInt(nullptr, 16);
      if (!ranges) {
        map.insert(first, utf16(m.captured(2)));
        continue;
      }
      const quint32 last = m.captured(2).toUInt(nullptr, 16);
      if (last < first || last - first > 0xFFFF) continue;
      // An empty destination <> lands here too and, with no array, maps nothing.
      if (m.capturedLength(3) > 0 || m.capturedLength(4) == 0) {
        quint32 code = first;
        for (auto items = hex.globalMatch(m.captured(3)); items.hasNext() && code <= last; ++code)
          map.insert(code, utf16(items.next().captured(1)));
        continue;
      }
      const QString start = utf16(m.captured(4));
      if (start.isEmpty()) continue;
      for (quint32 code = first; code <= last; ++code) {
        QString t = start;
        // <0003> <0005> <0041> maps 3, 4 and 5 to A, B and C.
        t[t.size() - 1] = QChar(char16_t(t.back().unicode() + (code - first)));
        map.insert(code, t);
      }
    }
  }
  return map;
}

QByteArray writeTextMap(const TextMap& map) {
  QByteArray out =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  const QList<quint32> codes = map.keys();
  // QMap keys come in ascending order, and 250 codes give sections of 100, 100 and 50.
  for (qsizetype i = 0; i < codes.size(); i += 100) {  // a section holds at most 100 lines
    const qsizetype end = qMin(codes.size(), i + 100);
    out += QByteArray::number(end - i) + " beginbfchar\n";
    for (qsizetype k = i; k < end; ++k) {
      out += '<' + QByteArray::number(codes[k], 16).toUpper().rightJustified(4, '0') + "> <";
      // Text is written as UTF-16 units, so a character beyond the basic plane becomes its
      // surrogate pair.
      for (const QChar u : map.value(codes[k])) out += QByteArray::number(u.unicode(), 16).toUpper().rightJustified(4, '0');
      out += ">\n";
    }
    out += "endbfchar\n";
  }
  out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return out;
}

// The one character a text is, or 0.
char32_t single(const QString& text) {
  // A surrogate pair counts as one character, while "fi" is two and gives 0.
  const QList<uint> c = text.toUcs4();
  return c.size() == 1 ? c[0] : 0;
}

// The embedded font of a composite font, loaded; invalid when it has none.
QRawFont embeddedFont(const Objects& pdf, const QByteArray& fontHead) {
  const int descendant = Objects::reference(fontHead, "/DescendantFonts");
  const int descriptor = descendant ? Objects::reference(pdf.head(descendant), "/FontDescriptor") : 0;
  const int file = descriptor ? Objects::reference(pdf.head(descriptor), "/FontFile2") : 0;
  const auto data = file ? pdf.stream(file) : std::nullopt;
  if (!data || data->isEmpty()) return {};
  return QRawFont(*data, 1000, QFont::PreferNoHinting);
}

int glyphCount(const QRawFont& font) {
  const QByteArray maxp = font.fontTable("maxp");
  // This is numGlyphs, the big-endian 16-bit value at offset 4 of the maxp table, or 0 when the
  // table is shorter.
  return maxp.size() >= 6 ? qFromBigEndian<quint16>(maxp.constData() + 4) : 0;
}

// The text map of one font, every glyph it draws standing for its character.
TextMap textMapFor(const TextMap& written, GlyphText* face, const QRawFont& embedded) {
  TextMap map;
  const int glyphs = embedded.isValid() ? glyphCount(embedded) : 0;
  // Covers every glyph of the embedded copy and every code the written map names, whichever
  // reaches further.
  const quint32 end = qMax<quint32>(glyphs, written.isEmpty() ? 0 : written.lastKey() + 1);
  for (quint32 code = 0; code < end; ++code) {
    const QString old = written.value(code);
    const char32_t c = single(old);
    QString text;
    // A U+0000 entry counts as none and is dropped unless its code is 0.
    const bool nothing = old.isEmpty() || old == QString(QChar(0));
    if (code == 0 && nothing) {
      text = QString(QChar::ReplacementCharacter);  // the box drawn for what no font has
    } else if (face && c != 0) {
      text = face->text(face->glyph(c));
    } else if (face && old.isEmpty() && code < quint32(glyphs)) {
      const quint32 g = face->glyphLike(embedded, code);
      if (g != 0) text = face->text(g);
    }
    if (text.isEmpty() && !nothing) text = old;  // nothing better known
    if (!text.isEmpty()) map.insert(code, text);
  }
  return map;
}

}  // namespace

// The very input comes back when Objects cannot read it or no map changed.
QByteArray fixPdfTextMap(const QByteArray& file, const QStringList& families) {
  auto pdf = Objects::read(file);
  if (!pdf) return file;
  static const QRegularExpression composite(QStringLiteral("/Subtype\\s*/Type0(?![A-Za-z0-9])"));
  bool changed = false;
  QSet<int> done;
  for (const int number : pdf->numbers()) {
    const QByteArray head = pdf->head(number);
    if (!composite.match(QString::fromLatin1(head)).hasMatch()) continue;
    const int toUnicode = Objects::reference(head, "/ToUnicode");
    // A ToUnicode stream shared by several fonts is rebuilt once, from the first font that names
    // it.
    if (toUnicode == 0 || done.contains(toUnicode)) continue;
    done.insert(toUnicode);
    const auto cmap = pdf->stream(toUnicode);
    if (!cmap) continue;
    const TextMap written = readTextMap(*cmap);
    const QRawFont embedded = embeddedFont(*pdf, head);
    // With a null face, textMapFor only adds U+FFFD for code 0 and keeps the written entries.
    GlyphText* face = GlyphText::face(Objects::name(head, "/BaseFont"), embedded.fontTable("name"), families);
    const TextMap map = textMapFor(written, face, embedded);
    if (map == written) continue;
    pdf->replaceStream(toUnicode, writeTextMap(map));
    changed = true;
  }
  return changed ? pdf->write() : file;
}

}  // namespace sk::report
