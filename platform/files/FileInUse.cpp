/*
 * Keeps one process-wide database path under a mutex and checks chosen paths against it and its
 * journal names through SameFile.
 */
#include "platform/files/FileInUse.h"

#include "platform/files/SameFile.h"

#include <QFileInfo>
#include <QMutex>

namespace sk::files {

namespace {

QMutex g_lock;
QString g_path;

}  // namespace

void SetFileInUse(const QString& path) {
  const QMutexLocker hold(&g_lock);
  // Stored absolute, resolved against the working folder at the time of the call.
  g_path = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

bool IsFileInUse(const QString& path) {
  QString inUse;
  {
    const QMutexLocker hold(&g_lock);
    // Copied under the lock so the SameFile checks run without holding it.
    inUse = g_path;
  }
  if (inUse.isEmpty() || path.isEmpty()) return false;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    if (SameFile(path, inUse + QLatin1String(suffix))) return true;
  return false;
}

QString FileInUseRefusal(const QString& path) {
  if (!IsFileInUse(path)) return {};
  return QStringLiteral("“%1”是本系统正在使用的数据文件，不能写在它上面，请换一个文件名！").arg(QFileInfo(path).fileName());
}

}  // namespace sk::files
