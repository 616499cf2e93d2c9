#include "frame/Database.h"

#include "frame/App.h"
#include "frame/Rights.h"
#include "platform/files/PackedData.h"
#include "platform/files/ProgramDir.h"
#include "platform/files/SafeFile.h"
#include "platform/prompts/Prompts.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

const QStringList kShopTables = {"SPSJ", "SPLB", "CKSJ", "PDSJ", "GYSSJ", "GYSLB", "XSSJ", "KHSJ", "KHLB",
                                 "JFGL", "TSSJ", "TSLB", "QXGL", "DBSJ", "SRCLSJ", "RJSJ", "ZSX", "窗口设置"};

// An empty or foreign SQLite file opens too; without the shop's tables it counts as damaged.
bool hasShopTables(db::Connection& c) {
  const db::Recordset names = c.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
  if (!names.isValid()) return false;
  QStringList present;
  for (const auto& row : names.rows()) present << row.value(0).toString();
  for (const QString& t : kShopTables)
    if (!present.contains(t, Qt::CaseInsensitive)) return false;
  return true;
}

bool openConnection() {
  App& a = app();
  if (!a.DbConnection.open(a.DatabasePath)) return false;
  if (!hasShopTables(a.DbConnection)) {
    a.DbConnection.close();
    a.DbConnection.setLastError(QStringLiteral("数据库中缺少必需的表"));
    return false;
  }
  a.databaseOpenedThisRun = true;
  return true;
}

bool packFileTo(const QString& source, const QString& target) {
  const auto bytes = files::readFile(source);
  if (!bytes) return false;
  const QByteArray packed = files::PackBytes(*bytes);  // empty only when it cannot be packed
  return !packed.isEmpty() && files::replaceFile(target, packed);
}

std::optional<QByteArray> unpackFile(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  const auto packed = files::readFile(path);
  if (!packed) return std::nullopt;
  return files::UnpackBytes(*packed);
}

QString sideFile(const QString& path, const QString& suffix) { return path + suffix; }

