#include "platform/files/FileName.h"

#include <QFileInfo>

namespace sk::files {

QString FileNameRefusal(const QString& path) {
  QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  // trimmed() also takes the full-width blank of Chinese input.
  if (!name.trimmed().isEmpty()) return {};
  return QStringLiteral("文件名不能为空，也不能只有空格，请重新输入文件名！");
}

}  // namespace sk::files
