#pragma once
// A launcher that starts nothing: it records each start and answers as told.
#include "platform/files/Launcher.h"

#include <vector>

namespace sk::test {

class RecordingLauncher : public files::Launcher {
 public:
  struct Start {
    QString program;
    QStringList arguments;
    QString workingFolder;
    QString commandLine() const { return (QStringList{program} + arguments).join(QLatin1Char(' ')); }
  };

  bool startSucceeds = true;
  std::vector<Start> starts;
  QStringList opened;

  bool start(const QString& program, const QStringList& arguments, const QString& workingFolder) override {
    starts.push_back({program, arguments, workingFolder});
    return startSucceeds;
  }
  bool open(const QString& target) override {
    opened << target;
    return true;
  }
};

// Installs a launcher for its lifetime.
class ScopedLauncher {
 public:
  explicit ScopedLauncher(files::Launcher* l) { files::setLauncher(l); }
  ~ScopedLauncher() { files::setLauncher(nullptr); }
  ScopedLauncher(const ScopedLauncher&) = delete;
  ScopedLauncher& operator=(const ScopedLauncher&) = delete;
};

}  // namespace sk::test
