#include "frame/Database.h"

#include "frame/App.h"
#include "frame/CommandTable.h"
#include "frame/DataFolder.h"
#include "frame/DatabaseErrorText.h"
#include "frame/Rights.h"
#include "frame/SchemaUpgrade.h"
#include "platform/db/BesideWork.h"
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
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <future>
#include <memory>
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
  // Stopped work (the program ending) has no use for the check.
  if (db::WorkStopRequested()) {
    removeDatabaseFile(temp);
    return {};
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

// Writes the packed copy kept back over target (data.mdb), without the journal of the file it replaces.
bool putBackKeptCopy(const QString& kept, const QString& target) {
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

// Opens the connection again after a command closed it, never making a new database; false as
// answerUnopened.
bool reopenConnection(QWidget* parent) { return openConnection() || answerUnopened(parent); }

void finished(const DataCommandDone& done, bool dataOpen) {
  if (done) done(dataOpen);
}

// Deletes a widget once the continuation that holds it is let go, on the window thread: after
// it ran, or unrun when the work was stopped.
struct DeleteWhenDone {
  explicit DeleteWhenDone(QWidget* w) : widget(w) {}
  ~DeleteWhenDone() { delete widget.data(); }
  DeleteWhenDone(const DeleteWhenDone&) = delete;
  DeleteWhenDone& operator=(const DeleteWhenDone&) = delete;
  QPointer<QWidget> widget;
};

// The window a command's work is busy for: the one it came from. A command run with no window
// (before any is shown) has a hidden one stand in, gone with the work.
QWidget* busyFor(QWidget* parent, std::function<void()>& then) {
  if (parent) return parent;
  auto standIn = std::make_shared<DeleteWhenDone>(new QWidget);
  QWidget* window = standIn->widget;
  then = [standIn, then = std::move(then)] {
    if (then) then();
  };
  return window;
}

// Runs work beside the window thread for parent's window, then `then` on the window thread once
// it has ended (never when it was stopped: the program ending).
void runBeside(QWidget* parent, std::function<void()> work, std::function<void()> then) {
  QWidget* window = busyFor(parent, then);
  ui::Busy::start(window, std::move(work), std::move(then));
}

// Runs work that replaces the data file beside the window thread, every window held meanwhile
// under one small window saying text; `then` once the holding window is gone.
void holdEveryWindow(QWidget* parent, const QString& text, std::function<void()> work, std::function<void()> then) {
  auto holding = std::make_shared<DeleteWhenDone>(new ui::HoldingWindow(parent, text));
  runBeside(parent, std::move(work), [holding, then = std::move(then)] {
    delete holding->widget.data();
    then();
  });
}

// Closes the connection (and with it the workers') before the data file is replaced, then goes
// on with next. The journal is folded into the file beside the window thread first, so that
// the close has nothing left to write here.
void closeToReplace(QWidget* parent, std::function<void()> next, const DataCommandDone& done) {
  std::function<void()> then = [parent, next = std::move(next), done] {
    if (!closeConnection()) {
      say(parent, kCloseFailed, kPlain, Icon::Exclamation);
      return finished(done, reopenConnection(parent));
    }
    next();
  };
  QWidget* window = busyFor(parent, then);
  ui::Busy::start(
      window, app().DbConnection,
      [](db::Connection& c) {
        if (!c.isOpen()) return;
        // Another reader may keep the journal: the close then leaves it, as ever.
        c.checkpoint(false);
        c.setLastError(QString());
      },
      std::move(then), {0});
}

// A restore's file work beside the window thread, and what came of it.
struct Restore {
  QString chosen, target, temp, kept, keeping;
  UnpackedBackup unpacked;
  bool keptOk = false, keptInPlace = false, replaced = false, untouched = true;
  QString keptWhy;
  int systemError = 0;

  void run() {
    files::makeFolders(QFileInfo(kept).absolutePath());
    // The backup is unpacked and checked on one core meanwhile: the copy packs on the others.
    const int threads = std::max(files::DeflateThreads() - 1, 1);
    auto packed = std::async(std::launch::async, [target = target, keeping = keeping, threads] {
      QString why;
      const bool ok = db::PackDatabase(target, keeping, &why, threads);
      return std::make_pair(ok, why);
    });
    // data.mdb is untouched until the backup is unpacked, checked and the old file kept, so the
    // shop goes on with it whenever one of these fails.
    unpacked = unpackBackup(chosen, temp);
    std::tie(keptOk, keptWhy) = packed.get();
    keptInPlace = keptOk && unpacked.result == UnpackedBackup::Ready &&
                  db::CommitUnlessStopped([this] { return files::renameOver(keeping, kept, &systemError); });
    QFile::remove(keeping);
    if (!keptInPlace) {
      removeDatabaseFile(temp);
      return;
    }
    const bool journal = QFileInfo(target + QStringLiteral("-wal")).size() > 0;
    bool tried = false;
    replaced = db::CommitUnlessStopped([&] {
      tried = true;
      return dropJournal(target) && files::renameOver(temp, target, &systemError);
    });
    if (replaced) return;
    removeDatabaseFile(temp);
    // A journal given up already is in the copy kept.
    untouched = !tried || !journal || putBackKeptCopy(kept, target);
  }
};

// What a restore says once its file work has ended, and the data opened again.
void restored(QWidget* parent, const Restore& r, const DataCommandDone& done) {
  if (r.unpacked.result == UnpackedBackup::NotABackup) {
    say(parent, kBadBackup, kError, Icon::Exclamation);
    return finished(done, reopenConnection(parent));
  }
  if (r.unpacked.result == UnpackedBackup::CannotWrite) {
    say(parent, withReason(kUntouched, r.unpacked.reason), kError, Icon::Exclamation);
    return finished(done, reopenConnection(parent));
  }
  if (!r.keptInPlace) {
    say(parent,
        withReason(QStringLiteral("还原前备份过程出错！数据没有还原。"),
                   r.keptOk ? files::FileFaultText(r.systemError) : r.keptWhy),
        kError, Icon::Exclamation);
    return finished(done, reopenConnection(parent));
  }
  if (!r.replaced) {
    say(parent,
        withReason(r.untouched ? kUntouched : QStringLiteral("数据恢复过程出错！"), files::FileFaultText(r.systemError)),
        kError, Icon::Exclamation);
    return finished(done, reopenConnection(parent));
  }
  rememberBackupFolder(r.chosen);
  if (openConnection()) {
    // The reminder tracked so far belongs to the data that was replaced.
    commands().run(ScheduleNextReminderCommand);
    say(parent, QStringLiteral("数据恢复成功，恭喜！恭喜！"), kInfo, Icon::Information);
    return finished(done, true);
  }
  // The backup was checked sound: what keeps it from opening is the disk's, so the old file goes back.
  const QString reason = DatabaseErrorText(app().DbConnection.lastDbError());
  auto back = std::make_shared<bool>(false);
  holdEveryWindow(
      parent, QStringLiteral("正在还原数据，请稍候……"),
      [back, kept = r.kept, target = r.target] { *back = putBackKeptCopy(kept, target); },
      [parent, back, reason, done] {
        if (*back && openConnection()) {
          commands().run(ScheduleNextReminderCommand);
          say(parent, withReason(QStringLiteral("数据恢复过程出错！原来的数据已经放回。"), reason), kError,
              Icon::Exclamation);
          return finished(done, true);
        }
        // Whatever stands as data.mdb now, the file replaced is in 还原前备份.bf.
        say(parent, withReason(QStringLiteral("数据恢复过程出错！原来的数据保存在备份文件夹的还原前备份.bf中。"), reason),
            kError, Icon::Exclamation);
        finished(done, reopenConnection(parent));
      });
}

// A restore once the connection is closed: the backup chosen, then the file work.
void restoreChosen(QWidget* parent, const DataCommandDone& done) {
  App& a = app();
  auto r = std::make_shared<Restore>();
  r->chosen = prompts::prompts().openFile(parent, backupDialog());
  if (r->chosen.isEmpty()) return finished(done, reopenConnection(parent));
  r->target = a.DatabasePath;
  r->temp = r->target + QStringLiteral(".restore");
  // The file replaced is kept (with what its journal holds), so that restoring the wrong backup
  // can be undone. It is packed while the backup is unpacked and checked, under a temporary name
  // until the backup proves sound: a refused backup leaves the copy of an earlier restore alone.
  r->kept = files::programPath(QStringLiteral("备份/还原前备份.bf"));
  r->keeping = r->kept + files::kTemporaryMark + QStringLiteral("next");
  holdEveryWindow(
      parent, QStringLiteral("正在还原数据，请稍候……"), [r] { r->run(); },
      [parent, r, done] { restored(parent, *r, done); });
}

// Compaction's file work beside the window thread, and what came of it.
struct Compaction {
  QString path, folder;
  QString reason;
  bool copied = false;
  int compacted = 0;

  void run() {
    // Without the safety copy nothing is compacted; a remembered folder that is gone is made
    // again (a folder that cannot be made fails the copy, which says why).
    files::makeFolders(folder);
    copied = db::PackDatabase(path, folder + QStringLiteral("/压缩前备份.bf"), &reason);
    if (copied) compacted = JetCompact(path, QString(), false, &reason);
  }
};

// Clearing's file work beside the window thread, and what came of it.
struct Clearing {
  QString path, temp, copy;
  QByteArray packedBlank;
  QString reason;
  bool copied = false, written = false, replaced = false;
  int systemError = 0;

  void run() {
    files::makeFolders(QFileInfo(copy).absolutePath());
    copied = db::PackDatabase(path, copy, &reason);
    if (!copied) return;
    // The blank file is written in full first and takes data.mdb's place in one rename, so a
    // failed write leaves the data as they were.
    const auto blank = files::UnpackBytes(packedBlank);
    written = blank && files::replaceFile(temp, *blank, &reason);
    if (!written) {
      removeDatabaseFile(temp);
      return;
    }
    replaced = db::CommitUnlessStopped([this] { return dropJournal(path) && files::renameOver(temp, path, &systemError); });
    if (!replaced) removeDatabaseFile(temp);
  }
};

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

void BackupDatabase(QWidget* parent, DataCommandDone done) {
  App& a = app();
  // The backup is taken through SQLite beside the program's own connection, which stays open:
  // every other window goes on while it is written.
  const QString chosen = prompts::prompts().saveFile(parent, backupDialog());
  // Packed over the database itself or its journal (by any name), it would leave no database to
  // reopen.
  QString refusal;
  if (!chosen.isEmpty()) refusal = files::FileNameRefusal(chosen);
  if (!chosen.isEmpty() && refusal.isEmpty()) refusal = files::FileInUseRefusal(chosen);
  // A data file gone meanwhile (a file dialog can delete files) is said as at a reopen.
  auto ended = [parent, done] {
    App& a = app();
    if (a.DbConnection.isOpen() && QFileInfo::exists(a.DatabasePath)) return finished(done, true);
    if (!closeConnection()) say(parent, kCloseFailed, kPlain, Icon::Exclamation);
    finished(done, reopenConnection(parent));
  };
  if (!refusal.isEmpty()) say(parent, refusal, kInfo, Icon::Exclamation);
  if (chosen.isEmpty() || !refusal.isEmpty()) return ended();
  struct Packed {
    bool ok = false;
    QString error;
  };
  auto packed = std::make_shared<Packed>();
  // Stopped (its window closing, the program ending), nothing appears under the chosen name and
  // an earlier file of that name keeps what it had.
  runBeside(
      parent, [packed, source = a.DatabasePath, chosen] { packed->ok = db::PackDatabase(source, chosen, &packed->error); },
      [parent, packed, chosen, ended] {
        if (packed->ok) {
          rememberBackupFolder(chosen);
          say(parent, QStringLiteral("数据备份成功，恭喜！恭喜！"), kInfo, Icon::Information);
        } else if (QFileInfo::exists(app().DatabasePath)) {
          // (A data file gone has nothing to back up wherever it goes: the reopen says so.)
          say(parent, withReason(QStringLiteral("数据备份过程出错！请换一个位置再试一次！"), packed->error), kError,
              Icon::Exclamation);
        }
        ended();
      });
}

void RestoreDatabase(QWidget* parent, const std::function<bool()>& closeAllWindows, DataCommandDone done) {
  if (!RequireAdministrator(parent)) return finished(done, true);
  // No window may go on with the rows of the file that is replaced (a ticket number taken from it).
  if (closeAllWindows && !closeAllWindows()) return finished(done, true);
  closeToReplace(parent, [parent, done] { restoreChosen(parent, done); }, done);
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
  if (db::WorkStopRequested()) {
    removeDatabaseFile(temp);
    return fail(3, QString());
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
  // Work stopped meanwhile (the program ending) leaves the source as it was.
  if (!files::syncFile(temp) ||
      !db::CommitUnlessStopped([&] { return files::renameOver(temp, path, &systemError); })) {
    removeDatabaseFile(temp);
    return fail(3, files::FileFaultText(systemError ? systemError : EIO));
  }
  return 0;
}

void CompactDataFile(QWidget* parent, const std::function<bool()>& closeAllWindows, DataCommandDone done) {
  if (closeAllWindows && !closeAllWindows()) return finished(done, true);
  closeToReplace(
      parent,
      [parent, done] {
        auto r = std::make_shared<Compaction>();
        r->path = app().DatabasePath;
        r->folder = app().BackupFolder;
        holdEveryWindow(parent, QStringLiteral("正在压缩数据，请稍候……"), [r] { r->run(); }, [parent, r, done] {
          if (!r->copied) {
            say(parent, withReason(QStringLiteral("压缩前备份过程出错！"), r->reason), kPlain, Icon::Exclamation);
            return finished(done, reopenConnection(parent));
          }
          if (r->compacted != 0) {
            say(parent, withReason(QStringLiteral("压缩数据过程出错"), r->reason), kError, Icon::Exclamation);
            return finished(done, reopenConnection(parent));  // the source file is untouched
          }
          if (openConnection()) {
            say(parent, QStringLiteral("数据库压缩成功！"), kInfo, Icon::Information);
            return finished(done, true);
          }
          say(parent,
              withReason(QStringLiteral("压缩后打开数据库过程出错！"), DatabaseErrorText(app().DbConnection.lastDbError())),
              kInfo, Icon::Information);
          finished(done, answerUnopened(parent));
        });
      },
      done);
}

void ClearAllData(QWidget* parent, const std::function<bool()>& closeAllWindows, DataCommandDone done) {
  if (!RequireAdministrator(parent)) return finished(done, true);
  if (prompts::prompts().message(
          parent, QStringLiteral("是否真的要清空所有信息？数据清空后将不可还原！清空数据前自动关闭所有已打开的窗口！"),
          kInfo, Icon::Question, Buttons::YesNo, DefaultButton::Second) != Answer::Yes)
    return finished(done, true);
  if (closeAllWindows && !closeAllWindows()) return finished(done, true);
  closeToReplace(
      parent,
      [parent, done] {
        auto r = std::make_shared<Clearing>();
        r->path = app().DatabasePath;
        r->temp = r->path + QStringLiteral(".restore");
        r->copy = files::programPath(QStringLiteral("备份/清空前备份.bf"));
        r->packedBlank = BlankDatabase();
        holdEveryWindow(parent, QStringLiteral("正在清空数据，请稍候……"), [r] { r->run(); }, [parent, r, done] {
          if (!r->copied) {
            say(parent, withReason(QStringLiteral("清空前备份过程出错！"), r->reason), kPlain, Icon::Exclamation);
            return finished(done, reopenConnection(parent));
          }
          if (!r->written) {
            // data.mdb still holds the data: go on with it, and do not claim it was cleared.
            say(parent, withReason(QStringLiteral("写出新数据库过程出错！"), r->reason), kPlain, Icon::Exclamation);
            return finished(done, reopenConnection(parent));
          }
          if (!r->replaced) {
            say(parent,
                withReason(QStringLiteral("删除原数据库过程出错！"),
                           files::FileFaultText(r->systemError ? r->systemError : EIO)),
                kPlain, Icon::Exclamation);
            return finished(done, reopenConnection(parent));
          }
          if (openConnection()) {
            commands().run(ScheduleNextReminderCommand);
            say(parent, QStringLiteral("数据库已经清空！"), kInfo, Icon::Information);
            return finished(done, true);
          }
          finished(done, answerUnopened(parent));
        });
      },
      done);
}

void AutoBackupOnExit(const QDate& today) {
  App& a = app();
  if (!a.databaseOpenedThisRun) return;
  files::makeFolders(files::programPath(QStringLiteral("备份")));
  // Through SQLite, so the connection may still be open (after 退出) and its journal is included.
  db::PackDatabase(a.DatabasePath, files::programPath(QStringLiteral("备份/自动备份%1.bf").arg(today.day())));
}

}  // namespace sk
