/*
 * Proxy over the dialog's file model that rewrites only the display text of the size, type and
 * modified columns. Names, other roles and any source that is not a QFileSystemModel pass through
 * unchanged.
 */
#include "platform/prompts/FileListTexts.h"

#include "platform/prompts/FileDialogSetup.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemModel>

namespace sk::prompts {

QVariant FileListTexts::data(const QModelIndex& index, int role) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (role != Qt::DisplayRole || !files || !index.isValid() || index.column() == Name)
    return QIdentityProxyModel::data(index, role);
  const QFileInfo info = files->fileInfo(mapToSource(index));
  switch (index.column()) {
    case Size:
      // Folders get no size; files get FileSizeText, such as "1.5KB".
      return info.isDir() ? QString() : FileSizeText(info.size());
    case Type:
      if (info.isDir()) return QStringLiteral("文件夹");
      // A file keeps the type text the model gives it.
      break;
    case Modified:
      return info.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    default:
      break;
  }
  return QIdentityProxyModel::data(index, role);
}

}  // namespace sk::prompts
