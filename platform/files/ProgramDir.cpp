/*
 * Resolves the program directory in a fixed order: the setProgramDir override, then
 * STOREKEEPER_HOME made absolute and cleaned, then the executable's folder; programPath joins a
 * relative path onto whichever wins.
 */
#include "platform/files/ProgramDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace sk::files {

namespace {
QString& overrideDir() {
  static QString dir;
  return dir;
}

QString executableDir() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  // Before the application object exists (tools, early start-up).
  const QFileInfo self(QStringLiteral("/proc/self/exe"));
  // Where /proc/self/exe is missing (no procfs), the current directory stands in for the
  // executable's folder.
  return self.exists() ? QFileInfo(self.symLinkTarget()).absolutePath() : QDir::currentPath();
}
}  // namespace

QString programDir() {
  if (!overrideDir().isEmpty()) return overrideDir();
  const QString home = qEnvironmentVariable("STOREKEEPER_HOME");
  if (!home.isEmpty()) return QDir::cleanPath(QDir(home).absolutePath());
  return executableDir();
}

QString programPath(const QString& relative) { return QDir(programDir()).filePath(relative); }

void setProgramDir(const QString& dir) { overrideDir() = dir.isEmpty() ? QString() : QDir::cleanPath(QDir(dir).absolutePath()); }

}  // namespace sk::files
