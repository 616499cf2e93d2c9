#include "platform/files/IniFile.h"

#include "platform/files/SafeFile.h"
#include "platform/text/Gbk.h"

#include <QStringDecoder>

#include <algorithm>
#include <limits>
#include <optional>

namespace sk::files {

namespace {

// The file as lines, with what is needed to write it back the way it was: each line's bytes and
// line end as read, so that a write changes only the line it writes, in the file's encoding.
struct IniText {
  QStringList lines;
  QList<std::optional<QByteArray>> raw;  // nothing for a line changed or added here
  QList<QByteArray> ends;                // "\r\n", "\n", or nothing for a last line without one
  bool gbk = false;                      // not valid UTF-8: written by an earlier installation
  bool bom = false;
  QByteArray eol = "\n";

  void set(qsizetype i, const QString& line) {
    lines[i] = line;
    raw[i].reset();
  }
  void insert(qsizetype i, const QString& line) {
    lines.insert(i, line);
    raw.insert(i, std::nullopt);
    ends.insert(i, eol);
  }
  void append(const QString& line) { insert(lines.size(), line); }
  void removeAt(qsizetype i) {
    lines.removeAt(i);
    raw.removeAt(i);
    ends.removeAt(i);
  }
};

// Valid to its last byte: a file that ends inside a character is no UTF-8 either.
bool isUtf8(const QByteArray& data) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
  [[maybe_unused]] const QString text = decoder(data);
  return !decoder.hasError();
}

IniText load(const QString& path) {
  IniText t;
  if (path.isEmpty()) return t;
  const std::optional<QByteArray> bytes = readFile(path);
  if (!bytes || bytes->isEmpty()) return t;
  QByteArray data = *bytes;
  if (data.startsWith("\xEF\xBB\xBF")) {
    t.bom = true;
    data.remove(0, 3);
  }
  t.gbk = !isUtf8(data);
  if (data.contains("\r\n")) t.eol = "\r\n";
  qsizetype from = 0;
  while (from < data.size()) {
    const qsizetype nl = data.indexOf('\n', from);
    const qsizetype stop = nl < 0 ? data.size() : nl;
    const bool cr = nl > from && data[nl - 1] == '\r';
    const QByteArray line = data.mid(from, stop - from - (cr ? 1 : 0));
    t.lines << (t.gbk ? text::fromGbk(line) : QString::fromUtf8(line));
    t.raw << line;
    t.ends << (nl < 0 ? QByteArray() : cr ? QByteArray("\r\n") : QByteArray("\n"));
    from = nl < 0 ? data.size() : nl + 1;
  }
  return t;
}

QByteArray compose(const IniText& t, bool gbk, bool keepRaw) {
  QByteArray data;
  for (qsizetype i = 0; i < t.lines.size(); ++i) {
    data += keepRaw && t.raw[i] ? *t.raw[i] : gbk ? text::toGbk(t.lines[i]) : t.lines[i].toUtf8();
    // A last line without a line end gets one when lines have been added after it.
    data += t.ends[i].isEmpty() && i + 1 < t.lines.size() ? t.eol : t.ends[i];
  }
  return data;
}

bool isAscii(const QByteArray& data) {
  return std::all_of(data.begin(), data.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Written in the encoding it was read in. A GBK file whose bytes would all be valid UTF-8
// after the write (the line that was not has been rewritten) would read back as UTF-8 and
// garbled: such a file goes out in UTF-8 as a whole.
bool save(const QString& path, const IniText& t) {
  if (path.isEmpty()) return false;
  QByteArray data = compose(t, t.gbk, true);
  if (t.gbk && !isAscii(data) && isUtf8(data)) data = compose(t, false, false);
  if (t.bom) data.prepend("\xEF\xBB\xBF");
  return replaceFile(path, data);
}

// "[name]" → name; nothing when the line is no section header.
std::optional<QString> sectionName(const QString& line) {
  const QString s = line.trimmed();
  if (!s.startsWith(QLatin1Char('['))) return std::nullopt;
  const qsizetype close = s.indexOf(QLatin1Char(']'));
  if (close < 0) return std::nullopt;
  return s.mid(1, close - 1).trimmed();
}

bool isComment(const QString& line) {
  const QString s = line.trimmed();
  return s.startsWith(QLatin1Char(';')) || s.startsWith(QLatin1Char('#'));
}

// "key=value" → key, trimmed; nothing for comments, headers and lines without '='.
std::optional<QString> keyName(const QString& line) {
  if (isComment(line) || sectionName(line)) return std::nullopt;
  const qsizetype eq = line.indexOf(QLatin1Char('='));
  if (eq < 0) return std::nullopt;
  return line.left(eq).trimmed();
}

QString valueOf(const QString& line) { return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed(); }

bool same(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

// Line range of the first section named so: [header, end). Nothing when it is missing.
std::optional<std::pair<qsizetype, qsizetype>> findSection(const QStringList& lines, const QString& section) {
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const auto name = sectionName(lines[i]);
    if (!name || !same(*name, section)) continue;
    qsizetype end = i + 1;
    while (end < lines.size() && !sectionName(lines[end])) ++end;
    return std::make_pair(i, end);
  }
  return std::nullopt;
}

std::optional<qsizetype> findKey(const QStringList& lines, std::pair<qsizetype, qsizetype> range, const QString& key) {
  for (qsizetype i = range.first + 1; i < range.second; ++i) {
    const auto name = keyName(lines[i]);
    if (name && same(*name, key)) return i;
  }
  return std::nullopt;
}

bool hasLineBreak(const QString& s) { return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')); }

// Names that would read back as something else (or break the file's structure) are refused.
bool writable(const QString& section, const QString& key, const QString& value) {
  const QString k = key.trimmed();
  const QString s = section.trimmed();
  if (k.isEmpty() || hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) return false;
  if (s.contains(QLatin1Char(']')) || k.contains(QLatin1Char('='))) return false;
  return !k.startsWith(QLatin1Char('[')) && !k.startsWith(QLatin1Char(';')) && !k.startsWith(QLatin1Char('#'));
}

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

QString IniFile::read(const QString& section, const QString& key, const QString& defaultValue) const {
  const IniText t = load(path_);
  const auto range = findSection(t.lines, section);
  if (!range) return defaultValue;
  const auto at = findKey(t.lines, *range, key);
  return at ? valueOf(t.lines[*at]) : defaultValue;
}

int IniFile::readInt(const QString& section, const QString& key, int defaultValue) const {
  const QString text = read(section, key);
  if (text.isEmpty()) return defaultValue;
  // As the profile calls do: the leading whole number, 0 when the value starts with none.
  qsizetype i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) negative = text[i++] == QLatin1Char('-');
  qint64 n = 0;
  for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
    n = n * 10 + (text[i].unicode() - '0');
    if (n > qint64(std::numeric_limits<int>::max()) + 1) break;
  }
  if (negative) n = -n;
  return int(std::clamp<qint64>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool IniFile::write(const QString& section, const QString& key, const QString& value) {
  if (path_.isEmpty() || !writable(section, key, value)) return false;
  IniText t = load(path_);
  const QString v = value.trimmed();
  const auto range = findSection(t.lines, section);
  if (!range) {
    t.append(QStringLiteral("[%1]").arg(section.trimmed()));
    t.append(key.trimmed() + QLatin1Char('=') + v);
    return save(path_, t);
  }
  if (const auto at = findKey(t.lines, *range, key)) {
    // Keep the spelling the file already uses for the key.
    t.set(*at, *keyName(t.lines[*at]) + QLatin1Char('=') + v);
  } else {
    // After the section's last non-blank line, so blank separators stay between sections.
    qsizetype insertAt = range->second;
    while (insertAt > range->first + 1 && t.lines[insertAt - 1].trimmed().isEmpty()) --insertAt;
    t.insert(insertAt, key.trimmed() + QLatin1Char('=') + v);
  }
  return save(path_, t);
}

bool IniFile::remove(const QString& section, const QString& key) {
  if (path_.isEmpty()) return false;
  IniText t = load(path_);
  const auto range = findSection(t.lines, section);
  if (!range) return true;
  const auto at = findKey(t.lines, *range, key);
  if (!at) return true;
  t.removeAt(*at);
  return save(path_, t);
}

QStringList IniFile::keys(const QString& section) const {
  const IniText t = load(path_);
  QStringList result;
  const auto range = findSection(t.lines, section);
  if (!range) return result;
  for (qsizetype i = range->first + 1; i < range->second; ++i)
    if (const auto name = keyName(t.lines[i])) result << *name;
  return result;
}

}  // namespace sk::files
