#include "platform/files/SafeFile.h"

#include "platform/db/BesideWork.h"
#include "platform/files/FileFault.h"
#include "platform/files/FileName.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sk::files {

namespace {
std::function<void(const QString&)>& folderSyncObserver() {
  static std::function<void(const QString&)> observer;
  return observer;
}

// After a rename, or a folder made, the entry in the folder that holds it must itself reach the
// disk, or a crash can bring the old file back or lose the new entry.
void syncFolder(const QString& entry) {
  const QString folder = QFileInfo(entry).absolutePath();
#ifndef Q_OS_WIN
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
#endif
  if (folderSyncObserver()) folderSyncObserver()(folder);
}

// Makes one folder; errno says why not. A folder that is there already counts as made.
bool makeFolder(const QString& path) {
#ifdef Q_OS_WIN
  if (QDir().mkdir(path) || QFileInfo(path).isDir()) return true;
  errno = EACCES;
  return false;
#else
  errno = 0;
  if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0) return true;
  if (errno == EEXIST) {
    if (QFileInfo(path).isDir()) return true;
    errno = ENOTDIR;
  }
  return false;
#endif
}

bool syncHandle(int fd) {
#ifdef Q_OS_WIN
  return ::_commit(fd) == 0;
#else
  return ::fsync(fd) == 0;
#endif
}

QString randomSuffix() {
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  QString s;
  for (int i = 0; i < 6; ++i) s += QLatin1Char(kChars[QRandomGenerator::global()->bounded(36)]);
  return s;
}
// A new file beside target under a temporary name. QFile creates it as open(2) does with 0666,
// which the umask narrows: the mode of any new file. systemError: the reason it could not.
bool openNewBeside(QFile& file, const QString& target, QIODevice::OpenMode mode, int* systemError = nullptr) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    file.setFileName(NameBeside(target, kTemporaryMark + randomSuffix()));
    errno = 0;
    if (file.open(mode | QIODevice::NewOnly)) return true;
    const int reason = errno;
    if (systemError) *systemError = reason;
    if (!QFileInfo::exists(file.fileName())) break;  // not a name taken: no other name helps
  }
  return false;
}
}  // namespace

QString NameBeside(const QString& target, const QString& tail) {
  // The file system takes a name as long as target's, but maybe not with tail behind it.
  const QString name = QFileInfo(target).fileName();
  qsizetype keep = name.size();
  while (keep > 0 && FileNameLength(name.left(keep) + tail) > kUsualFileNameLimit) {
    --keep;
    if (keep > 0 && name[keep].isLowSurrogate()) --keep;  // never half a character
  }
  return target.left(target.size() - name.size() + keep) + tail;
}

QString createTemporaryBeside(const QString& target, int* systemError) {
  QFile file;
  if (target.isEmpty()) {
    if (systemError) *systemError = ENOENT;
    return {};
  }
  if (!openNewBeside(file, target, QIODevice::WriteOnly, systemError)) return {};
  return file.fileName();
}

SafeFileWriter::SafeFileWriter(QString target) : target_(std::move(target)) {}

SafeFileWriter::~SafeFileWriter() { discard(); }

bool SafeFileWriter::fail(const QString& what) {
  failed_ = true;
  if (error_.isEmpty()) error_ = what;
  discard();
  return false;
}

bool SafeFileWriter::failWith(int systemError, const QString& original) {
  if (error_.isEmpty()) systemError_ = systemError;
  return fail(FileFaultText(systemError, original));
}

bool SafeFileWriter::open() {
  if (target_.isEmpty()) return fail(QStringLiteral("没有文件名"));
  // Unbuffered: a refused write (a full disk) shows at the write that caused it.
  int reason = 0;
  if (!openNewBeside(file_, target_, QIODevice::WriteOnly | QIODevice::Unbuffered, &reason))
    return failWith(reason, file_.errorString());
  if (QFileInfo::exists(target_)) file_.setPermissions(QFile::permissions(target_));
  return true;
}

