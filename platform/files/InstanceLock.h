#pragma once
// One program per data folder: a lock file in the folder, held while the program runs. The
// system drops the lock when its holder ends, however it ends, so the lock of a program that
// died is simply taken over.
#include <QString>
#include <memory>

class QLockFile;

namespace sk::files {

class InstanceLock {
 public:
  enum class Result { Acquired, HeldByAnother, CannotWrite };

  InstanceLock();
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock of folder; a lock this object already holds there is kept.
  Result acquire(const QString& folder);
  void release();
  bool isHeld() const;
  // Why the lock file could not be opened (CannotWrite).
  const QString& errorString() const { return error_; }

  static QString lockFileName() { return QStringLiteral("storekeeper.lock"); }

 private:
  QString folder_;
  QString error_;
#ifdef Q_OS_WIN
  std::unique_ptr<QLockFile> lock_;
#else
  int fd_ = -1;
#endif
};

}  // namespace sk::files
