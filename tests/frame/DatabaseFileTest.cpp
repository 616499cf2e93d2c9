// The database file: creation from the blank database, backup, restore, compaction, clearing
// and the exit backup, with the messages the staff see.
#include "tests/frame/DatabaseFixture.h"

#include "frame/Database.h"
#include "frame/RecordFolder.h"
#include "platform/files/PackedData.h"
#include "platform/files/SafeFile.h"
#include "tests/support/FolderSyncs.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace sk;
using prompts::Answer;
using test::DatabaseFile;

namespace {

// A fresh start on an empty program folder creates data.mdb from the blank database without a
// single prompt. It then holds one operator row (administrator, no password), three TSLB rows and
// an empty SPSJ.
TEST_F(DatabaseFile, FreshDirectoryGetsBlankDatabaseWithDefaultRows) {
  ASSERT_TRUE(open());
  EXPECT_TRUE(QFile::exists(home.file("data.mdb")));
  EXPECT_TRUE(scripted.records.empty());
  auto ops = app->DbConnection.query("SELECT XM, BM, MM FROM TSSJ");
  ASSERT_EQ(ops.RecordCount(), 1);
  EXPECT_EQ(ops.text("XM"), "系统管理员");
  EXPECT_EQ(ops.text("BM"), "管理员");
  EXPECT_TRUE(ops.value("MM").isNull());
  EXPECT_EQ(count("TSLB"), 3);
  EXPECT_EQ(count("SPSJ"), 0);
  // integrity_check answers with the single row "ok" when SQLite finds nothing wrong in the file.
  EXPECT_EQ(app->DbConnection.query("PRAGMA integrity_check").text(0), "ok");
  // Closed, the file stands alone: backups pack only data.mdb.
  ASSERT_TRUE(app->DbConnection.execute("INSERT INTO SPLB (LBMC) VALUES ('x')"));
  // The insert just before gives the journal something to hold, so the checks below show that
  // closing folds pending writes into data.mdb and removes the -wal and -shm files.
  app->DbConnection.close();
  EXPECT_FALSE(QFile::exists(home.file("data.mdb-wal")));
  EXPECT_FALSE(QFile::exists(home.file("data.mdb-shm")));
}

// Any SQLite tool reads the file on its own: the views need none of the program's functions.
TEST_F(DatabaseFile, FreshDatabaseIsReadByTheSqlite3Tool) {
  // Without a sqlite3 executable on the PATH the test is skipped, not failed.
  const QString tool = QStandardPaths::findExecutable("sqlite3");
  if (tool.isEmpty()) GTEST_SKIP() << "sqlite3 is not installed (scripts/setup installs it)";
  ASSERT_TRUE(open());
  // Closing first lets the outside process read a file that no connection holds and that already
  // has every write in it.
  app->DbConnection.close();
  QProcess p;
  // Each statement prints on its own line, with no headers and "|" between columns. Selecting from
  // every view makes sqlite3 prepare each one, so a view that needs a function only the program
  // registers would end the run with an error and a nonzero exit code.
  p.start(tool, {"-batch", "-noheader", "-separator", "|", home.file("data.mdb"),
                 "PRAGMA integrity_check;"
                 "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%';"
                 "SELECT count(*) FROM sqlite_master WHERE type = 'view';"
                 "SELECT (SELECT count(*) FROM V_KCSJ) + (SELECT count(*) FROM V_KCSJ_XX) + (SELECT count(*) FROM V_CKSJ_SP)"
                 " + (SELECT count(*) FROM V_CKSJ_GYS) + (SELECT count(*) FROM V_XSSJ_SP) + (SELECT count(*) FROM V_XSSJ_KH)"
                 " + (SELECT count(*) FROM V_XSSJ_TS) + (SELECT count(*) FROM V_JFSJ) + (SELECT count(*) FROM 测试);"
                 "SELECT XM, BM FROM TSSJ;"
                 "SELECT count(*) FROM 窗口设置;"});
  ASSERT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  // Skipping empty parts drops the entry after the final newline. The six lines are then: "ok", 19
  // tables, 9 views, a total of 0 rows over the views on empty data, the administrator row as
  // "XM|BM", and 254 window settings.
  EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
            (QStringList{"ok", "19", "9", "0", "系统管理员|管理员", "254"}));
}

