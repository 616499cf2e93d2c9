/*
 * Reads a PDF laid out as one revision with a classic cross-reference table, cuts it into the
 * bytes of each object, and writes it back after streams are replaced. read parses startxref, the
 * table and the trailer, then splits the file at each used object's offset. Every other method
 * works on those spans. write lays out the header, the spans in their first order, a rebuilt table
 * and the kept trailer, so each offset follows from the new sizes. inflate and deflate wrap zlib
 * for FlateDecode data.
 */
#include "platform/report/PdfObjects.h"

#include <QRegularExpression>
#include <algorithm>
#include <zlib.h>

namespace sk::report::pdf {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

// Reads the whitespace-separated word at `at` and moves past it.
QByteArray word(const QByteArray& text, qsizetype& at) {
  while (at < text.size() && isSpace(text[at])) ++at;
  // At the end of the text the word is empty, and each conversion or keyword test in read then
  // fails.
  const qsizetype start = at;
  while (at < text.size() && !isSpace(text[at])) ++at;
  return text.mid(start, at - start);
}

// Where the keyword "stream" that opens the object's data stands; -1 when it has none.
qsizetype streamKeyword(const QByteArray& span) {
  // Skips the tail of endstream (a 'd' before it) and needs an end-of-line after the keyword, so
  // "stream" inside a name or string is passed over.
  for (qsizetype at = span.indexOf("stream"); at >= 0; at = span.indexOf("stream", at + 6)) {
    if (at > 0 && span[at - 1] == 'd') continue;  // endstream
    if (at + 6 < span.size() && (span[at + 6] == '\n' || span[at + 6] == '\r')) return at;
  }
  return -1;
}

}  // namespace

// The last startxref is used, and a trailer with /Prev (an earlier revision) is refused. Each used
// object's span runs from its offset to the next used offset, the last one to the table: offsets
// 15 and 80 with the table at 200 give 15–80 and 80–200. A span that is empty, runs past the
// table, is listed twice or does not open with "n g obj" makes the whole read fail.
std::optional<Objects> Objects::read(const QByteArray& file) {
  Objects pdf;
  pdf.file_ = file;
  const qsizetype startxref = file.lastIndexOf("startxref");
  if (startxref < 0) return std::nullopt;
  qsizetype at = startxref + 9;
  bool ok = false;
  const qint64 xref = word(file, at).toLongLong(&ok);
  if (!ok || xref <= 0 || xref >= startxref) return std::nullopt;
  at = xref;
  if (word(file, at) != "xref") return std::nullopt;
  // Subsections of "start count" and count entries follow until the word trailer, which is put
  // back so the trailer text keeps it.
  while (true) {
    const qsizetype before = at;
    const QByteArray first = word(file, at);
    if (first == "trailer") {
      at = before;
      break;
    }
    const int start = first.toInt(&ok);
    if (!ok) return std::nullopt;
    const int count = word(file, at).toInt(&ok);
    if (!ok || count < 0) return std::nullopt;
    for (int i = 0; i < count; ++i) {
      Entry e;
      e.number = start + i;
      e.offset = word(file, at).toLongLong(&ok);
      if (!ok) return std::nullopt;
      e.generation = word(file, at).toInt(&ok);
      if (!ok) return std::nullopt;
      const QByteArray kind = word(file, at);
      if (kind != "n" && kind != "f") return std::nullopt;
      e.used = kind == "n";
      pdf.table_.append(e);
    }
  }
  while (at < file.size() && isSpace(file[at])) ++at;
  pdf.trailer_ = file.mid(at, startxref - at);
  if (!pdf.trailer_.startsWith("trailer") || pdf.trailer_.contains("/Prev")) return std::nullopt;

  QList<Entry> used;
  for (const Entry& e : std::as_const(pdf.table_))
    if (e.used) used.append(e);
  if (used.isEmpty()) return std::nullopt;
  // Table order follows object numbers, but the spans need file order.
  std::sort(used.begin(), used.end(), [](const Entry& a, const Entry& b) { return a.offset < b.offset; });
  pdf.firstObject_ = used.first().offset;
  for (qsizetype i = 0; i < used.size(); ++i) {
    const Entry& e = used[i];
    const qint64 end = i + 1 < used.size() ? used[i + 1].offset : xref;
    if (e.offset < 0 || end <= e.offset || end > xref || pdf.spans_.contains(e.number)) return std::nullopt;
    const QByteArray span = file.mid(e.offset, end - e.offset);
    const QByteArray opening = QByteArray::number(e.number) + ' ' + QByteArray::number(e.generation) + " obj";
    if (!span.startsWith(opening)) return std::nullopt;
    pdf.spans_.insert(e.number, span);
    pdf.order_.append(e.number);
  }
  return pdf;
}

QList<int> Objects::numbers() const { return order_; }

QByteArray Objects::object(int number) const { return spans_.value(number); }

// This is the text between the first "obj" and the stream keyword, or endobj, or the span's end.
// read has checked that the span opens with the object's own "obj".
QByteArray Objects::head(int number) const {
  const QByteArray span = object(number);
  const qsizetype open = span.indexOf("obj");
  if (open < 0) return {};
  qsizetype end = streamKeyword(span);
  if (end < 0) end = span.indexOf("endobj");
  if (end < 0) end = span.size();
  return span.mid(open + 3, end - open - 3);
}