bool SafeFileWriter::write(const char* data, qsizetype size) {
  if (failed_ || !file_.isOpen()) return fail(QStringLiteral("文件没有打开"));
  qsizetype done = 0;
  while (done < size) {
    errno = 0;
    const qint64 n = file_.write(data + done, size - done);
    if (n <= 0) {
      const int reason = errno;  // before anything else can change it
      return failWith(reason, file_.errorString());
    }
    done += qsizetype(n);
  }
  return true;
}

bool SafeFileWriter::failStopped() {
  stopped_ = true;
  return fail(QStringLiteral("操作已停止"));
}

bool SafeFileWriter::sync() {
  if (failed_ || !file_.isOpen()) return fail(QStringLiteral("文件没有打开"));
  // Stopped work need not wait for the disk: the file is dropped.
  if (db::WorkStopRequested()) return failStopped();
  if (!syncHandle(file_.handle())) {
    const int reason = errno;
    return failWith(reason, QString::fromLocal8Bit(std::strerror(reason)));
  }
  return true;
}

bool SafeFileWriter::commit(bool syncToDisk) {
  if (syncToDisk && !sync()) return false;
  if (failed_ || !file_.isOpen()) return fail(QStringLiteral("文件没有打开"));
  if (db::WorkStopRequested()) return failStopped();
  file_.close();
  if (file_.error() != QFileDevice::NoError) return failWith(0, file_.errorString());
  const QString temp = file_.fileName();
  int reason = 0;
  bool tried = false;
  // A stop asked meanwhile waits for the rename, or keeps it from happening.
  if (!db::CommitUnlessStopped([&] {
        tried = true;
        return renameOver(temp, target_, &reason);
      })) {
    if (!tried) return failStopped();
    return failWith(reason, QStringLiteral("无法替换文件 %1").arg(target_));
  }
  file_.setFileName(QString());
  return true;
}

void SafeFileWriter::discard() {
  if (file_.fileName().isEmpty()) return;
  file_.close();
  file_.remove();
  file_.setFileName(QString());
}

bool replaceFile(const QString& path, const QByteArray& data, QString* error) {
  SafeFileWriter writer(path);
  const bool ok = writer.open() && writer.write(data) && writer.commit();
  if (!ok && error) *error = writer.errorString();
  return ok;
}

bool renameOver(const QString& from, const QString& target, int* systemError) {
  if (from.isEmpty() || target.isEmpty()) return false;
  std::error_code ec;
  // std::filesystem::rename replaces an existing target atomically (rename(2) / MoveFileEx).
  std::filesystem::rename(std::filesystem::path(from.toStdU16String()),
                          std::filesystem::path(target.toStdU16String()), ec);
  if (ec) {
    if (systemError) *systemError = ec.default_error_condition().value();
    return false;
  }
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
  return file.open(QIODevice::ReadWrite) && syncHandle(file.handle());
#endif
}

bool makeFolders(const QString& path, int* systemError) {
  auto fail = [systemError](int reason) {
    if (systemError) *systemError = reason;
    return false;
  };
  if (path.isEmpty()) return fail(ENOENT);
  // The levels that are missing, the outermost first.
  QStringList missing;
  for (QString level = QDir::cleanPath(QFileInfo(path).absoluteFilePath()); !QFileInfo::exists(level);) {
    missing.prepend(level);
    const QString parent = QFileInfo(level).absolutePath();
    if (parent == level) break;
    level = parent;
  }
  for (const QString& level : missing) {
    if (!makeFolder(level)) return fail(errno ? errno : EIO);
    syncFolder(level);
  }
  if (!QFileInfo(path).isDir()) return fail(ENOTDIR);
  return true;
}

void setFolderSyncObserver(std::function<void(const QString& folder)> observer) {
  folderSyncObserver() = std::move(observer);
}

std::optional<QByteArray> readFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return data;
}

}  // namespace sk::files
