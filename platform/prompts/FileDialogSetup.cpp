/*
 * Keeps one standing dialog request in function-local statics. SetFileDialogOptions writes the
 * filter, index, folder, extension and option words; ShowFileDialog joins them with the mode into
 * flags, builds a FileRequest and asks the prompts seam to open or save. Filters are kept as
 * zero-separated bytes and turned back into "|" text for the request. The last chosen path is
 * reused as the initial name only while keep-current-folder is on.
 */
#include "platform/prompts/FileDialogSetup.h"

#include "platform/prompts/Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace sk::prompts {

FileDialogState& FileDialogSetup() {
  static FileDialogState state;
  return state;
}

FileDialogOptionWords& FileDialogOptions() {
  static FileDialogOptionWords words;
  return words;
}

QString& LastDialogFile() {
  static QString last;
  return last;
}

int& PreviewMode() {
  static int mode = 0;
  return mode;
}

// Example: "Text (*.txt)|*.txt" loses its blank, each '|' becomes a zero byte, and two zeros end
// it: "Text(*.txt)\0*.txt\0\0", closing the last pair and then the list.
QByteArray FileDialogFilterBytes(const QString& filter) {
  QString text = filter;
  text.remove(QLatin1Char(' '));
  QByteArray bytes = text.toUtf8();
  bytes.replace('|', '\0');
  bytes.append(2, '\0');
  return bytes;
}

QString FileDialogFilterText(const QByteArray& filterBytes) {
  QByteArray bytes = filterBytes;
  while (bytes.endsWith('\0')) bytes.chop(1);
  bytes.replace('\0', '|');
  return QString::fromUtf8(bytes);
}

// A 0-based index becomes 1-based: 0 or less gives 1, and 2 gives 3.
int FileDialogFilterIndex(int given) { return given <= 0 ? 1 : given + 1; }

void SetFileDialogOptions(const QString& filter, int filterIndex, const QString& initialFolder,
                          const QString& defaultExtension, bool createPrompt, bool fileMustExist,
                          bool overwritePrompt, bool pathMustExist, bool keepCurrentFolder, bool severalFiles) {
  FileDialogState& s = FileDialogSetup();
  s.filter = FileDialogFilterBytes(filter);
  s.filterIndex = FileDialogFilterIndex(filterIndex);
  s.initialFolder = initialFolder;
  s.defaultExtension = defaultExtension;
  FileDialogOptionWords& w = FileDialogOptions();
  w.createPrompt = createPrompt ? ofn::CreatePrompt : 0;
  w.fileMustExist = fileMustExist ? ofn::FileMustExist : 0;
  w.overwritePrompt = overwritePrompt ? ofn::OverwritePrompt : 0;
  w.pathMustExist = pathMustExist ? ofn::PathMustExist : 0;
  w.keepCurrentFolder = keepCurrentFolder ? ofn::NoChangeDir : 0;
  w.severalFiles = severalFiles ? ofn::AllowMultiSelect : 0;
}

int ShowFileDialog(QWidget* owner, int mode, QString& path, const QString& title, int preview) {
  if (mode != 0 && mode != 1) return 0;
  FileDialogState& s = FileDialogSetup();
  const FileDialogOptionWords& w = FileDialogOptions();
  s.owner = owner;
  s.title = title;
  // Without keep-current-folder the previous choice is forgotten, so an empty path starts the
  // dialog with no name.
  if (w.keepCurrentFolder == 0) LastDialogFile().clear();
  const QString initial = path.isEmpty() ? LastDialogFile() : path;
  // Names separated by ";" are kept zero-separated for the length of the dialog; the buffer is
  // emptied again once it ends.
  s.fileBuffer = initial.toUtf8().replace(';', '\0');

  if (mode == 0) {
    s.flags = ofn::HideReadOnly | ofn::Explorer | ofn::EnableSizing | w.createPrompt | w.fileMustExist |
              w.overwritePrompt | w.pathMustExist | w.keepCurrentFolder | w.severalFiles;
    // A preview is asked for only when opening, and PreviewMode keeps the last non-zero preview.
    if (preview != 0) {
      PreviewMode() = preview;
      s.flags |= ofn::EnableHook | ofn::Explorer;
    }
  } else {
    s.flags = ofn::Explorer | ofn::EnableSizing | w.overwritePrompt | w.pathMustExist | w.keepCurrentFolder |
              w.severalFiles;
  }

  FileRequest r;
  r.title = title;
  r.filter = FileDialogFilterText(s.filter);
  r.defaultExtension = s.defaultExtension;
  r.initialFolder = s.initialFolder;
  r.fileName = initial;
  // Back to 0-based for the request: a stored 1 gives 0.
  r.filterIndex = qMax(0, s.filterIndex - 1);
  // File-must-exist counts only when opening; the save flags never carry it.
  r.fileMustExist = mode == 0 && (s.flags & ofn::FileMustExist);
  r.overwritePrompt = s.flags & ofn::OverwritePrompt;
  r.severalFiles = s.flags & ofn::AllowMultiSelect;
  r.preview = mode == 0 ? preview : 0;
  const QString chosen = mode == 0 ? prompts().openFile(owner, r) : prompts().saveFile(owner, r);

  s.fileBuffer.clear();
  // A cancel leaves both path and LastDialogFile as they were.
  if (chosen.isEmpty()) return 0;
  LastDialogFile() = chosen;
  path = chosen;
  return 1;
}

QString FileSizeText(qint64 bytes) {
  // Below 1024 the plain count is shown: 1023 gives "1023字节".
  if (bytes < 1024) return QString::number(bytes) + QStringLiteral("字节");
  struct Unit {
    qint64 size;
    const char* name;
  };
  const Unit unit = bytes < 1048576LL ? Unit{1024, "KB"} : bytes < 1073741824LL ? Unit{1048576, "MB"} : Unit{1073741824LL, "GB"};
  // Example: 1536 bytes gives "1.50", which trims to "1.5KB"; 1024 gives "1.00", then "1.", then
  // "1KB".
  QString number = QString::number(double(bytes) / double(unit.size), 'f', 2);
  while (number.endsWith(QLatin1Char('0'))) number.chop(1);
  if (number.endsWith(QLatin1Char('.'))) number.chop(1);
  return number + QLatin1String(unit.name);
}

QString ResolvePreviewFile(const QString& folder, const QString& nameBoxText) {
  const QString text = nameBoxText.trimmed();
  if (text.isEmpty()) return {};
  QStringList names;
  // Only the text inside quotes is taken: "a.jpg" "b.jpg" gives a.jpg and b.jpg.
  if (text.contains(QLatin1Char('"'))) {
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    for (auto it = quoted.globalMatch(text); it.hasNext();) names << it.next().captured(1);
  } else {
    names << text;
  }
  const QDir dir(folder);
  for (const QString& name : names) {
    // A relative name is resolved in folder, while an absolute one stands as given.
    const QFileInfo info(dir, name);
    if (info.isFile()) return info.absoluteFilePath();
  }
  return {};
}

}  // namespace sk::prompts
