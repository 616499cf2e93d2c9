#pragma once
// The program's own open and save dialog with its standing options: SetFileDialogOptions
// prepares, and the options stay in force for every later ShowFileDialog until set again.
// The dialog itself goes through the prompts seam (openFile/saveFile), so tests answer it.
//
//   SetFileDialogOptions("图形文件(*.jpg;*.gif)|*.jpg;*.gif", 0, folder, "jpg",
//                        false, false, true, true, false, false);
//   QString path;
//   if (ShowFileDialog(this, 0, path, "打开图片文件", 1)) use(path);
#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QWidget;

namespace sk::prompts {

// The dialog flags the state record keeps (the values of the Windows common dialog).
namespace ofn {
enum : quint32 {
  OverwritePrompt = 0x2,
  HideReadOnly = 0x4,
  NoChangeDir = 0x8,
  EnableHook = 0x20,
  AllowMultiSelect = 0x200,
  PathMustExist = 0x800,
  FileMustExist = 0x1000,
  CreatePrompt = 0x2000,
  Explorer = 0x80000,
  EnableSizing = 0x800000,
};
}

// The request of the next dialog.
struct FileDialogState {
  QWidget* owner = nullptr;
  QByteArray filter;     // description/pattern pairs, each ended by a zero byte, then one more
  int filterIndex = 0;   // 1-based pair shown first
  QByteArray fileBuffer; // the names during a dialog, separated by zero bytes; empty between dialogs
  QString initialFolder;
  QString title;
  quint32 flags = 0;
  QString defaultExtension;
};

// Each either 0 or its flag.
struct FileDialogOptionWords {
  quint32 createPrompt = 0, fileMustExist = 0, overwritePrompt = 0, pathMustExist = 0, keepCurrentFolder = 0,
          severalFiles = 0;
};

FileDialogState& FileDialogSetup();
FileDialogOptionWords& FileDialogOptions();
// The choice of the last dialog that ended with one (";" between several names); kept for the
// next dialog only while keep-current-folder is on.
QString& LastDialogFile();
// Preview of the last dialog that asked for one: 1 picture, 2 text.
int& PreviewMode();

// filter: "描述|模式|描述|模式" (blanks are dropped); filterIndex counts from 0 (0 or less: the
// first pair).
void SetFileDialogOptions(const QString& filter, int filterIndex, const QString& initialFolder,
                          const QString& defaultExtension, bool createPrompt = false, bool fileMustExist = true,
                          bool overwritePrompt = true, bool pathMustExist = true, bool keepCurrentFolder = false,
                          bool severalFiles = false);

// mode 0 opens, 1 saves; preview 0 none, 1 picture, 2 text (open only). path names the initial
// file(s) (";" between several) and receives the choice: the full path, or with several files
// every full path joined by ";". Non-zero when a file was chosen; 0 on a cancel or another
// mode, path then unchanged.
int ShowFileDialog(QWidget* owner, int mode, QString& path, const QString& title, int preview = 0);

// The parts, for the dialog and for tests.
QByteArray FileDialogFilterBytes(const QString& filter);
QString FileDialogFilterText(const QByteArray& filterBytes);  // back to "a|b|c|d"
int FileDialogFilterIndex(int given);
// 1023字节, 1KB, 1.5KB, 1MB, 1GB: two decimals at most, no trailing zeros.
QString FileSizeText(qint64 bytes);
// The file a name box names, inside folder: a path, a name, or several quoted names ("a" "b")
// of which the first that exists; empty when none exists or it is no file.
QString ResolvePreviewFile(const QString& folder, const QString& nameBoxText);

}  // namespace sk::prompts
