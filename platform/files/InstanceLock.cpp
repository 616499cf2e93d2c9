#include "platform/files/InstanceLock.h"

#include "platform/files/FileFault.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace sk::files {

InstanceLock::InstanceLock() = default;

InstanceLock::~InstanceLock() { release(); }

#ifndef Q_OS_WIN

bool InstanceLock::isHeld() const { return fd_ >= 0; }

InstanceLock::Result InstanceLock::acquire(const QString& folder) {
  const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
  if (isHeld() && clean == folder_) return Result::Acquired;
  release();
  error_.clear();
  const QByteArray path = QFile::encodeName(QDir(clean).filePath(lockFileName()));
  // Not inherited by programs we start: the lock ends with this process.
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int err = errno;
    error_ = FileFaultText(err, QString::fromLocal8Bit(std::strerror(err)));
    return Result::CannotWrite;
  }
  // flock locks belong to the open file: the kernel releases them when the holder ends, and a
  // second open of the file, in this process or another, is refused while they are held.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Result::HeldByAnother;
    error_ = FileFaultText(err, QString::fromLocal8Bit(std::strerror(err)));
    return Result::CannotWrite;
  }
  // The holder's process number, for a person who looks; nobody reads it. The file itself stays:
  // removing it could let a waiting opener lock a file that is no longer the folder's lock.
  // Written over the old number and only then cut to size: on a full disk the file stays as it was.
  const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
  if (::pwrite(fd, pid.constData(), size_t(pid.size()), 0) == pid.size() && ::ftruncate(fd, pid.size()) == 0) {
    // The lock holds whether or not the number could be written.
  }
  fd_ = fd;
  folder_ = clean;
  return Result::Acquired;
}

void InstanceLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  folder_.clear();
}

#else

bool InstanceLock::isHeld() const { return lock_ && lock_->isLocked(); }

InstanceLock::Result InstanceLock::acquire(const QString& folder) {
  const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
  if (isHeld() && clean == folder_) return Result::Acquired;
  release();
  error_.clear();
  lock_ = std::make_unique<QLockFile>(QDir(clean).filePath(lockFileName()));
  lock_->setStaleLockTime(0);  // only a holder that is gone makes a lock stale
  if (lock_->tryLock(0)) {
    folder_ = clean;
    return Result::Acquired;
  }
  const auto err = lock_->error();
  lock_.reset();
  if (err == QLockFile::LockFailedError) return Result::HeldByAnother;
  error_ = QStringLiteral("无法建立锁文件");
  return Result::CannotWrite;
}

void InstanceLock::release() {
  lock_.reset();
  folder_.clear();
}

#endif

}  // namespace sk::files