// A row written before the backup must come back after the rows are deleted, and the connection
// must be open after each command.
TEST_F(DatabaseFile, BackupThenRestoreGivesSameRows) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(app->DbConnection.execute("INSERT INTO SPSJ (TM, MC, HH) VALUES (?, ?, ?)",
                                        {"1234567890128", "衬衫", "123456"}));
  const QString backup = home.file("备份/一号.bf");
  // The queued path is what the next file dialog returns, so the command runs without asking for a
  // name.
  scripted.files = {backup};
  BackupDatabase(nullptr);
  ASSERT_EQ(scripted.messageTexts(), QStringList{"数据备份成功，恭喜！恭喜！"});
  EXPECT_TRUE(app->DbConnection.isOpen());
  // A successful backup remembers the folder of the chosen file, not the file itself.
  EXPECT_EQ(app->Settings.read("记忆", "备份路径"), home.file("备份"));

  ASSERT_TRUE(app->DbConnection.execute("DELETE FROM SPSJ"));
  scripted.files = {backup};
  RestoreDatabase(nullptr);
  EXPECT_EQ(scripted.messageTexts().last(), "数据恢复成功，恭喜！恭喜！");
  ASSERT_TRUE(app->DbConnection.isOpen());
  EXPECT_EQ(app->DbConnection.query("SELECT MC FROM SPSJ").text(0), "衬衫");
}

// The .bf file is data.mdb packed, so unpacking it must give exactly the bytes of the closed data
// file.
TEST_F(DatabaseFile, BackupThenRestoreGivesByteIdenticalFile) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(app->DbConnection.execute("INSERT INTO KHSJ (ID, XM) VALUES (1, ?)", {"李娜"}));
  const QString backup = home.file("备份/同一.bf");
  scripted.files = {backup};
  BackupDatabase(nullptr);
  // Closing before reading makes the comparison against a file that no connection is still
  // writing.
  app->DbConnection.close();
  const QByteArray atBackup = fileBytes(home.file("data.mdb"));
  EXPECT_EQ(files::UnpackBytes(fileBytes(backup)), atBackup);

  // After the delete, restoring must put back those very bytes, not just a database with the same
  // rows.
  ASSERT_TRUE(open());
  ASSERT_TRUE(app->DbConnection.execute("DELETE FROM KHSJ"));
  scripted.files = {backup};
  RestoreDatabase(nullptr);
  ASSERT_TRUE(app->DbConnection.isOpen());
  app->DbConnection.close();
  EXPECT_EQ(fileBytes(home.file("data.mdb")), atBackup);
}

// Two backups that must fail are tried: one into a folder that does not exist and one onto
// data.mdb itself. Each shows exactly one exclamation message other than the success text, and
// leaves the connection open with its rows.
TEST_F(DatabaseFile, FailedBackupIsReportedAndTheDatabaseReopens) {
  ASSERT_TRUE(open());
  for (const QString& target : {home.file("没有的文件夹/x.bf"), home.file("data.mdb")}) {
    // Records are cleared on each pass, so the size check counts only this target's messages.
    scripted.records.clear();
    scripted.files = {target};
    BackupDatabase(nullptr);
    ASSERT_EQ(scripted.messageTexts().size(), 1) << target.toStdString();
    EXPECT_NE(scripted.messageTexts().first(), "数据备份成功，恭喜！恭喜！");
    EXPECT_EQ(scripted.records.back().icon, prompts::Icon::Exclamation);
    ASSERT_TRUE(app->DbConnection.isOpen());
    EXPECT_EQ(count("TSSJ"), 1);
  }
  EXPECT_FALSE(QFile::exists(home.file("没有的文件夹/x.bf")));
  // The backup folder is remembered only on success; "unset" is what read returns when the key was
  // never written.
  EXPECT_EQ(app->Settings.read("记忆", "备份路径", "unset"), "unset");
}

// A backup never takes the place of the data file or its journal, whatever the name chosen:
// spelt another way, through a link to the data folder or to the file, a hard link. It is
// refused naming the file; data.mdb stays as it was and opens at the next start.
TEST_F(DatabaseFile, ABackupNeverWritesOverTheDataFileHoweverNamed) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(app->DbConnection.execute("INSERT INTO KHSJ (ID, XM) VALUES (1, ?)", {"李娜"}));
  // These are four spellings of the same file: plain, through a sibling folder and "..", with
  // "./", and with a doubled slash.
  QStringList names = {home.file("data.mdb"), home.file("备份/../data.mdb"), home.path() + "/./data.mdb",
                       home.path() + "//data.mdb"};
