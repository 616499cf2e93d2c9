/*
 * Maps errno values to FileFault kinds and each kind to a Chinese reason; the errno overload
 * chains the two, and only None or Other add the system's own text after a generic Chinese
 * message.
 */
#include "platform/files/FileFault.h"

#include <cerrno>

namespace sk::files {

FileFault FileFaultOf(int systemError) {
  switch (systemError) {
    case 0:
      return FileFault::None;
    case ENOSPC:
    // EFBIG, a file that may not grow any further, counts as a full disk too.
    case EFBIG:
#ifdef EDQUOT
    // EDQUOT is not defined on every platform, hence the guard.
    case EDQUOT:
#endif
      return FileFault::DiskFull;
    case EROFS:
      return FileFault::ReadOnly;
    case EACCES:
    case EPERM:
      return FileFault::NoPermission;
    case EIO:
      return FileFault::IoError;
    case ENOENT:
    // ENOTDIR also covers a file standing where a folder of the path should be.
    case ENOTDIR:
      return FileFault::NoFolder;
    case ENAMETOOLONG:
      return FileFault::NameTooLong;
    default:
      return FileFault::Other;
  }
}

QString FileFaultText(FileFault fault, const QString& original) {
  switch (fault) {
    case FileFault::DiskFull:
      return QStringLiteral("磁盘已满（或文件已达到系统允许的大小），请腾出磁盘空间后再试");
    case FileFault::ReadOnly:
      return QStringLiteral("文件或它所在的磁盘只能读、不能写");
    case FileFault::NoPermission:
      return QStringLiteral("没有读写这个文件或其文件夹的权限");
    case FileFault::IoError:
      return QStringLiteral("读写磁盘时出错，磁盘可能坏了");
    case FileFault::NoFolder:
      return QStringLiteral("文件所在的文件夹不存在，也不能建立");
    case FileFault::NameTooLong:
      return QStringLiteral("文件名太长，磁盘不接受这么长的文件名");
    case FileFault::None:
    case FileFault::Other:
      break;
  }
  // Errno 0 arrives here as None and gets the generic text as well.
  const QString chinese = QStringLiteral("读写文件时出错");
  return original.isEmpty() ? chinese : chinese + QStringLiteral("（") + original + QStringLiteral("）");
}

QString FileFaultText(int systemError, const QString& original) {
  return FileFaultText(FileFaultOf(systemError), original);
}

}  // namespace sk::files
