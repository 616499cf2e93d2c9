#pragma once
// Starting outside programs through the shell (tool programs, registration commands). One seam,
// replaced in tests by a recording launcher.
#include <QString>
#include <QStringList>

namespace sk::files {

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Starts program with arguments in workingFolder without waiting; false when it cannot start.
  virtual bool start(const QString& program, const QStringList& arguments, const QString& workingFolder = {}) = 0;
  // Opens a document or address with the desktop's default handler.
  virtual bool open(const QString& target) = 0;
};

Launcher& launcher();
void setLauncher(Launcher* l);  // not owned; nullptr restores the real one

}  // namespace sk::files