std::optional<QByteArray> Objects::stream(int number) const {
  const QByteArray span = object(number);
  const qsizetype keyword = streamKeyword(span);
  if (keyword < 0) return std::nullopt;
  qsizetype start = keyword + 6;
  if (span[start] == '\r') ++start;
  if (start < span.size() && span[start] == '\n') ++start;
  const QByteArray dictionary = head(number);
  static const QRegularExpression lengthKey(QStringLiteral("/Length\\s+(\\d+)(?:\\s+(\\d+)\\s+R)?"));
  const auto m = lengthKey.match(QString::fromLatin1(dictionary));
  if (!m.hasMatch()) return std::nullopt;
  bool ok = false;
  qint64 length = m.captured(1).toLongLong(&ok);
  // With an indirect length such as "/Length 12 0 R", the length is the value that object 12
  // holds.
  if (m.capturedLength(2) > 0) length = head(int(length)).trimmed().toLongLong(&ok);
  if (!ok || length < 0 || start + length > span.size()) return std::nullopt;
  const QByteArray data = span.mid(start, length);
  if (!dictionary.contains("/Filter")) return data;
  static const QRegularExpression flate(QStringLiteral("/Filter\\s*/FlateDecode(?![A-Za-z])"));
  // Only a single FlateDecode without parameters is decoded. A filter array or any other filter
  // gives nothing.
  if (!flate.match(QString::fromLatin1(dictionary)).hasMatch() || dictionary.contains("/DecodeParms"))
    return std::nullopt;
  QByteArray inflated = inflate(data);
  if (inflated.isEmpty() && !data.isEmpty()) return std::nullopt;
  return inflated;
}

// The optional '[' takes an array's first element: "/DescendantFonts [5 0 R]" gives 5.
int Objects::reference(const QByteArray& head, const char* key) {
  const QRegularExpression ref(QRegularExpression::escape(QString::fromLatin1(key)) +
                               QStringLiteral("\\s*\\[?\\s*(\\d+)\\s+\\d+\\s+R"));
  const auto m = ref.match(QString::fromLatin1(head));
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QByteArray Objects::name(const QByteArray& head, const char* key) {
  const QRegularExpression ref(QRegularExpression::escape(QString::fromLatin1(key)) +
                               QStringLiteral("\\s*/([^\\s/<>\\[\\]()]+)"));
  const auto m = ref.match(QString::fromLatin1(head));
  return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

// A number with no used entry is ignored. The object keeps its number and generation but gets a
// new dictionary holding only /Length and /Filter. When deflate fails on non-empty data, the data
// is stored plain, without /Filter.
void Objects::replaceStream(int number, const QByteArray& data) {
  const auto entry = std::find_if(table_.cbegin(), table_.cend(), [&](const Entry& e) { return e.used && e.number == number; });
  if (entry == table_.cend()) return;
  const QByteArray compressed = deflate(data);
  const bool plain = compressed.isEmpty() && !data.isEmpty();
  spans_[number] = QByteArray::number(number) + ' ' + QByteArray::number(entry->generation) + " obj\n<<\n/Length " +
                   QByteArray::number(plain ? data.size() : compressed.size()) +
                   (plain ? "" : "\n/Filter /FlateDecode") + "\n>>\nstream\n" + (plain ? data : compressed) +
                   "\nendstream\nendobj\n";
}

QByteArray Objects::write() const {
  QByteArray out = file_.left(firstObject_);
  QHash<int, qint64> offsets;
  for (const int number : order_) {
    offsets.insert(number, out.size());
    out += spans_.value(number);
  }
  const qint64 xref = out.size();
  out += "xref\n";
  // Entries with consecutive numbers share a subsection: numbers 0 to 5 and then 8 give "0 6" and
  // "8 1".
  for (qsizetype i = 0; i < table_.size();) {
    qsizetype run = i + 1;
    while (run < table_.size() && table_[run].number == table_[run - 1].number + 1) ++run;
    out += QByteArray::number(table_[i].number) + ' ' + QByteArray::number(run - i) + '\n';
    for (; i < run; ++i) {
      const Entry& e = table_[i];
      // Each line has the fixed 20-byte form. Free entries keep the offset value they were read
      // with.
      out += QByteArray::number(e.used ? offsets.value(e.number) : e.offset).rightJustified(10, '0') + ' ' +
             QByteArray::number(e.generation).rightJustified(5, '0') + (e.used ? " n \n" : " f \n");
    }
  }
  out += trailer_ + "startxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return out;
}

// Inflates in 16 KiB chunks until zlib reports the stream's end. Anything else, including input
// that runs out before the end, yields an empty array.
QByteArray inflate(const QByteArray& data) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return {};
  QByteArray out;
  char buffer[16384];
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  z.avail_in = uInt(data.size());
  int result = Z_OK;
  while (result == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    result = ::inflate(&z, Z_NO_FLUSH);
    if (result == Z_OK || result == Z_STREAM_END) out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
    if (result == Z_OK && z.avail_in == 0 && z.avail_out != 0) result = Z_DATA_ERROR;  // cut short
  }
  inflateEnd(&z);
  return result == Z_STREAM_END ? out : QByteArray();
}

// compressBound is the largest size the output can need, and the array is then cut to what
// compress2 wrote.
QByteArray deflate(const QByteArray& data) {
  uLongf size = compressBound(uLong(data.size()));
  QByteArray out(qsizetype(size), Qt::Uninitialized);
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
                uLong(data.size()), Z_BEST_COMPRESSION) != Z_OK)
    return {};
  out.resize(qsizetype(size));
  return out;
}

}  // namespace sk::report::pdf
