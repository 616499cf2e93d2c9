/*
 * Converts between QString and GBK bytes through ICU, and counts or cuts text by its GBK length.
 */
#include "platform/text/Gbk.h"

#include <unicode/ucnv.h>

#include <memory>

namespace sk::text {

namespace {

struct ConverterClose {
  void operator()(UConverter* c) const { ucnv_close(c); }
};

// One converter per thread; ICU converters keep state and are not shareable.
UConverter* gbk() {
  thread_local std::unique_ptr<UConverter, ConverterClose> conv = [] {
    UErrorCode err = U_ZERO_ERROR;
    // The Windows code page name is tried first, then plain GBK; when neither opens the converter
    // stays null and callers fall back to Latin-1.
    UConverter* c = ucnv_open("windows-936", &err);
    if (U_FAILURE(err)) {
      err = U_ZERO_ERROR;
      c = ucnv_open("GBK", &err);
    }
    if (c) {
      // Characters GBK lacks become '?', one byte, as the Windows conversion gives.
      UErrorCode subErr = U_ZERO_ERROR;
      ucnv_setSubstChars(c, "?", 1, &subErr);
    }
    return std::unique_ptr<UConverter, ConverterClose>(U_SUCCESS(err) ? c : nullptr);
  }();
  // Reset before each use, so state left by an earlier or failed conversion on this thread does
  // not carry over.
  if (conv) ucnv_reset(conv.get());
  return conv.get();
}

}  // namespace

QByteArray toGbk(const QString& s) {
  if (s.isEmpty()) return {};
  UConverter* c = gbk();
  if (!c) return s.toLatin1();
  const auto* src = reinterpret_cast<const UChar*>(s.utf16());
  // Sized for the worst case so one call converts the whole string; any conversion error gives an
  // empty result.
  QByteArray out(UCNV_GET_MAX_BYTES_FOR_STRING(s.size(), ucnv_getMaxCharSize(c)), Qt::Uninitialized);
  UErrorCode err = U_ZERO_ERROR;
  const int32_t n = ucnv_fromUChars(c, out.data(), int32_t(out.size()), src, int32_t(s.size()), &err);
  if (U_FAILURE(err)) return {};
  out.resize(n);
  return out;
}

QString fromGbk(const QByteArray& bytes) {
  if (bytes.isEmpty()) return {};
  UConverter* c = gbk();
  if (!c) return QString::fromLatin1(bytes);
  // Room for two UTF-16 units per input byte; the result is then cut to what ICU wrote.
  QString out(bytes.size() * 2, Qt::Uninitialized);
  UErrorCode err = U_ZERO_ERROR;
  const int32_t n = ucnv_toUChars(c, reinterpret_cast<UChar*>(out.data()), int32_t(out.size()), bytes.constData(),
                                  int32_t(bytes.size()), &err);
  if (U_FAILURE(err)) return {};
  out.resize(n);
  return out;
}

int gbkByteCount(const QString& s) { return int(toGbk(s).size()); }

QString truncateToGbkBytes(const QString& s, int maxBytes) {
  qsizetype used = 0;
  qsizetype i = 0;
  while (i < s.size()) {
    // One code point at a time, so a surrogate pair is never cut in half.
    const qsizetype len = s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate() ? 2 : 1;
    // ASCII costs one byte without converting. With maxBytes 3, 长袖 keeps 长 (2 bytes) and stops,
    // since 袖 would make 4.
    const qsizetype bytes = s[i].unicode() < 0x80 ? 1 : toGbk(s.mid(i, len)).size();
    if (used + bytes > maxBytes) break;
    used += bytes;
    i += len;
  }
  return s.left(i);
}

}  // namespace sk::text
