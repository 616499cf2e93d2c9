/*
 * Supplies the process-wide Launcher: launcher() returns the one given to setLauncher when set,
 * otherwise a static ShellLauncher that starts programs detached and opens targets with the
 * desktop's handler. setLauncher only stores the pointer, so that object must outlive every call
 * made through it.
 */
#include "platform/files/Launcher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace sk::files {

namespace {

class ShellLauncher : public Launcher {
 public:
  bool start(const QString& program, const QStringList& arguments, const QString& workingFolder) override {
    // No shell in between: the arguments reach the program as they are.
    return QProcess::startDetached(program, arguments, workingFolder);
  }

  bool open(const QString& target) override {
    if (target.isEmpty()) return false;
    // An absolute or existing path opens as a local file; anything else is read as user input,
    // with relative names taken against the current folder.
    const QUrl url = QFileInfo(target).isAbsolute() || QFileInfo::exists(target)
                         ? QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath())
                         : QUrl::fromUserInput(target, QDir::currentPath(), QUrl::AssumeLocalFile);
    return url.isValid() && QDesktopServices::openUrl(url);
  }
};

Launcher* installed = nullptr;

}  // namespace

Launcher& launcher() {
  static ShellLauncher real;
  return installed ? *installed : real;
}

void setLauncher(Launcher* l) { installed = l; }

}  // namespace sk::files
