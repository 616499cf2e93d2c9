#include "platform/files/FileName.h"

#include <QFileInfo>

namespace sk::files {

namespace {

// trimmed() also takes the full-width blank of Chinese input.
bool blank(const QString& name) { return name.trimmed().isEmpty(); }

}  // namespace

QString FileNameRefusal(const QString& path) {
  QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  if (!blank(name)) return {};
  return QStringLiteral("文件名不能为空，也不能只有空格，请重新输入文件名！");
}

QString FileNamePartRefusal(const QString& field, const QString& name) {
  const QString lead = field + QStringLiteral("也用作文件名，");
  if (blank(name)) return lead + QStringLiteral("不能只有空格");
  static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
  for (const QChar c : name) {
    if (forbidden.contains(c)) return lead + QStringLiteral("不能含有“") + c + QStringLiteral("”");
    if (c.category() == QChar::Other_Control) return lead + QStringLiteral("不能含有控制字符");
  }
  return {};
}

}  // namespace sk::files
