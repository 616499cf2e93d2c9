#include "frame/Database.h"

#include "frame/App.h"
#include "frame/CommandTable.h"
#include "frame/DataFolder.h"
#include "frame/DatabaseErrorText.h"
#include "frame/Rights.h"
#include "frame/SchemaUpgrade.h"
#include "platform/db/ColumnInfo.h"
#include "platform/db/PackDatabase.h"
#include "platform/files/FileFault.h"
#include "platform/files/FileInUse.h"
#include "platform/files/FileName.h"
#include "platform/files/PackedData.h"
#include "platform/files/ParallelDeflate.h"
#include "platform/files/ProgramDir.h"
#include "platform/files/SafeFile.h"
#include "platform/prompts/Prompts.h"
#include "ui/Busy.h"
#include "ui/HoldingWindow.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <future>
#include <tuple>

static void initBlankResource() { Q_INIT_RESOURCE(blankdb); }

namespace sk {

using prompts::Answer;
using prompts::Buttons;
using prompts::DefaultButton;
using prompts::Icon;

namespace {

const QString kInfo = QStringLiteral("提示信息：");
const QString kError = QStringLiteral("出错信息：");
const QString kPlain = QStringLiteral("提示信息");

void say(QWidget* parent, const QString& text, const QString& title, Icon icon) {
  prompts::prompts().message(parent, text, title, icon, Buttons::Ok);
}

prompts::FileRequest backupDialog() {
  prompts::FileRequest r;
  r.filter = QStringLiteral("备份文件|*.bf");
  r.defaultExtension = QStringLiteral("bf");
  r.initialFolder = app().BackupFolder;
  return r;
}

// Closing an already closed connection counts as done: the file is free either way.
bool closeConnection() {
  auto& db = app().DbConnection;
  return !db.isOpen() || db.close();
}

// Said when closing failed; the connection is let go all the same, so it is opened again.
const QString kCloseFailed = QStringLiteral("关闭数据库过程出错！");

// The tables and columns of the shop's schema, as the carried blank database holds them.
// Views, indexes and the schema version are left out: opening brings an older file up to date.
const db::TableColumns& shopSchema() {
  static const db::TableColumns schema = [] {
    db::Connection blank;
    const auto image = files::UnpackBytes(BlankDatabase());
    return image && blank.openImage(*image) ? db::tableColumns(blank) : db::TableColumns();
  }();
  return schema;
}

// An empty or foreign SQLite file opens too; without the shop's tables and columns it counts as
// damaged. A table added since the first version may be missing: the upgrade adds it.
bool hasShopSchema(db::Connection& c) {
  const db::TableColumns& expected = shopSchema();
  if (expected.isEmpty()) return false;
  const db::TableColumns present = db::tableColumns(c);
  for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
    if (IsTableAddedSinceFirstVersion(it.key())) continue;
    const auto table = present.constFind(it.key());
    if (table == present.cend() || !table->contains(it.value())) return false;
  }
  return true;
}

// SQLite's codes for a file that is no sound database; any other failure is the disk's or the folder's.
constexpr int kCorrupt = 11, kFormat = 24, kNotADatabase = 26;

// Set when the last open met a file of a newer program: it is left as it is, and the
// staff are told so instead of being asked to restore over it.
bool g_newerFile = false;

bool openConnection() {
  App& a = app();
  g_newerFile = false;
  if (!a.DbConnection.open(a.DatabasePath)) return false;
  if (!hasShopSchema(a.DbConnection)) {
    // The schema could not be read for the disk's sake: that is the reason, not a damaged file.
    const db::DbError unread = a.DbConnection.lastDbError();
    a.DbConnection.close();
    if (db::IsMachineFault(unread))
      a.DbConnection.restoreError(unread);
    else
      a.DbConnection.setLastError(QStringLiteral("数据库中缺少必需的表或列"), kCorrupt);
    return false;
  }
  // An older file is brought up to this schema. Should that fail (a full disk, say), it is
  // rolled back and the shop goes on with the old schema; the staff are told why, since what
  // the upgrade brings waits for it.
  QString why;
  const SchemaUpgrade upgrade = UpgradeSchema(a.DbConnection, &why);
  if (upgrade == SchemaUpgrade::Newer) {
    a.DbConnection.close();
    a.DbConnection.setLastError(newerDatabaseMessage());
    g_newerFile = true;
    return false;
  }
  if (upgrade == SchemaUpgrade::Failed) say(nullptr, upgradeFailedMessage(why), kInfo, Icon::Exclamation);
  a.databaseOpenedThisRun = true;
  return true;
}

bool isDamaged(const db::Connection& c) {
  const int code = c.lastErrorCode();
  return code == kCorrupt || code == kFormat || code == kNotADatabase;
}

void removeDatabaseFile(const QString& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(path + QLatin1String(suffix));
}

// Removes the write-ahead journal of path: a file put in its place must not be read together with
// the old file's journal. False when it could not be removed.
bool dropJournal(const QString& path) {
  const QString wal = path + QStringLiteral("-wal");
  QFile::remove(wal);
  QFile::remove(path + QStringLiteral("-shm"));
  return !QFile::exists(wal);
}

const QString kBadBackup = QStringLiteral("些数据备份不能用，请重新换一个试下！");
const QString kUntouched = QStringLiteral("数据恢复过程出错！原来的数据没有改动。");

// A failure with its reason on the next line, as the backup's message has it.
QString withReason(const QString& text, const QString& reason) {
  return reason.isEmpty() ? text : text + QStringLiteral("\n出错原因：") + reason;
}

// A backup unpacked beside data.mdb and checked, ready to take its place; or why not: the file
// is no sound backup, or the disk took no copy of it (which is no fault of the backup).
struct UnpackedBackup {
  enum Result { Ready, NotABackup, CannotWrite } result = NotABackup;
  QString reason;  // CannotWrite: why, in Chinese
};

UnpackedBackup unpackBackup(const QString& backup, const QString& temp) {
  removeDatabaseFile(temp);
  if (backup.isEmpty()) return {};
  static const QByteArray kSqliteHeader("SQLite format 3\0", 16);
  QString reason;
  const files::UnpackResult r = files::UnpackFile(backup, temp, kSqliteHeader, false, &reason);
  if (r != files::UnpackResult::Done) {
    removeDatabaseFile(temp);
    const bool disk = r == files::UnpackResult::WriteFailed || r == files::UnpackResult::NoRoom;
    return {disk ? UnpackedBackup::CannotWrite : UnpackedBackup::NotABackup, reason};
  }
  // The file reaches the disk while it is checked; it takes data.mdb's place only after both.
  auto synced = std::async(std::launch::async, [temp] { return files::syncFile(temp); });
  db::DbError machine;
  const bool sound = IsUsableDatabaseFile(temp, &machine);
  const bool onDisk = synced.get();
  if (sound && onDisk) return {UnpackedBackup::Ready, {}};
  removeDatabaseFile(temp);
  if (machine.isError()) return {UnpackedBackup::CannotWrite, DatabaseErrorText(machine)};
  if (!onDisk) return {UnpackedBackup::CannotWrite, files::FileFaultText(files::FileFault::IoError)};
  return {};
}

// Puts the backup in place of data.mdb once it is unpacked and checked; the old file stays unless
// the new one is sound. A file that is no backup, too large or damaged is refused the same way;
// a disk that takes no copy of it is said as such.
UnpackedBackup installBackupFile(const QString& backup) {
  const QString target = app().DatabasePath;
  const QString temp = target + QStringLiteral(".restore");
  const UnpackedBackup unpacked = unpackBackup(backup, temp);
  if (unpacked.result != UnpackedBackup::Ready) return unpacked;
  // What the old file still had in its journal is given up with it.
  int systemError = 0;
  if (dropJournal(target) && files::renameOver(temp, target, &systemError)) return unpacked;
  removeDatabaseFile(temp);
  return {UnpackedBackup::CannotWrite, files::FileFaultText(systemError ? systemError : EIO)};
}

// Writes the packed copy kept back over data.mdb, without the journal of the file it replaces.
bool putBackKeptCopy(const QString& kept) {
  const QString target = app().DatabasePath;
  return dropJournal(target) && files::UnpackFile(kept, target) == files::UnpackResult::Done;
}

void rememberBackupFolder(const QString& chosenFile) {
  app().Settings.write(QStringLiteral("记忆"), QStringLiteral("备份路径"), QFileInfo(chosenFile).absolutePath());
}

}  // namespace

