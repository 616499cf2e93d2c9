#include "platform/text/ZhCollation.h"

#include <unicode/ucol.h>

#include <memory>

namespace sk::text {

UCollator* openZhCollator() {
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = ucol_open("zh", &status);
  if (U_FAILURE(status) || !collator) return nullptr;
  // ICU's zh puts Chinese before Latin; the root script order with zh's pinyin tailoring
  // keeps digits and Latin first.
  const int32_t rootOrder[] = {UCOL_REORDER_CODE_NONE};
  ucol_setReorderCodes(collator, rootOrder, 1, &status);
  if (U_FAILURE(status)) {
    ucol_close(collator);
    return nullptr;
  }
  return collator;
}

namespace {

struct CloseCollator {
  void operator()(UCollator* c) const { ucol_close(c); }
};
using CollatorPtr = std::unique_ptr<UCollator, CloseCollator>;

// A collator is not to be shared between threads; each thread opens its own.
UCollator* collator(bool caseSensitive) {
  thread_local CollatorPtr sensitive(openZhCollator());
  thread_local CollatorPtr insensitive = [] {
    CollatorPtr c(openZhCollator());
    if (c) ucol_setStrength(c.get(), UCOL_SECONDARY);
    return c;
  }();
  return caseSensitive ? sensitive.get() : insensitive.get();
}

}  // namespace

int compareZh(const QString& a, const QString& b, bool caseSensitive) {
  UCollator* c = collator(caseSensitive);
  if (c) {
    const UCollationResult r = ucol_strcoll(c, reinterpret_cast<const UChar*>(a.utf16()), int32_t(a.size()),
                                            reinterpret_cast<const UChar*>(b.utf16()), int32_t(b.size()));
    if (r != UCOL_EQUAL) return r == UCOL_LESS ? -1 : 1;
    if (!caseSensitive) return 0;
  }
  // Texts the collator calls equal (or no collator): code order, so different texts never tie.
  return a.compare(b);
}

}  // namespace sk::text
