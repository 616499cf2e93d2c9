#pragma once
#include <QString>

namespace sk::files {

// The program's directory: STOREKEEPER_HOME when set, else the executable's folder.
QString programDir();
// A path inside the program's directory ("备份/自动备份5.bf" → "<dir>/备份/自动备份5.bf").
QString programPath(const QString& relative);
// Overrides the program directory (tests); an empty text goes back to the default.
void setProgramDir(const QString& dir);

}  // namespace sk::files
