#include "platform/files/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace sk::files {

namespace {
// After a rename the folder entry itself must reach the disk, or a crash can bring the old file back.
void syncFolder([[maybe_unused]] const QString& file) {
#ifndef Q_OS_WIN
  const QByteArray dir = QFile::encodeName(QFileInfo(file).absolutePath());
  const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
#endif
}
}  // namespace

bool replaceFile(const QString& path, const QByteArray& data) {
  if (path.isEmpty()) return false;
  // QSaveFile writes beside the target, syncs to disk on commit and renames over the target;
  // on any failure the temporary file is removed and the target is untouched.
  QSaveFile file(path);
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(data) != data.size()) return false;  // not committed: the temporary file goes
  if (!file.commit()) return false;
  syncFolder(path);
  return true;
}

bool renameOver(const QString& from, const QString& target) {
  if (from.isEmpty() || target.isEmpty()) return false;
  std::error_code ec;
  // std::filesystem::rename replaces an existing target atomically (rename(2) / MoveFileEx).
  std::filesystem::rename(std::filesystem::path(from.toStdU16String()),
                          std::filesystem::path(target.toStdU16String()), ec);
  if (ec) return false;
  syncFolder(target);
  return true;
}

bool syncFile(const QString& path) {
#ifndef Q_OS_WIN
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
#else
  QFile file(path);
  return file.open(QIODevice::ReadWrite) && file.flush();
#endif
}

std::optional<QByteArray> readFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return data;
}

}  // namespace sk::files
