#pragma once
// The folders the file layer syncs to disk, recorded while it lives (from any thread).
#include "platform/files/SafeFile.h"

#include <QMutex>
#include <QStringList>

namespace sk::test {

class RecordedFolderSyncs {
 public:
  RecordedFolderSyncs() {
    files::setFolderSyncObserver([this](const QString& folder) {
      QMutexLocker lock(&mutex_);
      synced_ << folder;
    });
  }
  ~RecordedFolderSyncs() { files::setFolderSyncObserver({}); }
  RecordedFolderSyncs(const RecordedFolderSyncs&) = delete;
  RecordedFolderSyncs& operator=(const RecordedFolderSyncs&) = delete;

  QStringList synced() const {
    QMutexLocker lock(&mutex_);
    return synced_;
  }
  void clear() {
    QMutexLocker lock(&mutex_);
    synced_.clear();
  }

 private:
  mutable QMutex mutex_;
  QStringList synced_;
};

}  // namespace sk::test
