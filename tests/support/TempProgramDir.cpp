/*
 * Makes a fresh temporary folder the program directory while the object lives, and sets an empty
 * program directory when it is destroyed.
 */
#include "tests/support/TempProgramDir.h"

#include "platform/files/ProgramDir.h"

namespace sk::test {

TempProgramDir::TempProgramDir() : previous_(qEnvironmentVariable("STOREKEEPER_HOME")) {
  files::setProgramDir(dir_.path());
}

TempProgramDir::~TempProgramDir() { files::setProgramDir({}); }

QString TempProgramDir::file(const QString& relative) const { return dir_.path() + "/" + relative; }

}  // namespace sk::test
