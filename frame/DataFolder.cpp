/*
 * Claims the program's data folder at start-up. ClaimDataFolder creates the folder and takes the
 * instance lock. Only once the lock is held does it call RemoveLeftoverFiles, which deletes
 * leftover temporary and side-database files from the folder and its 备份 subfolder. Each failure
 * ends with a message to the staff, and ShowCannotWrite names the folder and the reason.
 */
#include "frame/DataFolder.h"

#include "frame/App.h"
#include "platform/files/ProgramDir.h"
#include "platform/files/SafeFile.h"
#include "platform/prompts/Prompts.h"

#include <QDir>
#include <QFile>

namespace sk {

namespace {

const QString kTitle = QStringLiteral("提示信息");

// The database files a restore and a compaction build beside data.mdb before they take its place.
const QStringList kSideDatabases = {QStringLiteral("data.mdb.restore"), QStringLiteral("data.mdb.compact")};

// A name is leftover if it contains the temporary mark anywhere, or equals a side database name
// alone or with -wal, -shm or -journal appended. For example, "data.mdb.compact-wal" matches but
// "data.mdb" does not.
bool isLeftover(const QString& name) {
  if (name.contains(files::kTemporaryMark)) return true;
  for (const QString& side : kSideDatabases)
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
      if (name == side + QLatin1String(suffix)) return true;
  return false;
}

}  // namespace

void RemoveLeftoverFiles(const QString& folder) {
  for (const QString& dir : {folder, QDir(folder).filePath(QStringLiteral("备份"))}) {
    const QDir d(dir);
    // Only files directly inside each folder are examined, including hidden and system ones;
    // subfolders are not entered.
    for (const QString& name : d.entryList(QDir::Files | QDir::Hidden | QDir::System))
      if (isLeftover(name)) QFile::remove(d.filePath(name));
  }
}

void ShowCannotWrite(QWidget* parent, const QString& reason) {
  prompts::prompts().message(
      parent,
      QStringLiteral("数据文件夹或其中的文件不能写入，程序无法使用数据！\n"
                     "请检查数据文件夹是否只读、磁盘是否已满、是否有写入的权限：\n%1\n\n出错原因：%2\n\n"
                     "程序将自动关闭，改正后请重新启动。")
          .arg(QDir::toNativeSeparators(files::programDir()), reason),
      kTitle, prompts::Icon::Exclamation, prompts::Buttons::Ok);
}

bool ClaimDataFolder(QWidget* parent) {
  const QString folder = files::programDir();
  files::makeFolders(folder);
  switch (app().InstanceLock.acquire(folder)) {
    // Acquired is the only case that reaches the cleanup; both failures return before anything is
    // removed.
    case files::InstanceLock::Result::Acquired:
      break;
    case files::InstanceLock::Result::HeldByAnother:
      prompts::prompts().message(parent,
                                 QStringLiteral("本系统已经在运行，不能再打开一次！\n数据文件夹：%1")
                                     .arg(QDir::toNativeSeparators(folder)),
                                 kTitle, prompts::Icon::Exclamation, prompts::Buttons::Ok);
      return false;
    case files::InstanceLock::Result::CannotWrite:
      ShowCannotWrite(parent, app().InstanceLock.errorString());
      return false;
  }
  // Only now is it certain that no other copy is writing them.
  RemoveLeftoverFiles(folder);
  return true;
}

}  // namespace sk
