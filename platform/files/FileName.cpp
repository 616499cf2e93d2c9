#include "platform/files/FileName.h"

#include "platform/text/TypedValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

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

// The longest name the file system under folder takes; the nearest folder that exists is asked.
int nameLimit(const QString& folder) {
#ifdef Q_OS_UNIX
  QString at = QFileInfo(folder.isEmpty() ? QStringLiteral(".") : folder).absoluteFilePath();
  while (!QFileInfo(at).isDir() && !QDir(at).isRoot()) at = QFileInfo(at).absolutePath();
  const long limit = ::pathconf(QFile::encodeName(at).constData(), _PC_NAME_MAX);
  if (limit > 0) return int(std::min<long>(limit, std::numeric_limits<int>::max()));
#else
  Q_UNUSED(folder);
#endif
  return kUsualFileNameLimit;
}

// The dot before a name's extension, -1 for none; a dot that begins the name is none.
qsizetype extensionDot(const QString& name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot > 0 ? dot : -1;
}

// Said in what staff type: letters, and Chinese characters (3 bytes each where names are UTF-8),
// for the part of the name they type: beside its extension, where it has one that leaves room.
QString tooLong(int limit, const QString& extension) {
  const int perCharacter = FileNameLength(QStringLiteral("汉"));
  const int room = limit - FileNameLength(QLatin1Char('.') + extension);
  if (extension.isEmpty() || room < 1)
    return QStringLiteral("文件名太长，连同扩展名最多%1个字母或%2个汉字").arg(limit).arg(limit / perCharacter) + kAgain;
  return QStringLiteral("文件名太长，除扩展名“.%1”外最多%2个字母或%3个汉字").arg(extension).arg(room).arg(room / perCharacter) +
         kAgain;
}

QString home(const QString& typed) {
  if (typed == QLatin1String("~")) return QDir::homePath();
  if (typed.startsWith(QLatin1String("~/"))) return QDir::homePath() + typed.mid(1);
  return typed;
}

}  // namespace

int FileNameLength(const QString& name) {
#ifdef Q_OS_WIN
  return int(name.size());
#else
  return int(QFile::encodeName(name).size());
#endif
}

QString FileNameExtension(const QString& name) {
  const qsizetype dot = extensionDot(name);
  return dot < 0 ? QString() : name.mid(dot + 1);
}

QString WithDefaultExtension(const QString& path, const QString& extension) {
  if (extension.isEmpty() || !FileNameExtension(QFileInfo(path).fileName()).isEmpty()) return path;
  return path + QLatin1Char('.') + extension;
}

QString FileNameRefusal(const QString& path) {
  const QFileInfo info(path);
  const QString name = info.fileName();
  const qsizetype dot = extensionDot(name);
  if (values::IsBlank(dot < 0 ? name : name.left(dot))) return QStringLiteral("文件名不能为空，也不能只有空格") + kAgain;
  if (const QString c = reservedCharacter(name, false); !c.isEmpty())
    return QStringLiteral("文件名不能含有") + c + kAgain;
  // Longer than the file system takes, it could not be written at all.
  const int limit = nameLimit(info.path());
  if (FileNameLength(name) > limit) return tooLong(limit, FileNameExtension(name));
  return {};
}

QString FileNamePartRefusal(const QString& field, const QString& name) {
  const QString lead = field + QStringLiteral("也用作文件名，");
  if (values::IsBlank(name)) return lead + QStringLiteral("不能只有空格");
  if (const QString c = reservedCharacter(name, true); !c.isEmpty()) return lead + QStringLiteral("不能含有") + c;
  return {};
}

QString TypedFileNameRefusal(const QString& folder, const QString& typed, bool severalNames,
                             const QString& defaultExtension) {
  if (values::IsBlank(typed)) return FileNameRefusal(QString());
  if (typed.contains(QLatin1Char('"'))) {
    static const QRegularExpression quotedNames(QStringLiteral("^\\s*(\"[^\"]*\"\\s*)+$"));
    if (!severalNames || !quotedNames.match(typed).hasMatch())
      return QStringLiteral("文件名不能含有“\"”") + kAgain;
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    for (auto it = quoted.globalMatch(typed); it.hasNext();)
      if (const QString refusal = TypedFileNameRefusal(folder, it.next().captured(1), false, defaultExtension);
          !refusal.isEmpty())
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
  // The name as it will be written: with the default extension where it has none.
  return FileNameRefusal(WithDefaultExtension(here.filePath(path), defaultExtension));
}

QString TypedFilePath(const QString& folder, const QString& typed) { return QDir(folder).filePath(home(typed)); }

}  // namespace sk::files
