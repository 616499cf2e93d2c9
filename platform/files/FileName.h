#pragma once
// The rule for a file name the staff choose for writing (a backup, an export).
#include <QString>

namespace sk::files {

// Empty when path names a file that can be written; otherwise why not, in Chinese. A name that
// is empty or only blanks before its extension ("   .bf") is no name.
QString FileNameRefusal(const QString& path);

}  // namespace sk::files