// Puts checked database bytes in place of data.mdb; the old file stays unless the new one is sound.
bool installDatabaseBytes(const QByteArray& bytes) {
  const QString target = app().DatabasePath;
  const QString temp = sideFile(target, QStringLiteral(".restore"));
  QFile::remove(temp);
  if (!files::replaceFile(temp, bytes) || !IsUsableDatabaseFile(temp)) {
    QFile::remove(temp);
    QFile::remove(temp + "-wal");
    QFile::remove(temp + "-shm");
    return false;
  }
  QFile::remove(target + "-wal");
  QFile::remove(target + "-shm");
  return files::renameOver(temp, target);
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

bool IsUsableDatabaseFile(const QString& path) {
  if (!QFileInfo::exists(path)) return false;
  db::Connection c;
  if (!c.open(path)) return false;
  const db::Recordset check = c.query(QStringLiteral("PRAGMA quick_check"));
  const bool ok = check.isValid() && check.text(0) == QLatin1String("ok") && hasShopTables(c);
  c.close();
  return ok;
}

bool OpenDatabase(QWidget* parent) {
  App& a = app();
  if (a.DbConnection.isOpen()) a.DbConnection.close();
  a.DatabasePath = files::programPath(QStringLiteral("data.mdb"));
  if (!QFileInfo::exists(a.DatabasePath)) {
    const auto blank = files::UnpackBytes(BlankDatabase());
    if (blank) files::replaceFile(a.DatabasePath, *blank);
  }
  if (openConnection()) return true;

  Answer answer = prompts::prompts().message(parent, QStringLiteral("数据库已损坏，是否用备份文件还原？"),
                                             QStringLiteral("提示信息！"), Icon::Exclamation, Buttons::YesNo,
                                             DefaultButton::Second);
  while (answer == Answer::Yes) {
    const QString chosen = prompts::prompts().openFile(parent, backupDialog());
    const auto bytes = unpackFile(chosen);
    if (bytes && installDatabaseBytes(*bytes) && openConnection()) {
      say(parent, QStringLiteral("恭喜！数据库恢复成功！"), kInfo, Icon::Information);
      return true;
    }
    answer = prompts::prompts().message(
        parent, QStringLiteral("此备份文件已坏，请换一个备份再试一次！要是还不行可能是您的电脑系统坏了（一般是中毒了）！"),
        kInfo, Icon::Exclamation, Buttons::YesNo, DefaultButton::Second);
  }
  return false;
}

void BackupDatabase(QWidget* parent) {
  App& a = app();
  if (!closeConnection()) {
    say(parent, QStringLiteral("关闭数据库过程出错！"), kPlain, Icon::Exclamation);
    return;
  }
  const QString chosen = prompts::prompts().saveFile(parent, backupDialog());
  if (!chosen.isEmpty()) {
    // Packing the database over itself would leave no database to reopen.
    const bool ontoDatabase = QFileInfo(chosen).absoluteFilePath() == QFileInfo(a.DatabasePath).absoluteFilePath();
    if (!ontoDatabase && packFileTo(a.DatabasePath, chosen)) {
      rememberBackupFolder(chosen);
      say(parent, QStringLiteral("数据备份成功，恭喜！恭喜！"), kInfo, Icon::Information);
    } else {
      say(parent, QStringLiteral("数据备份过程出错！请换一个位置再试一次！"), kError, Icon::Exclamation);
    }
  }
  if (!OpenDatabase(parent)) a.EndProgram();
}

void RestoreDatabase(QWidget* parent) {
  if (!RequireAdministrator(parent)) return;
  if (!closeConnection()) {
    say(parent, QStringLiteral("关闭数据库过程出错！"), kPlain, Icon::Exclamation);
    return;
  }
  const QString chosen = prompts::prompts().openFile(parent, backupDialog());
  if (chosen.isEmpty()) {
    openConnection();
    return;
  }
  const QString bad = QStringLiteral("些数据备份不能用，请重新换一个试下！");
  const auto bytes = unpackFile(chosen);
  if (!bytes || !installDatabaseBytes(*bytes)) {
    // data.mdb is untouched, so the shop goes on with it.
    say(parent, bad, kError, Icon::Exclamation);
    openConnection();
    return;
  }
  rememberBackupFolder(chosen);
  if (openConnection())
    say(parent, QStringLiteral("数据恢复成功，恭喜！恭喜！"), kInfo, Icon::Information);
  else
    say(parent, bad, kError, Icon::Exclamation);
}

int JetCompact(const QString& path, const QString& password, bool passwordOnSource) {
  Q_UNUSED(password);
  Q_UNUSED(passwordOnSource);
  const QString temp = sideFile(path, QStringLiteral(".compact"));
  QFile::remove(temp);
  {
    db::Connection source;
    if (!source.open(path) || !source.execute(QStringLiteral("VACUUM INTO ?"), {temp})) {
      QFile::remove(temp);
      return 2;
    }
    source.close();
  }
  if (!IsUsableDatabaseFile(temp)) {
    QFile::remove(temp);
    return 2;
  }
  QFile::remove(temp + "-wal");
  QFile::remove(temp + "-shm");
  if (!files::syncFile(temp) || !files::renameOver(temp, path)) {
    QFile::remove(temp);
    return 3;
  }
  return 0;
}

void CompactDataFile(QWidget* parent) {
  App& a = app();
  if (!closeConnection()) {
    say(parent, QStringLiteral("关闭数据库过程出错！"), kPlain, Icon::Exclamation);
    return;
  }
  // Without the safety copy nothing is compacted; a remembered folder that is gone is made again.
  QDir().mkpath(a.BackupFolder);
  if (!packFileTo(a.DatabasePath, a.BackupFolder + QStringLiteral("/压缩前备份.bf"))) {
    say(parent, QStringLiteral("压缩前备份过程出错！"), kPlain, Icon::Exclamation);
    openConnection();
    return;
  }
  if (JetCompact(a.DatabasePath, QString(), false) != 0) {
    say(parent, QStringLiteral("压缩数据过程出错"), kError, Icon::Exclamation);
    openConnection();  // the source file is untouched
    return;
  }
  if (openConnection())
    say(parent, QStringLiteral("数据库压缩成功！"), kInfo, Icon::Information);
  else
    say(parent, QStringLiteral("压缩后打开数据库过程出错！"), kInfo, Icon::Information);
}

bool ClearAllData(QWidget* parent, const std::function<void()>& closeAllChildren) {
  App& a = app();
  if (!RequireAdministrator(parent)) return true;
  if (prompts::prompts().message(
          parent, QStringLiteral("是否真的要清空所有信息？数据清空后将不可还原！清空数据前自动关闭所有已打开的窗口！"),
          kInfo, Icon::Question, Buttons::YesNo, DefaultButton::Second) != Answer::Yes)
    return true;
  if (closeAllChildren) closeAllChildren();
  if (!closeConnection()) {
    say(parent, QStringLiteral("关闭数据库过程出错！"), kPlain, Icon::Exclamation);
    return true;
  }
  QDir().mkpath(files::programPath(QStringLiteral("备份")));
  if (!packFileTo(a.DatabasePath, files::programPath(QStringLiteral("备份/清空前备份.bf")))) {
    say(parent, QStringLiteral("清空前备份过程出错！"), kPlain, Icon::Exclamation);
    openConnection();
    return true;
  }
  for (const char* side : {"-wal", "-shm"}) {
    const QString f = a.DatabasePath + QLatin1String(side);
    if (QFile::exists(f) && !QFile::remove(f)) {
      say(parent, QStringLiteral("删除原数据库过程出错！"), kPlain, Icon::Exclamation);
      openConnection();
      return true;
    }
  }
  // The blank file takes data.mdb's place in one rename, so a failed write leaves the data.
  const auto blank = files::UnpackBytes(BlankDatabase());
  if (!blank || !files::replaceFile(a.DatabasePath, *blank)) {
    // data.mdb still holds the data: go on with it, and do not claim it was cleared.
    say(parent, QStringLiteral("写出新数据库过程出错！"), kPlain, Icon::Exclamation);
    if (openConnection()) return true;
    say(parent, QStringLiteral("数据库清空过程出错！程序将自动关闭！"), kInfo, Icon::Information);
    return false;
  }
  if (openConnection()) {
    say(parent, QStringLiteral("数据库已经清空！"), kInfo, Icon::Information);
    return true;
  }
  say(parent, QStringLiteral("数据库清空过程出错！程序将自动关闭！"), kInfo, Icon::Information);
  return false;
}

void AutoBackupOnExit(const QDate& today) {
  App& a = app();
  if (!a.databaseOpenedThisRun) return;
  if (a.DbConnection.isOpen()) a.DbConnection.checkpoint();
  QDir().mkpath(files::programPath(QStringLiteral("备份")));
  packFileTo(a.DatabasePath,
             files::programPath(QStringLiteral("备份/自动备份%1.bf").arg(today.day())));
}

}  // namespace sk
