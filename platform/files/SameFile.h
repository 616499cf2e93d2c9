#pragma once
// Whether two paths name one file, however they are spelt: through a symbolic link to the file
// or to a folder on the way, a hard link, "." and "..", doubled slashes, or a letter case the
// file system ignores.
#include <QString>

namespace sk::files {

// A file that is there is compared by what the system knows it as (device and inode; volume and
// file index on Windows). A name not there yet is compared by where it would be written: its
// folder resolved, and the name in it (a dangling link by where it points).
bool SameFile(const QString& a, const QString& b);

}  // namespace sk::files