#ifdef Q_OS_UNIX
  // On Unix, three more ways in are added: a symbolic link to the program folder, one to data.mdb,
  // and a hard link to it. The journal names reached through the folder link are tried as well.
  ASSERT_TRUE(QFile::link(home.path(), home.file("备份/link")));
  ASSERT_TRUE(QFile::link(home.file("data.mdb"), home.file("备份/数据.bf")));
  ASSERT_EQ(::link(QFile::encodeName(home.file("data.mdb")).constData(),
                   QFile::encodeName(home.file("备份/硬链接.bf")).constData()),
            0);
  names << home.file("备份/link/data.mdb") << home.file("备份/数据.bf") << home.file("备份/硬链接.bf")
        << home.file("备份/link/data.mdb-wal") << home.file("备份/link/data.mdb-shm");
#endif
  app->DbConnection.close();
  const QByteArray before = fileBytes(home.file("data.mdb"));
  ASSERT_TRUE(open());
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    scripted.records.clear();
    scripted.files = {name};
    // Each refusal still reports the data as open. The message quotes only the last part of the
    // name as typed, for example "数据.bf" for the link.
    EXPECT_EQ(backupCommand(), true);
    ASSERT_EQ(scripted.messageTexts().size(), 1);
    EXPECT_EQ(scripted.messageTexts()[0], QString("“%1”是本系统正在使用的数据文件，不能写在它上面，请换一个文件名！")
                                              .arg(QFileInfo(name).fileName()));
    EXPECT_EQ(scripted.records.back().icon, prompts::Icon::Exclamation);
    ASSERT_TRUE(app->DbConnection.isOpen());
    // After each refusal the file is closed and compared byte for byte, then reopened the way the
    // next start would open it.
    app->DbConnection.close();
    EXPECT_EQ(fileBytes(home.file("data.mdb")), before);
    // The next start opens the shop as it was, asking nothing.
    scripted.records.clear();
    ASSERT_TRUE(open());
    EXPECT_TRUE(scripted.records.empty());
    EXPECT_EQ(count("KHSJ"), 1);
  }
  EXPECT_EQ(app->Settings.read("记忆", "备份路径", "unset"), "unset");
}

// A file name of blanks or invisible characters only is no name, and one with a character a
// file name cannot hold is none either: refused before anything is written. A name that begins
// with a dot is a name as any other.
TEST_F(DatabaseFile, BackupRefusesAFileNameOfBlanks) {
  ASSERT_TRUE(open());
  const QString blank = "文件名不能为空，也不能只有空格，请重新输入文件名！";
  // Three ASCII spaces, two full-width spaces and one zero-width space each leave nothing visible
  // before ".bf". A double quote gets its own message, which names that character.
  const std::pair<QString, QString> cases[] = {
      {"   .bf", blank}, {"　　.bf", blank}, {"\u200b.bf", blank},
      {"备份\"1.bf", "文件名不能含有“\"”，请重新输入文件名！"},
  };
  for (const auto& [name, refusal] : cases) {
    SCOPED_TRACE(name.toStdString());
    scripted.records.clear();
    scripted.files = {home.file("备份/" + name)};
    EXPECT_EQ(backupCommand(), true);
    EXPECT_EQ(scripted.messageTexts(), QStringList{refusal});
    EXPECT_EQ(scripted.records.back().icon, prompts::Icon::Exclamation);
    ASSERT_TRUE(app->DbConnection.isOpen());
  }
  // QDir::Hidden lists dot-files too, so a written ".bf" would appear here; nothing was written.
  EXPECT_EQ(QDir(home.file("备份")).entryList(QDir::Files | QDir::Hidden), QStringList{});
  EXPECT_EQ(app->Settings.read("记忆", "备份路径", "unset"), "unset");

  scripted.records.clear();
  // ".bf" alone counts as a name that begins with a dot: it is accepted and written.
  scripted.files = {home.file("备份/.bf")};
  EXPECT_EQ(backupCommand(), true);
  EXPECT_EQ(scripted.messageTexts(), QStringList{"数据备份成功，恭喜！恭喜！"});
  EXPECT_EQ(QDir(home.file("备份")).entryList(QDir::Files | QDir::Hidden), QStringList{".bf"});
}