QByteArray BlankDatabase() {
  initBlankResource();
  QFile f(QStringLiteral(":/data/blank.bf"));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool IsUsableDatabaseFile(const QString& path, db::DbError* machineFault) {
  if (!QFileInfo::exists(path)) return false;
  db::Connection c;
  // A disk that refuses the journal beside the file, or fails while the file is read, says
  // nothing about the file: only a check that ran and found fault refuses it.
  auto refused = [&c, machineFault] {
    const db::DbError e = c.lastDbError();
    if (db::IsMachineFault(e) && machineFault) *machineFault = e;
    return false;
  };
  if (!c.open(path)) return refused();
  // integrity_check also finds rows that an index has lost; quick_check does not.
  const db::Recordset check = c.query(QStringLiteral("PRAGMA integrity_check"));
  if (!check.isValid()) return refused();
  const bool sound = check.RecordCount() == 1 && check.text(0) == QLatin1String("ok") && hasShopSchema(c);
  const db::Recordset version = c.query(QStringLiteral("PRAGMA user_version"));
  if (!version.isValid()) return refused();
  if (!sound) return refused();  // a schema that could not be read is the disk's too
  return version.scalar(0).toLongLong() <= kSchemaVersion;
}

namespace {

// The data would not open: the staff are told why and what to do, as at start-up, and a damaged
// file leads into the restore questions. False (unless a restore made it open): the program
// must end, since no window may go on with a closed database.
bool answerUnopened(QWidget* parent) {
  App& a = app();
  if (g_newerFile) {
    say(parent, newerDatabaseMessage(), kPlain, Icon::Exclamation);
    return false;
  }
  // A data file gone meanwhile (a file dialog can delete files) is never made anew: the shop
  // would go on with an empty one without a word.
  if (!QFileInfo::exists(a.DatabasePath)) {
    say(parent,
        QStringLiteral("数据文件不见了，程序无法使用数据！\n数据文件：%1\n它可能被删除或移走了，请把它放回原处；"
                       "或者在程序重新启动后，用“还原数据”从备份文件还原。\n\n程序将自动关闭。")
            .arg(QDir::toNativeSeparators(a.DatabasePath)),
        kPlain, Icon::Exclamation);
    return false;
  }
  // A folder or file that cannot be written is no damage: restoring would not help, and nothing is touched.
  if (!isDamaged(a.DbConnection)) {
    ShowCannotWrite(parent, DatabaseErrorText(a.DbConnection.lastDbError()));
    return false;
  }

  auto askToRestore = [parent] {
    return prompts::prompts().message(parent, QStringLiteral("数据库已损坏，是否用备份文件还原？"),
                                      QStringLiteral("提示信息！"), Icon::Exclamation, Buttons::YesNo,
                                      DefaultButton::Second);
  };
  Answer answer = askToRestore();
  while (answer == Answer::Yes) {
    const QString chosen = prompts::prompts().openFile(parent, backupDialog());
    const UnpackedBackup installed = installBackupFile(chosen);
    if (installed.result == UnpackedBackup::Ready && openConnection()) {
      // The reminder tracked so far belongs to the data that was replaced.
      commands().run(ScheduleNextReminderCommand);
      say(parent, QStringLiteral("恭喜！数据库恢复成功！"), kInfo, Icon::Information);
      return true;
    }
    if (installed.result == UnpackedBackup::CannotWrite) {
      // No fault of the backup: the disk took no copy of it.
      say(parent, withReason(kUntouched, installed.reason), kError, Icon::Exclamation);
      answer = askToRestore();
      continue;
    }
    answer = prompts::prompts().message(
        parent, QStringLiteral("此备份文件已坏，请换一个备份再试一次！要是还不行可能是您的电脑系统坏了（一般是中毒了）！"),
        kInfo, Icon::Exclamation, Buttons::YesNo, DefaultButton::Second);
  }
  return false;
}

// Runs work that replaces the data file beside the window thread, every window held meanwhile
// under one small window saying text.
void holdEveryWindow(QWidget* parent, const QString& text, const std::function<void()>& work) {
  const ui::HoldingWindow holding(parent, text);
  ui::Busy working(parent);
  working.beside(work);
}

// Opens the connection again after a command closed it, never making a new database; false as
// answerUnopened.
bool reopenConnection(QWidget* parent) { return openConnection() || answerUnopened(parent); }

}  // namespace

bool OpenDatabase(QWidget* parent) {
  App& a = app();
  if (a.DbConnection.isOpen()) a.DbConnection.close();
  a.DatabasePath = files::programPath(QStringLiteral("data.mdb"));
  files::SetFileInUse(a.DatabasePath);
  if (!QFileInfo::exists(a.DatabasePath)) {
    const auto blank = files::UnpackBytes(BlankDatabase());
    QString error;
    if (!blank || !files::replaceFile(a.DatabasePath, *blank, &error)) {
      ShowCannotWrite(parent, error);
      return false;
    }
  }
  return openConnection() || answerUnopened(parent);
}

bool BackupDatabase(QWidget* parent) {
  App& a = app();
  // The backup is taken through SQLite beside the program's own connection, which stays open:
  // every other window goes on while it is written.
  const QString chosen = prompts::prompts().saveFile(parent, backupDialog());
  // Packed over the database itself or its journal (by any name), it would leave no database to
  // reopen.
  QString refusal;
  if (!chosen.isEmpty()) refusal = files::FileNameRefusal(chosen);
  if (!chosen.isEmpty() && refusal.isEmpty()) refusal = files::FileInUseRefusal(chosen);
  if (!refusal.isEmpty()) {
    say(parent, refusal, kInfo, Icon::Exclamation);
  } else if (!chosen.isEmpty()) {
    QString error;
    bool packed = false;
    {
      ui::Busy working(parent);
      const QString source = a.DatabasePath;
      // Stopped, the program is ending: the target keeps what it had.
      if (!working.beside([&] { packed = db::PackDatabase(source, chosen, &error); })) return true;
    }
    if (packed) {
      rememberBackupFolder(chosen);
      say(parent, QStringLiteral("数据备份成功，恭喜！恭喜！"), kInfo, Icon::Information);
    } else if (QFileInfo::exists(a.DatabasePath)) {
      // (A data file gone has nothing to back up wherever it goes: the reopen below says so.)
      QString text = QStringLiteral("数据备份过程出错！请换一个位置再试一次！");
      if (!error.isEmpty()) text += QStringLiteral("\n出错原因：") + error;
      say(parent, text, kError, Icon::Exclamation);
    }
  }
  // A data file gone meanwhile (a file dialog can delete files) is said as at a reopen.
  if (a.DbConnection.isOpen() && QFileInfo::exists(a.DatabasePath)) return true;
  if (!closeConnection()) say(parent, kCloseFailed, kPlain, Icon::Exclamation);
  return reopenConnection(parent);
}

bool RestoreDatabase(QWidget* parent, const std::function<bool()>& closeAllWindows) {
  App& a = app();
  if (!RequireAdministrator(parent)) return true;
  // No window may go on with the rows of the file that is replaced (a ticket number taken from it).
  if (closeAllWindows && !closeAllWindows()) return true;
  if (!closeConnection()) {
    say(parent, kCloseFailed, kPlain, Icon::Exclamation);
    return reopenConnection(parent);
  }
  const QString chosen = prompts::prompts().openFile(parent, backupDialog());
  if (chosen.isEmpty()) return reopenConnection(parent);
  const QString target = a.DatabasePath;
  const QString temp = target + QStringLiteral(".restore");
  // The file replaced is kept (with what its journal holds), so that restoring the wrong backup
  // can be undone. It is packed while the backup is unpacked and checked, under a temporary name
  // until the backup proves sound: a refused backup leaves the copy of an earlier restore alone.
  const QString kept = files::programPath(QStringLiteral("备份/还原前备份.bf"));
  const QString keeping = kept + files::kTemporaryMark + QStringLiteral("next");
  UnpackedBackup unpacked;
  bool keptOk = false, keptInPlace = false;
  QString keptWhy;
  int systemError = 0;
  holdEveryWindow(parent, QStringLiteral("正在还原数据，请稍候……"), [&] {
    files::makeFolders(files::programPath(QStringLiteral("备份")));
    // The backup is unpacked and checked on one core meanwhile: the copy packs on the others.
    const int threads = std::max(files::DeflateThreads() - 1, 1);
    auto packed = std::async(std::launch::async, [target, keeping, threads] {
      QString why;
      const bool ok = db::PackDatabase(target, keeping, &why, threads);
      return std::make_pair(ok, why);
    });
    // data.mdb is untouched until the backup is unpacked, checked and the old file kept, so the
    // shop goes on with it whenever one of these fails.
    unpacked = unpackBackup(chosen, temp);
    std::tie(keptOk, keptWhy) = packed.get();
    keptInPlace = keptOk && unpacked.result == UnpackedBackup::Ready && files::renameOver(keeping, kept, &systemError);
    QFile::remove(keeping);
  });
  if (unpacked.result == UnpackedBackup::NotABackup) {
    say(parent, kBadBackup, kError, Icon::Exclamation);
    return reopenConnection(parent);
  }
  if (unpacked.result == UnpackedBackup::CannotWrite) {
    say(parent, withReason(kUntouched, unpacked.reason), kError, Icon::Exclamation);
    return reopenConnection(parent);
  }
  if (!keptInPlace) {
    removeDatabaseFile(temp);
    say(parent,
        withReason(QStringLiteral("还原前备份过程出错！数据没有还原。"), keptOk ? files::FileFaultText(systemError) : keptWhy),
        kError, Icon::Exclamation);
    return reopenConnection(parent);
  }
  const bool journal = QFileInfo(target + QStringLiteral("-wal")).size() > 0;
  if (!dropJournal(target) || !files::renameOver(temp, target, &systemError)) {
    removeDatabaseFile(temp);
    // A journal given up already is in the copy kept.
    const bool back = !journal || putBackKeptCopy(kept);
    say(parent, withReason(back ? kUntouched : QStringLiteral("数据恢复过程出错！"), files::FileFaultText(systemError)),
        kError, Icon::Exclamation);
    return reopenConnection(parent);
  }
  rememberBackupFolder(chosen);
  if (openConnection()) {
    // The reminder tracked so far belongs to the data that was replaced.
    commands().run(ScheduleNextReminderCommand);
    say(parent, QStringLiteral("数据恢复成功，恭喜！恭喜！"), kInfo, Icon::Information);
    return true;
  }
  // The backup was checked sound: what keeps it from opening is the disk's, so the old file goes back.
  const QString reason = DatabaseErrorText(a.DbConnection.lastDbError());
  if (putBackKeptCopy(kept) && openConnection()) {
    commands().run(ScheduleNextReminderCommand);
    say(parent, withReason(QStringLiteral("数据恢复过程出错！原来的数据已经放回。"), reason), kError, Icon::Exclamation);
    return true;
  }
  // Whatever stands as data.mdb now, the file replaced is in 还原前备份.bf.
  say(parent, withReason(QStringLiteral("数据恢复过程出错！原来的数据保存在备份文件夹的还原前备份.bf中。"), reason), kError,
      Icon::Exclamation);
  return reopenConnection(parent);
}

int JetCompact(const QString& path, const QString& password, bool passwordOnSource, QString* error) {
  Q_UNUSED(password);
  Q_UNUSED(passwordOnSource);
  auto fail = [error](int code, const QString& why) {
    if (error) *error = why;
    return code;
  };
  const QString temp = path + QStringLiteral(".compact");
  removeDatabaseFile(temp);
  {
    db::Connection source;
    if (!source.open(path) || !source.execute(QStringLiteral("VACUUM INTO ?"), {temp})) {
      const QString why = DatabaseErrorText(source.lastDbError());
      removeDatabaseFile(temp);
      return fail(2, why);
    }
    source.close();
  }
  db::DbError machine;
  if (!IsUsableDatabaseFile(temp, &machine)) {
    removeDatabaseFile(temp);
    return fail(2, machine.isError() ? DatabaseErrorText(machine) : QStringLiteral("压缩后的数据库文件不完整"));
  }
  // The copy holds what the journal held; a journal still there (another program reading the
  // database kept it) would be read into the compacted file, so then the source stays.
  if (QFileInfo(path + QStringLiteral("-wal")).size() > 0 || !dropJournal(path)) {
    removeDatabaseFile(temp);
    return fail(3, QStringLiteral("另一个程序正在读取数据库，请关闭它后再试"));
  }
  int systemError = 0;
  if (!files::syncFile(temp) || !files::renameOver(temp, path, &systemError)) {
    removeDatabaseFile(temp);
    return fail(3, files::FileFaultText(systemError ? systemError : EIO));
  }
  return 0;
}

bool CompactDataFile(QWidget* parent, const std::function<bool()>& closeAllWindows) {
  App& a = app();
  if (closeAllWindows && !closeAllWindows()) return true;
  if (!closeConnection()) {
    say(parent, kCloseFailed, kPlain, Icon::Exclamation);
    return reopenConnection(parent);
  }
  // Without the safety copy nothing is compacted; a remembered folder that is gone is made again
  // (a folder that cannot be made fails the copy, which says why).
  QString reason;
  bool copied = false;
  int compacted = 0;
  const QString path = a.DatabasePath, folder = a.BackupFolder;
  holdEveryWindow(parent, QStringLiteral("正在压缩数据，请稍候……"), [&] {
    files::makeFolders(folder);
    copied = db::PackDatabase(path, folder + QStringLiteral("/压缩前备份.bf"), &reason);
    if (copied) compacted = JetCompact(path, QString(), false, &reason);
  });
  if (!copied) {
    say(parent, withReason(QStringLiteral("压缩前备份过程出错！"), reason), kPlain, Icon::Exclamation);
    return reopenConnection(parent);
  }
  if (compacted != 0) {
    say(parent, withReason(QStringLiteral("压缩数据过程出错"), reason), kError, Icon::Exclamation);
    return reopenConnection(parent);  // the source file is untouched
  }
  if (openConnection()) {
    say(parent, QStringLiteral("数据库压缩成功！"), kInfo, Icon::Information);
    return true;
  }
  say(parent, withReason(QStringLiteral("压缩后打开数据库过程出错！"), DatabaseErrorText(a.DbConnection.lastDbError())),
      kInfo, Icon::Information);
  return answerUnopened(parent);
}

bool ClearAllData(QWidget* parent, const std::function<bool()>& closeAllWindows) {
  App& a = app();
  if (!RequireAdministrator(parent)) return true;
  if (prompts::prompts().message(
          parent, QStringLiteral("是否真的要清空所有信息？数据清空后将不可还原！清空数据前自动关闭所有已打开的窗口！"),
          kInfo, Icon::Question, Buttons::YesNo, DefaultButton::Second) != Answer::Yes)
    return true;
  if (closeAllWindows && !closeAllWindows()) return true;
  if (!closeConnection()) {
    say(parent, kCloseFailed, kPlain, Icon::Exclamation);
    return reopenConnection(parent);
  }
  QString reason;
  const QString temp = a.DatabasePath + QStringLiteral(".restore");
  bool copied = false, written = false, replaced = false;
  int systemError = 0;
  const QString path = a.DatabasePath;
  const QByteArray packedBlank = BlankDatabase();
  holdEveryWindow(parent, QStringLiteral("正在清空数据，请稍候……"), [&] {
    files::makeFolders(files::programPath(QStringLiteral("备份")));
    copied = db::PackDatabase(path, files::programPath(QStringLiteral("备份/清空前备份.bf")), &reason);
    if (!copied) return;
    // The blank file is written in full first and takes data.mdb's place in one rename, so a
    // failed write leaves the data as they were.
    const auto blank = files::UnpackBytes(packedBlank);
    written = blank && files::replaceFile(temp, *blank, &reason);
    if (!written) {
      removeDatabaseFile(temp);
      return;
    }
    replaced = dropJournal(path) && files::renameOver(temp, path, &systemError);
  });
  if (!copied) {
    say(parent, withReason(QStringLiteral("清空前备份过程出错！"), reason), kPlain, Icon::Exclamation);
    return reopenConnection(parent);
  }
  if (!written) {
    // data.mdb still holds the data: go on with it, and do not claim it was cleared.
    say(parent, withReason(QStringLiteral("写出新数据库过程出错！"), reason), kPlain, Icon::Exclamation);
    return reopenConnection(parent);
  }
  if (!replaced) {
    removeDatabaseFile(temp);
    say(parent, withReason(QStringLiteral("删除原数据库过程出错！"), files::FileFaultText(systemError ? systemError : EIO)),
        kPlain, Icon::Exclamation);
    return reopenConnection(parent);
  }
  if (openConnection()) {
    commands().run(ScheduleNextReminderCommand);
    say(parent, QStringLiteral("数据库已经清空！"), kInfo, Icon::Information);
    return true;
  }
  return answerUnopened(parent);
}

void AutoBackupOnExit(const QDate& today) {
  App& a = app();
  if (!a.databaseOpenedThisRun) return;
  files::makeFolders(files::programPath(QStringLiteral("备份")));
  // Through SQLite, so the connection may still be open (after 退出) and its journal is included.
  db::PackDatabase(a.DatabasePath, files::programPath(QStringLiteral("备份/自动备份%1.bf").arg(today.day())));
}

}  // namespace sk
