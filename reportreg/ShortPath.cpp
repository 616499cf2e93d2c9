#include "reportreg/ShortPath.h"

#ifdef Q_OS_WIN
#include <windows.h>

#include <QDir>
#endif

namespace sk::reportreg {

QString ShortPathOf(const QString& path) {
#ifdef Q_OS_WIN
  constexpr DWORD size = 256;
  wchar_t buffer[size];
  const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
  const DWORD written = GetShortPathNameW(native.c_str(), buffer, size);
  // A failed call or a too small buffer leaves no usable text: keep the path as it is rather than
  // hand rundll32 a blank or cut-off name.
  if (written == 0 || written >= size) return path;
  return QString::fromWCharArray(buffer, static_cast<int>(written));
#else
  // There is no short form here.
  return path;
#endif
}

}  // namespace sk::reportreg