TEST_F(DatabaseFile, RestoreOfBadFilesLeavesDatabaseUntouched) {
  ASSERT_TRUE(open());
  // The snapshot is taken with the connection closed so that it matches what closing after each
  // restore leaves.
  app->DbConnection.close();
  const QByteArray before = fileBytes(home.file("data.mdb"));
  ASSERT_TRUE(open());

  const QByteArray notPacked = "this is no backup at all";
  // The first content is not packed at all. The second is a valid pack of 5000 bytes that is no
  // database. Both must be refused under the error title.
  const QByteArray packedGarbage = files::PackBytes(QByteArray(5000, 'x'));  // unpacks, but no database
  for (const QByteArray& content : {notPacked, packedGarbage}) {
    const QString bad = home.file("备份/bad.bf");
    ASSERT_TRUE(files::replaceFile(bad, content));
    scripted.records.clear();
    scripted.files = {bad};
    RestoreDatabase(nullptr);
    ASSERT_EQ(scripted.messageTexts(), QStringList{"些数据备份不能用，请重新换一个试下！"});
    EXPECT_EQ(scripted.records.back().title, "出错信息：");
    EXPECT_TRUE(app->DbConnection.isOpen());
    app->DbConnection.close();
    EXPECT_EQ(fileBytes(home.file("data.mdb")), before);
    ASSERT_TRUE(open());
  }
}

TEST_F(DatabaseFile, RestoreCancelledReopensSilently) {
  ASSERT_TRUE(open());
  RestoreDatabase(nullptr);  // no file queued: the dialog is cancelled
  // With the dialog cancelled, nothing is shown and the database is open again.
  EXPECT_TRUE(scripted.messageTexts().isEmpty());
  EXPECT_TRUE(app->DbConnection.isOpen());
}

TEST_F(DatabaseFile, DamagedDatabaseAtStartIsRestoredFromChosenBackup) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(app->DbConnection.execute("INSERT INTO KHSJ (ID, XM) VALUES (7, ?)", {"王芳"}));
  app->DbConnection.close();
  const QString good = home.file("备份/good.bf");
  // The good backup is made by packing the closed data.mdb. The data file is then overwritten with
  // 4096 equal bytes that are no database, which the next open must detect.
  ASSERT_TRUE(files::replaceFile(good, files::PackBytes(fileBytes(home.file("data.mdb")))));
  ASSERT_TRUE(files::replaceFile(home.file("data.mdb"), QByteArray(4096, '\x5a')));

  // First a file that is no backup, then the good one.
  const QString junk = home.file("备份/junk.bf");
  ASSERT_TRUE(files::replaceFile(junk, "junk"));
  // The first Yes accepts the offer to restore. The second Yes answers the broken-backup message
  // by choosing another file, which is the good one.
  scripted.answers = {Answer::Yes, Answer::Yes};
  scripted.files = {junk, good};
  ASSERT_TRUE(open());
  EXPECT_EQ(scripted.messageTexts(),
            (QStringList{"数据库已损坏，是否用备份文件还原？",
                         "此备份文件已坏，请换一个备份再试一次！要是还不行可能是您的电脑系统坏了（一般是中毒了）！",
                         "恭喜！数据库恢复成功！"}));
  // The sequence is: the damage question (Enter gives No), a file dialog, the broken-backup
  // question, a second dialog, and an information message on success.
  EXPECT_EQ(shown(), (QStringList{"提示信息！|Exclamation|YesNo=No", "OpenFile", "提示信息：|Exclamation|YesNo=No",
                                   "OpenFile", "提示信息：|Information|Ok"}));
  // records[1] is the first file dialog: it filters on *.bf and starts in the App's backup folder.
  EXPECT_EQ(scripted.records[1].request.filter, "备份文件|*.bf");
  EXPECT_EQ(scripted.records[1].request.initialFolder, app->BackupFolder);
  EXPECT_EQ(app->DbConnection.query("SELECT XM FROM KHSJ WHERE ID = 7").text(0), "王芳");
}

TEST_F(DatabaseFile, DamagedDatabaseDeclinedEndsWithFileUnchanged) {
  const QByteArray damaged(4096, '\x5a');
  ASSERT_TRUE(files::replaceFile(home.file("data.mdb"), damaged));
  scripted.answers = {Answer::No};
  // Answering No leaves open() false and data.mdb with the damaged bytes it had.
  EXPECT_FALSE(open());
  EXPECT_EQ(fileBytes(home.file("data.mdb")), damaged);
  // No exit backup after a start that never opened the database.
  AutoBackupOnExit();
  // The exit backup takes its name from the day of the month, for example 自动备份17.bf on the 17th.
  // No such file may appear here.
  EXPECT_FALSE(QFile::exists(home.file(QString("备份/自动备份%1.bf").arg(QDate::currentDate().day()))));
}

