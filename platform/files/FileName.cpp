#include "platform/files/FileName.h"

#include "platform/text/TypedValues.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace sk::files {

namespace {

const QString kAgain = QStringLiteral("，请重新输入文件名！");

// The first character of name that no file name may hold, as the refusal names it; empty when
// there is none. The path separators are reserved too where a name stands alone.
QString reservedCharacter(const QString& name, bool slash) {
  static const QString reserved = QStringLiteral("\\:*?\"<>|");
  for (const QChar c : name) {
    if (reserved.contains(c) || (slash && c == QLatin1Char('/'))) return QStringLiteral("“") + c + QStringLiteral("”");
    if (c.category() == QChar::Other_Control) return QStringLiteral("控制字符");
  }
  return {};
}

QString home(const QString& typed) {
  if (typed == QLatin1String("~")) return QDir::homePath();
  if (typed.startsWith(QLatin1String("~/"))) return QDir::homePath() + typed.mid(1);
  return typed;
}

}  // namespace

QString FileNameRefusal(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  QString stem = name;
  if (const qsizetype dot = stem.lastIndexOf(QLatin1Char('.')); dot >= 0) stem.truncate(dot);
  if (values::IsBlank(stem)) return QStringLiteral("文件名不能为空，也不能只有空格") + kAgain;
  if (const QString c = reservedCharacter(name, false); !c.isEmpty())
    return QStringLiteral("文件名不能含有") + c + kAgain;
  return {};
}

QString FileNamePartRefusal(const QString& field, const QString& name) {
  const QString lead = field + QStringLiteral("也用作文件名，");
  if (values::IsBlank(name)) return lead + QStringLiteral("不能只有空格");
  if (const QString c = reservedCharacter(name, true); !c.isEmpty()) return lead + QStringLiteral("不能含有") + c;
  return {};
}

QString TypedFileNameRefusal(const QString& folder, const QString& typed, bool severalNames) {
  if (values::IsBlank(typed)) return FileNameRefusal(QString());
  if (typed.contains(QLatin1Char('"'))) {
    static const QRegularExpression quotedNames(QStringLiteral("^\\s*(\"[^\"]*\"\\s*)+$"));
    if (!severalNames || !quotedNames.match(typed).hasMatch())
      return QStringLiteral("文件名不能含有“\"”") + kAgain;
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    for (auto it = quoted.globalMatch(typed); it.hasNext();)
      if (const QString refusal = TypedFileNameRefusal(folder, it.next().captured(1)); !refusal.isEmpty())
        return refusal;
    return {};
  }
  const QDir here(folder);
  const QString path = home(typed);
  if (QFileInfo(here.filePath(path)).isDir()) return {};
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  if (slash >= 0) {
    const QString within = slash == 0 ? QStringLiteral("/") : path.left(slash);
    if (!QFileInfo(here.filePath(within)).isDir())
      return QStringLiteral("文件夹“%1”不存在").arg(QDir::toNativeSeparators(within)) + kAgain;
  }
  return FileNameRefusal(path.mid(slash + 1));
}

}  // namespace sk::files
