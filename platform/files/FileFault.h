#pragma once
// Why a file could not be written, in the staff's words. A full disk, a disk or folder that may
// only be read and a missing right are named as such, in Chinese alone, since staff can mend them;
// only a reason the system gives no name for keeps its own text after the Chinese.
#include <QString>

namespace sk::files {

enum class FileFault {
  None,
  DiskFull,      // no room left, or the file may not grow any more
  ReadOnly,      // the disk or the file may only be read
  NoPermission,  // the account may not write there
  IoError,       // the disk failed
  NoFolder,      // the folder is not there (or a file stands where it should be)
  NameTooLong,   // the file system takes no name (or path) that long
  Other,
};

// The fault behind a system error number (errno).
FileFault FileFaultOf(int systemError);

// The reason said in Chinese; original (the system's text) follows it only for Other.
QString FileFaultText(FileFault fault, const QString& original = {});
QString FileFaultText(int systemError, const QString& original = {});

}  // namespace sk::files