TEST_F(DatabaseFile, CompactionKeepsRowsAndWritesSafetyCopy) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(app->DbConnection.execute("INSERT INTO GYSSJ (XM) VALUES (?)", {"供应商甲"}));
  // Compaction first writes 压缩前备份.bf into the backup folder, then reports success with the
  // supplier row kept.
  CompactDataFile(nullptr);
  EXPECT_EQ(scripted.messageTexts(), QStringList{"数据库压缩成功！"});
  EXPECT_TRUE(QFile::exists(app->BackupFolder + "/压缩前备份.bf"));
  EXPECT_EQ(count("GYSSJ"), 1);
}

TEST_F(DatabaseFile, CompactionIntoAFolderThatIsGoneStillCompacts) {
  ASSERT_TRUE(open());
  // A backup folder that does not exist is created for the safety copy, and compaction goes on.
  app->BackupFolder = home.file("没有的文件夹");
  CompactDataFile(nullptr);
  EXPECT_EQ(scripted.messageTexts(), QStringList{"数据库压缩成功！"});
  EXPECT_TRUE(QFile::exists(home.file("没有的文件夹/压缩前备份.bf")));
}

TEST_F(DatabaseFile, CompactionWithoutSafetyCopyStopsBeforeCompacting) {
  ASSERT_TRUE(open());
  // No folder can be made under a path that is a file, so the safety copy fails, its reason is
  // shown, and compaction does not start. The connection stays open.
  app->BackupFolder = home.file("data.mdb/不能建的文件夹");  // below a file: no folder can be made
  CompactDataFile(nullptr);
  EXPECT_EQ(scripted.messageTexts(), QStringList{"压缩前备份过程出错！\n出错原因：文件所在的文件夹不存在，也不能建立"});
  EXPECT_TRUE(app->DbConnection.isOpen());
}

TEST_F(DatabaseFile, ClearAllDataEmptiesTablesAfterSafetyCopy) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(app->DbConnection.execute("INSERT INTO SPLB (LBMC) VALUES (?)", {"上衣"}));
  bool childrenClosed = false;
  scripted.answers = {Answer::Yes};
  // The window-closing callback runs before the tables are emptied. Returning true lets the
  // clearing go on, and the command reports the data as open.
  EXPECT_EQ(clearCommand([&] { return childrenClosed = true; }), true);
  EXPECT_TRUE(childrenClosed);
  EXPECT_EQ(scripted.messageTexts(),
            (QStringList{"是否真的要清空所有信息？数据清空后将不可还原！清空数据前自动关闭所有已打开的窗口！", "数据库已经清空！"}));
  EXPECT_EQ(shown(), (QStringList{"提示信息：|Question|YesNo=No", "提示信息：|Information|Ok"}));
  EXPECT_EQ(count("SPLB"), 0);
  // TSSJ keeps its one operator row while SPLB is emptied. The safety copy 清空前备份.bf must unpack.
  EXPECT_EQ(count("TSSJ"), 1);
  const auto copy = files::UnpackBytes(fileBytes(home.file("备份/清空前备份.bf")));
  EXPECT_TRUE(copy.has_value());
}

