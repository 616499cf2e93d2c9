/*
 * Turns a kind and an ID into a record folder path, and builds the folder operations on that path.
 * RecordId and knownKind are the only gates, so every other function gets either an empty path,
 * meaning refused, or <program dir>/<kind>/<number>. ShowRecordFolder creates the folder before
 * the view navigates to it, then applies the section's saved style. DeleteRecordFolder compares
 * canonical paths to choose between removing the whole tree and removing one entry.
 */
#include "frame/RecordFolder.h"

#include "frame/App.h"
#include "frame/RecordFolderView.h"
#include "platform/files/ProgramDir.h"
#include "platform/files/SafeFile.h"
#include "ui/ReportList.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace sk {

namespace {

bool knownKind(const QString& kind) {
  return kind == GoodsKindFolder || kind == CustomerKindFolder || kind == StaffKindFolder ||
         kind == SupplierKindFolder;
}

}  // namespace

// Integer types pass as they are. A double passes only when it is finite and whole, and a text
// only when it is 1 to 18 ASCII digits, which stays within qint64. Anything else, and any value
// not above zero, gives none: 42.0 gives 42 and "007" gives 7, while 42.5 and "-3" give none.
std::optional<qint64> RecordId(const QVariant& id) {
  qint64 value = 0;
  switch (id.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
      bool ok = false;
      value = id.toLongLong(&ok);
      if (!ok) return std::nullopt;
      break;
    }
    case QMetaType::Double: {
      const double d = id.toDouble();
      if (!std::isfinite(d) || d != std::floor(d) || d > 9.0e15) return std::nullopt;
      value = qint64(d);
      break;
    }
    case QMetaType::QString: {
      static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
      const QString text = id.toString();
      if (!digits.match(text).hasMatch()) return std::nullopt;
      value = text.toLongLong();
      break;
    }
    default: return std::nullopt;
  }
  if (value <= 0) return std::nullopt;
  return value;
}

QString RecordFolderPath(const QString& kind, const QVariant& id) {
  const auto n = RecordId(id);
  if (!knownKind(kind) || !n) return {};
  return files::programPath(kind + QLatin1Char('/') + QString::number(*n));
}

QString PhotoFilePath(const QString& kind, const QVariant& id) {
  const QString folder = RecordFolderPath(kind, id);
  return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + PhotoFileName;
}

bool CreateFolderPath(QString& path) {
  // Trailing separators are dropped so that exactly one comes back: "a/b//" becomes "a/b/".
  QString clean = QDir::fromNativeSeparators(path);
  while (clean.size() > 1 && clean.endsWith(QLatin1Char('/'))) clean.chop(1);
  const bool made = files::makeFolders(clean);
  path = clean + QLatin1Char('/');
  return made;
}

bool DeleteRecordFolder(const QString& kind, const QVariant& id) {
  const QString path = RecordFolderPath(kind, id);
  if (path.isEmpty()) return false;
  const QFileInfo info(path);
  // Nothing is there, not even a dangling link, so the folder is already gone and this counts as
  // success.
  if (!info.exists() && !info.isSymLink()) return true;
  // canonicalFilePath resolves links and is empty for a missing path, so a missing kind folder
  // also takes the single-remove branch.
  const QString kindFolder = QFileInfo(files::programPath(kind)).canonicalFilePath();
  const QString target = info.canonicalFilePath();
  // A link, or a folder that leads elsewhere: only the entry inside the kind folder goes.
  if (info.isSymLink() || !info.isDir() || kindFolder.isEmpty() || !target.startsWith(kindFolder + QLatin1Char('/')))
    return QFile::remove(path);
  return QDir(path).removeRecursively();
}

void ShowRecordFolder(RecordFolderView* view, const ui::ReportList* list, const QString& settingsSection,
                      const QString& kind) {
  // No list or no current row gives a null ID, which is refused, so the view is cleared.
  const int row = list ? list->currentRow() : -1;
  ShowRecordFolder(view, row >= 0 ? QVariant(list->itemData(row)) : QVariant(), settingsSection, kind);
}

void ShowRecordFolder(RecordFolderView* view, const QVariant& id, const QString& settingsSection,
                      const QString& kind) {
  if (!view) return;
  QString path = RecordFolderPath(kind, id);
  if (path.isEmpty() || !CreateFolderPath(path)) {
    view->clear();
    return;
  }
  view->navigate(path);
  // A style text that is not a number gives 0 from toInt, which SetFolderViewStyle ignores, so the
  // view keeps its style.
  const QString style = hasApp() ? app().Settings.read(settingsSection, QStringLiteral("风格"), QStringLiteral("3"))
                                 : QStringLiteral("3");
  SetFolderViewStyle(view, style.trimmed().toInt());
}

int SetFolderViewStyle(RecordFolderView* view, int style) {
  if (!view) return 0;
  if (style >= RecordFolderView::Filmstrip && style <= RecordFolderView::Details)
    view->setViewStyle(RecordFolderView::Style(style));
  return 1;
}

}  // namespace sk
