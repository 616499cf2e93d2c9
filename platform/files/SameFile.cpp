#include "platform/files/SameFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace sk::files {

namespace {

struct FileId {
  quint64 device = 0;
  quint64 index = 0;
  bool operator==(const FileId&) const = default;
};

// The file path reaches, links followed; nothing when there is none.
std::optional<FileId> idOf(const QString& path) {
#ifdef Q_OS_WIN
  const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
  // Opened for its attributes only, so a file another program holds is still reached.
  HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(native.utf16()), 0,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info;
  const bool ok = GetFileInformationByHandle(h, &info);
  CloseHandle(h);
  if (!ok) return std::nullopt;
  return FileId{info.dwVolumeSerialNumber, (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
#else
  struct stat st;
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
  return FileId{quint64(st.st_dev), quint64(st.st_ino)};
#endif
}

// Where a file that is not there would be written: the folder resolved, and the name in it.
QString placeOf(const QString& path) {
  QFileInfo info(path);
  // A link to nowhere is written through: where it points counts.
  for (int hops = 0; hops < 16 && info.isSymLink() && !info.exists(); ++hops) {
    const QFileInfo next(info.symLinkTarget());
    if (next.absoluteFilePath() == info.absoluteFilePath()) break;
    info = next;
  }
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  return (folder.isEmpty() ? QDir::cleanPath(info.absolutePath()) : folder) + QLatin1Char('/') + info.fileName();
}

}  // namespace

bool SameFile(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  const std::optional<FileId> first = idOf(a), second = idOf(b);
  if (first || second) return first == second;
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
  const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
  return placeOf(a).compare(placeOf(b), cs) == 0;
}

}  // namespace sk::files