// Each folder a command makes for a file (outermost first) is synced into the folder above it
// before the file inside is relied on: a power cut cannot keep the file and lose its folder.
TEST_F(DatabaseFile, FoldersMadeForAFileAreSyncedIntoTheirParents) {
  ASSERT_TRUE(open());
  // 早.bf lies in the program folder itself, so removing 备份 below leaves the restore case a file to
  // restore from.
  const QString early = home.file("早.bf");
  scripted.files = {early};
  ASSERT_EQ(backupCommand(), true);
  const struct {
    const char* name;
    QStringList made;  // below the program folder, outermost first
    bool fileInside;
    std::function<void()> run;
  } cases[] = {
      {"compaction", {"没有的", "没有的/文件夹"}, true,
       [&] {
         app->BackupFolder = home.file("没有的/文件夹");
         EXPECT_EQ(compactCommand(), true);
       }},
      {"exit backup", {"备份"}, true, [] { AutoBackupOnExit(QDate(2026, 3, 5)); }},
      {"restore", {"备份"}, true,
       [&] {
         scripted.files = {early};
         EXPECT_EQ(restoreCommand(), true);
       }},
      {"clearing", {"备份"}, true,
       [&] {
         scripted.answers = {Answer::Yes};
         EXPECT_EQ(clearCommand(), true);
       }},
      {"record folder", {"客户", "客户/5"}, false,
       [&] {
         QString folder = home.file("客户/5");
         EXPECT_TRUE(CreateFolderPath(folder));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the outermost folder of each case makes the command create every folder listed in
    // made.
    ASSERT_TRUE(QDir(home.file(c.made.first())).removeRecursively());
    scripted.records.clear();
    // While this object lives, it records each folder that gets synced.
    test::RecordedFolderSyncs syncs;
    c.run();
    EXPECT_TRUE(QFileInfo(home.file(c.made.last())).isDir());
    // The folder above each new one, then the last one itself once the file is renamed into it.
    QStringList expected;
    // For compaction the expected list is the program folder, then 没有的, then 没有的/文件夹 itself,
    // because a file goes into it.
    for (const QString& folder : c.made) expected << QFileInfo(home.file(folder)).absolutePath();
    if (c.fileInside) expected << home.file(c.made.last());
    // This is a subsequence match: other syncs may fall in between, but the expected ones must
    // come in this order.
    qsizetype at = 0;
    for (const QString& folder : syncs.synced())
      if (at < expected.size() && folder == expected[at]) ++at;
    EXPECT_EQ(at, expected.size()) << syncs.synced().join(" ").toStdString();
  }
}

TEST_F(DatabaseFile, MaintenanceRefusedForShopAssistant) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(app->DbConnection.execute("INSERT INTO SPLB (LBMC) VALUES (?)", {"上衣"}));
  // With the 营业员 role, clearing and restore each show the no-permission message once and change
  // nothing. Clearing still reports the data as open.
  app->CurrentOperatorRole = "营业员";
  EXPECT_EQ(clearCommand(), true);
  RestoreDatabase(nullptr);
  EXPECT_EQ(scripted.messageTexts(), (QStringList{"不好意思，您没有操作此项功能的权限！",
                                                  "不好意思，您没有操作此项功能的权限！"}));
  EXPECT_EQ(count("SPLB"), 1);
}

// A ring of one file per day of the month: the same day next month overwrites it.
TEST_F(DatabaseFile, ExitBackupIsNamedAfterTheDayOfTheMonth) {
  ASSERT_TRUE(open());
  const QString day5 = home.file("备份/自动备份5.bf");
  AutoBackupOnExit(QDate(2026, 3, 5));
  ASSERT_TRUE(QFile::exists(day5));
  ASSERT_TRUE(app->DbConnection.execute("INSERT INTO SPLB (LBMC) VALUES (?)", {"四月"}));
  // 5 April writes 自动备份5.bf again, now with the new row; 15 April adds 自动备份15.bf. Names sort as
  // strings, so "15" lists before "5".
  AutoBackupOnExit(QDate(2026, 4, 5));
  AutoBackupOnExit(QDate(2026, 4, 15));
  EXPECT_EQ(QDir(home.file("备份")).entryList(QDir::Files), (QStringList{"自动备份15.bf", "自动备份5.bf"}));
  const QString copy = home.file("day5.mdb");
  // Unpacking the day-5 backup into its own file and opening it with a separate connection shows
  // which run wrote it last.
  ASSERT_TRUE(files::replaceFile(copy, files::UnpackBytes(fileBytes(day5)).value_or(QByteArray())));
  db::Connection c;
  ASSERT_TRUE(c.open(copy));
  EXPECT_EQ(c.query("SELECT LBMC FROM SPLB").text(0), "四月") << "the later backup of day 5 replaced the first";
}

TEST_F(DatabaseFile, ExitBackupUnpacksToDatabaseEvenWithOpenConnection) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(app->DbConnection.execute("INSERT INTO RJSJ (BT) VALUES (?)", {"开业"}));
  AutoBackupOnExit();  // connection still open, as after the 退出 command
  const QString path = home.file(QString("备份/自动备份%1.bf").arg(QDate::currentDate().day()));
  const auto bytes = files::UnpackBytes(fileBytes(path));
  ASSERT_TRUE(bytes.has_value());
  const QString copy = home.file("copy.mdb");
  ASSERT_TRUE(files::replaceFile(copy, *bytes));
  // The unpacked bytes pass the usability check and hold the row inserted just before. So the exit
  // backup includes committed rows even while the connection is still open.
  EXPECT_TRUE(IsUsableDatabaseFile(copy));
  db::Connection c;
  ASSERT_TRUE(c.open(copy));
  EXPECT_EQ(c.query("SELECT BT FROM RJSJ").text(0), "开业");
}

}  // namespace
