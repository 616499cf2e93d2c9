// The database file commands under real faults: commits another reader keeps in the journal, a
// file system that refuses writes, and backups that are damaged, incomplete or crafted.
#include "tests/frame/DatabaseFixture.h"

#include "platform/db/Connection.h"
#include "platform/files/PackedData.h"
#include "tests/support/FullDisk.h"

#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <functional>

using namespace sk;
using prompts::Answer;
using test::DatabaseFile;

namespace {

const QString kRestoreRefused = "些数据备份不能用，请重新换一个试下！";
const QString kDiskFull = "磁盘已满（或文件已达到系统允许的大小），请腾出磁盘空间后再试";
const QString kCannotOpen = "数据文件夹或其中的文件不能写入，程序无法使用数据！";

// What staff are shown of a fault of the machine: Chinese alone, never a program error.
void expectSaidInChinese(const QString& text) {
  EXPECT_FALSE(text.contains(QRegularExpression("[A-Za-z]"))) << text.toStdString();
  EXPECT_FALSE(text.contains("程序出错")) << text.toStdString();
}

// Unpacks a backup into a file of its own and reads one value from it.
QString valueInBackup(const QString& backup, const QString& folder, const QString& sql) {
  const auto bytes = files::UnpackBytes(files::readFile(backup).value_or(QByteArray()));
  if (!bytes) return "no backup";
  const QString copy = folder + "/unpacked.mdb";
  QFile::remove(copy);
  if (!files::replaceFile(copy, *bytes) || !IsUsableDatabaseFile(copy)) return "damaged";
  db::Connection c;
  return c.open(copy) ? c.query(sql).text(0) : "no database";
}

QByteArray randomText(qsizetype n) {
  QByteArray b;
  QRandomGenerator gen(11);
  while (b.size() < n) b += QByteArray::number(gen.generate64(), 16);
  return b;
}

// A copy of the sound database at source, changed by sql, as the bytes of its file.
QByteArray changedDatabase(const QString& source, const QString& folder, const QString& sql) {
  const QString copy = folder + "/changed.mdb";
  QFile::remove(copy);
  files::replaceFile(copy, files::readFile(source).value_or(QByteArray()));
  {
    db::Connection c;
    if (!c.open(copy) || !c.executeScript(sql)) return {};
  }
  return files::readFile(copy).value_or(QByteArray());
}

// The database at source with one byte of the barcode in the sales index changed: the row is
// still there, but its index no longer finds it.
QByteArray indexLostARow(const QString& source, const QString& barcode) {
  db::Connection c;
  if (!c.open(source)) return {};
  const long long root = c.query("SELECT m.rootpage FROM sqlite_schema m, pragma_index_info(m.name) i"
                                 " WHERE m.type = 'index' AND m.tbl_name = 'XSSJ' AND i.name = 'SPTM'")
                             .scalar(0)
                             .toLongLong();
  const long long pageSize = c.query("PRAGMA page_size").scalar(0).toLongLong();
  c.close();
  QByteArray bytes = files::readFile(source).value_or(QByteArray());
  const qsizetype page = qsizetype((root - 1) * pageSize);
  const qsizetype at = bytes.indexOf(barcode.toLatin1(), page);
  if (root < 1 || at < 0 || at >= page + pageSize) return {};
  bytes[at + barcode.size() - 1] = '0';
  return bytes;
}

TEST_F(DatabaseFile, BackupsHoldTheCommitsAnotherReaderKeepsInTheJournal) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(app->DbConnection.execute("INSERT INTO SPLB (LBMC) VALUES (?)", {"上衣"}));
  // Another program reading the database (a database browser) holds the journal: what is
  // committed after its read cannot be folded into data.mdb.
  db::Connection reader;
  ASSERT_TRUE(reader.open(home.file("data.mdb")));
  ASSERT_TRUE(reader.execute("BEGIN"));
  ASSERT_EQ(reader.query("SELECT count(*) FROM SPLB").scalar(0).toInt(), 1);
  ASSERT_TRUE(app->DbConnection.execute("INSERT INTO SPLB (LBMC) VALUES (?)", {"裤子"}));

  const QString alone = home.file("alone.mdb");
  ASSERT_TRUE(files::replaceFile(alone, fileBytes(home.file("data.mdb"))));
  {
    db::Connection c;
    ASSERT_TRUE(c.open(alone));
    EXPECT_EQ(c.query("SELECT count(*) FROM SPLB WHERE LBMC = '裤子'").scalar(0).toInt(), 0)
        << "data.mdb alone lacks the last commit";
  }

  scripted.files = {home.file("备份/手动.bf")};
  BackupDatabase(nullptr);
  EXPECT_EQ(scripted.messageTexts(), QStringList{"数据备份成功，恭喜！恭喜！"});
  ASSERT_TRUE(app->DbConnection.isOpen());
  AutoBackupOnExit(QDate(2026, 3, 5));
  for (const QString& backup : {home.file("备份/手动.bf"), home.file("备份/自动备份5.bf")}) {
    SCOPED_TRACE(backup.toStdString());
    EXPECT_EQ(valueInBackup(backup, home.path(), "SELECT group_concat(LBMC, ',') FROM (SELECT LBMC FROM SPLB ORDER BY ID)"),
              "上衣,裤子");
  }
  EXPECT_EQ(QDir(home.file("备份")).entryList(QDir::Files | QDir::Hidden), (QStringList{"手动.bf", "自动备份5.bf"}));
  reader.execute("COMMIT");
}

// A journal that another reader keeps belongs to the old file: put beside a compacted file it
// would be read into it. Compaction leaves the file as it is until the journal is gone.
TEST_F(DatabaseFile, CompactionWaitsUntilNoReaderKeepsTheJournal) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(app->DbConnection.execute("INSERT INTO GYSSJ (XM) VALUES (?)", {"甲"}));
  db::Connection reader;
  ASSERT_TRUE(reader.open(home.file("data.mdb")));
  ASSERT_TRUE(reader.execute("BEGIN"));
  ASSERT_EQ(reader.query("SELECT count(*) FROM GYSSJ").scalar(0).toInt(), 1);
  ASSERT_TRUE(app->DbConnection.execute("INSERT INTO GYSSJ (XM) VALUES (?)", {"乙"}));

  CompactDataFile(nullptr);
  EXPECT_EQ(scripted.messageTexts(), QStringList{"压缩数据过程出错\n出错原因：另一个程序正在读取数据库，请关闭它后再试"});
  EXPECT_EQ(valueInBackup(app->BackupFolder + "/压缩前备份.bf", home.path(), "SELECT count(*) FROM GYSSJ"), "2");
  ASSERT_TRUE(app->DbConnection.isOpen());
  EXPECT_EQ(count("GYSSJ"), 2);

  reader.execute("COMMIT");
  reader.close();
  scripted.records.clear();
  CompactDataFile(nullptr);
  EXPECT_EQ(scripted.messageTexts(), QStringList{"数据库压缩成功！"});
  EXPECT_EQ(app->DbConnection.query("SELECT group_concat(XM, ',') FROM (SELECT XM FROM GYSSJ ORDER BY ID)").text(0), "甲,乙");
  EXPECT_EQ(app->DbConnection.query("PRAGMA integrity_check").text(0), "ok");
}

// Every backup the program writes, on a disk that refuses the write: the failure is reported
// (never the success message), the earlier file of that name stays, the shop goes on.
TEST_F(DatabaseFile, FullDiskFailsEachBackupAndKeepsTheEarlierFile) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(app->DbConnection.execute("INSERT INTO RJSJ (BT, NR) VALUES (?, ?)", {"账", QString::fromLatin1(randomText(300000))}));
  const struct {
    const char* name;
    QString target;
    std::function<void()> run;
    QStringList messages;
  } cases[] = {
      {"backup", home.file("备份/手动.bf"),
       [&] {
         scripted.files = {home.file("备份/手动.bf")};
         BackupDatabase(nullptr);
       },
       {"数据备份过程出错！请换一个位置再试一次！"}},
      {"exit backup", home.file("备份/自动备份5.bf"), [] { AutoBackupOnExit(QDate(2026, 3, 5)); }, {}},
      {"compaction", app->BackupFolder + "/压缩前备份.bf", [] { CompactDataFile(nullptr); }, {"压缩前备份过程出错！"}},
      {"clearing", home.file("备份/清空前备份.bf"),
       [&] {
         scripted.answers = {Answer::Yes};
         ClearAllData(nullptr, {});
       },
       {"是否真的要清空所有信息？数据清空后将不可还原！清空数据前自动关闭所有已打开的窗口！", "清空前备份过程出错！"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(files::replaceFile(c.target, "earlier backup"));
    scripted.records.clear();
    {
      test::FileSizeLimit full(64 * 1024);
      c.run();
    }
    QStringList texts = scripted.messageTexts();
    for (QString& t : texts) t = t.section('\n', 0, 0);  // the reason follows on the next line
    EXPECT_EQ(texts, c.messages);
    EXPECT_EQ(fileBytes(c.target), QByteArray("earlier backup"));
    EXPECT_EQ(QDir(home.file("备份")).entryList(QDir::Files | QDir::Hidden).filter(".sktmp-"), QStringList{});
    ASSERT_TRUE(app->DbConnection.isOpen());
    EXPECT_EQ(count("RJSJ"), 1);
  }
}

// The commands that replace the data file, on a disk that refuses the write: each names the full
// disk in Chinese (a sound backup is not called unusable), the data stay as they were, and the
// restore works once there is room.
TEST_F(DatabaseFile, AFullDiskIsNamedInChineseByRestoreCompactionAndClearing) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(app->DbConnection.execute("INSERT INTO RJSJ (BT, NR) VALUES (?, ?)", {"账", QString::fromLatin1(randomText(300000))}));
  const QString backup = home.file("备份/手动.bf");
  scripted.files = {backup};
  BackupDatabase(nullptr);
  ASSERT_EQ(scripted.messageTexts(), QStringList{"数据备份成功，恭喜！恭喜！"});
  ASSERT_TRUE(app->DbConnection.execute("INSERT INTO SPLB (LBMC) VALUES (?)", {"上衣"}));
  const struct {
    const char* name;
    std::function<void()> run;
    QString heading;
  } cases[] = {
      {"restore",
       [&] {
         scripted.files = {backup};
         RestoreDatabase(nullptr);
       },
       "数据恢复过程出错！原来的数据没有改动。"},
      {"compaction", [] { CompactDataFile(nullptr); }, "压缩前备份过程出错！"},
      {"clearing",
       [&] {
         scripted.answers = {Answer::Yes};
         ClearAllData(nullptr, {});
       },
       "清空前备份过程出错！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scripted.records.clear();
    {
      test::FileSizeLimit full(64 * 1024);
      c.run();
    }
    ASSERT_FALSE(scripted.messageTexts().isEmpty());
    const QString text = scripted.messageTexts().last();
    EXPECT_EQ(text, c.heading + "\n出错原因：" + kDiskFull);
    expectSaidInChinese(text);
    ASSERT_TRUE(app->DbConnection.isOpen());
    EXPECT_EQ(count("SPLB"), 1);
    EXPECT_EQ(count("RJSJ"), 1);
    EXPECT_FALSE(QFile::exists(home.file("data.mdb.restore")));
  }
  scripted.records.clear();
  scripted.files = {backup};
  RestoreDatabase(nullptr);
  EXPECT_EQ(scripted.messageTexts(), QStringList{"数据恢复成功，恭喜！恭喜！"});
  EXPECT_EQ(count("SPLB"), 0);
  EXPECT_EQ(count("RJSJ"), 1);
}

// A restore on a nearly full disk, the room swept in small steps: at every step the backup is
// restored, or refused for the full disk (a sound backup is never called unusable) with the data
// as they were. Afterwards the data are open, or, where not even that found room, the staff are
// told so and the command says the program must end: never a closed database in silence.
TEST_F(DatabaseFile, RestoreOnANearlyFullDiskNamesTheDiskAndNeverLeavesTheDataClosedInSilence) {
  ASSERT_TRUE(open());
  const QString backup = home.file("备份/空.bf");
  scripted.files = {backup};
  ASSERT_EQ(backupCommand(), true);
  for (int i = 1; i <= 300; ++i)
    ASSERT_TRUE(app->DbConnection.execute("INSERT INTO XSSJ (SPTM, KHXM, SL, PH) VALUES ('6901234567892', '王芳', 1, ?)", {i}));
  app->DbConnection.close();
  const QString data = home.file("data.mdb");
  const QByteArray shop = fileBytes(data);
  // The length the backup unpacks to, from its header.
  const QByteArray length = fileBytes(backup).mid(4, 4);
  ASSERT_EQ(length.size(), 4);
  qint64 unpacked = 0;
  for (int i = 3; i >= 0; --i) unpacked = unpacked << 8 | quint8(length[i]);
  ASSERT_GT(unpacked, 64 * 1024);

  int restored = 0, refused = 0, ended = 0;
  for (qint64 room = 4 * 1024; room <= unpacked + 64 * 1024; room += 4 * 1024) {
    SCOPED_TRACE(room);
    ASSERT_TRUE(files::replaceFile(data, shop));
    ASSERT_TRUE(open());
    scripted.records.clear();
    scripted.files = {backup};
    std::optional<bool> told;
    {
      test::FileSizeLimit full(room);
      told = restoreCommand();
    }
    ASSERT_TRUE(told.has_value());
    const bool dataOpen = *told;
    const QStringList texts = scripted.messageTexts();
    ASSERT_FALSE(texts.isEmpty());
    if (texts == QStringList{"数据恢复成功，恭喜！恭喜！"}) {
      ++restored;
      EXPECT_TRUE(dataOpen);
      ASSERT_TRUE(app->DbConnection.isOpen());
      EXPECT_EQ(count("XSSJ"), 0);
      continue;
    }
    EXPECT_TRUE(texts[0].startsWith("数据恢复过程出错！原来的数据没有改动。\n出错原因：磁盘已满") ||
                texts[0].startsWith("还原前备份过程出错！数据没有还原。\n出错原因：磁盘已满"))
        << texts[0].toStdString();
    if (dataOpen) {
      ++refused;
      EXPECT_EQ(texts.size(), 1);
      ASSERT_TRUE(app->DbConnection.isOpen());
    } else {
      ++ended;
      ASSERT_EQ(texts.size(), 2);
      EXPECT_TRUE(texts[1].startsWith(kCannotOpen)) << texts[1].toStdString();
      EXPECT_TRUE(texts[1].contains(kDiskFull.left(4))) << texts[1].toStdString();
      EXPECT_FALSE(app->DbConnection.isOpen());
      ASSERT_TRUE(open());  // with room again
    }
    EXPECT_EQ(count("XSSJ"), 300);
  }
  EXPECT_GT(restored, 0);
  EXPECT_GT(refused, 0);
  EXPECT_GT(ended, 0);
}

// At start-up too a sound backup that finds no room is not called broken: the full disk is named
// and the restore is offered again.
TEST_F(DatabaseFile, AStartUpRestoreWithoutRoomNamesTheDiskAndAsksAgain) {
  ASSERT_TRUE(open());
  const QString backup = home.file("备份/好.bf");
  scripted.files = {backup};
  ASSERT_EQ(backupCommand(), true);
  app->DbConnection.close();
  const QByteArray damaged(4096, '\x5a');
  ASSERT_TRUE(files::replaceFile(home.file("data.mdb"), damaged));
  scripted.records.clear();
  scripted.answers = {Answer::Yes, Answer::Ok, Answer::No};
  scripted.files = {backup};
  {
    test::FileSizeLimit full(64 * 1024);
    EXPECT_FALSE(open());
  }
  EXPECT_EQ(scripted.messageTexts(), (QStringList{"数据库已损坏，是否用备份文件还原？",
                                                  "数据恢复过程出错！原来的数据没有改动。\n出错原因：" + kDiskFull,
                                                  "数据库已损坏，是否用备份文件还原？"}));
  EXPECT_EQ(fileBytes(home.file("data.mdb")), damaged);
}

// A restore keeps the file it replaces as 备份/还原前备份.bf, so that restoring the wrong backup
// can be undone; without room for that copy nothing is restored.
TEST_F(DatabaseFile, ARestoreKeepsTheFileItReplaces) {
  ASSERT_TRUE(open());
  const QString early = home.file("备份/早.bf");
  scripted.files = {early};
  BackupDatabase(nullptr);
  ASSERT_TRUE(app->DbConnection.execute("INSERT INTO XSSJ (SPTM, KHXM, SL) VALUES ('6901234567892', '王芳', 1)"));

  scripted.records.clear();
  scripted.files = {early};
  RestoreDatabase(nullptr);
  EXPECT_EQ(scripted.messageTexts(), QStringList{"数据恢复成功，恭喜！恭喜！"});
  EXPECT_EQ(count("XSSJ"), 0);
  const QString kept = home.file("备份/还原前备份.bf");
  EXPECT_EQ(valueInBackup(kept, home.path(), "SELECT KHXM FROM XSSJ"), "王芳");
  scripted.files = {kept};
  RestoreDatabase(nullptr);
  EXPECT_EQ(app->DbConnection.query("SELECT KHXM FROM XSSJ").text(0), "王芳");

  // A backup refused leaves the copy of the last restore as it was.
  const QByteArray keptThen = fileBytes(kept);
  ASSERT_TRUE(files::replaceFile(home.file("备份/坏.bf"), files::PackBytes(randomText(100000))));
  scripted.records.clear();
  scripted.files = {home.file("备份/坏.bf")};
  RestoreDatabase(nullptr);
  EXPECT_EQ(scripted.messageTexts(), QStringList{kRestoreRefused});
  EXPECT_EQ(fileBytes(kept), keptThen);
  EXPECT_EQ(QDir(home.file("备份")).entryList(QDir::Files | QDir::Hidden).filter(".sktmp-"), QStringList{});

  // The data grew past what the disk still takes: the backup unpacks, the copy of the file it
  // would replace does not, and nothing is restored.
  ASSERT_TRUE(app->DbConnection.execute("INSERT INTO RJSJ (BT, NR) VALUES (?, ?)",
                                        {"账", QString::fromLatin1(randomText(4 * 1024 * 1024))}));
  ASSERT_TRUE(app->DbConnection.checkpoint(true));
  const QByteArray keptBefore = fileBytes(kept);
  scripted.records.clear();
  scripted.files = {early};
  {
    test::FileSizeLimit full(1536 * 1024);
    RestoreDatabase(nullptr);
  }
  ASSERT_EQ(scripted.messageTexts().size(), 1);
  EXPECT_EQ(scripted.messageTexts()[0], "还原前备份过程出错！数据没有还原。\n出错原因：" + kDiskFull);
  EXPECT_EQ(fileBytes(kept), keptBefore);
  EXPECT_EQ(QDir(home.file("备份")).entryList(QDir::Files | QDir::Hidden).filter(".sktmp-"), QStringList{});
  ASSERT_TRUE(app->DbConnection.isOpen());
  EXPECT_EQ(count("XSSJ"), 1);
  EXPECT_EQ(count("RJSJ"), 1);
  EXPECT_FALSE(QFile::exists(home.file("data.mdb.restore")));
}

TEST_F(DatabaseFile, RestoreRefusesDamagedIncompleteAndCraftedBackups) {
  ASSERT_TRUE(open());
  const QString barcode = "6901234567892";
  ASSERT_TRUE(app->DbConnection.execute("INSERT INTO XSSJ (SPTM, KHXM, SL) VALUES (?, '王芳', 1)", {barcode}));
  app->DbConnection.close();
  const QString data = home.file("data.mdb");
  const QByteArray before = fileBytes(data);

  const QByteArray lostRow = indexLostARow(data, barcode);
  ASSERT_FALSE(lostRow.isEmpty());
  {
    // The damage that quick_check lets through.
    ASSERT_TRUE(files::replaceFile(home.file("quick.mdb"), lostRow));
    db::Connection c;
    ASSERT_TRUE(c.open(home.file("quick.mdb")));
    EXPECT_EQ(c.query("PRAGMA quick_check").text(0), "ok");
    EXPECT_EQ(c.query("SELECT count(*) FROM XSSJ WHERE SPTM = ?", {barcode}).scalar(0).toInt(), 0);
  }
  const QByteArray onlyId = changedDatabase(data, home.path(), "DROP TABLE TSSJ; CREATE TABLE TSSJ (ID INTEGER PRIMARY KEY);");
  const QByteArray noDiary = changedDatabase(data, home.path(), "DROP TABLE RJSJ;");
  ASSERT_FALSE(onlyId.isEmpty());
  ASSERT_FALSE(noDiary.isEmpty());
  QByteArray crafted = files::PackBytes(before);
  crafted[4] = crafted[5] = crafted[6] = crafted[7] = '\xFF';  // declares 4 GiB

  const struct {
    const char* name;
    QByteArray backup;
  } cases[] = {
      {"an index that lost a row", files::PackBytes(lostRow)},
      {"a TSSJ with only ID", files::PackBytes(onlyId)},
      {"a table missing", files::PackBytes(noDiary)},
      {"a length of 4 GiB", crafted},
      {"no database inside", files::PackBytes(randomText(100000))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(files::replaceFile(home.file("备份/x.bf"), c.backup));
    ASSERT_TRUE(open());
    scripted.records.clear();
    scripted.files = {home.file("备份/x.bf")};
    RestoreDatabase(nullptr);
    EXPECT_EQ(scripted.messageTexts(), QStringList{kRestoreRefused});
    ASSERT_TRUE(app->DbConnection.isOpen());
    app->DbConnection.close();
    EXPECT_EQ(fileBytes(data), before);
    EXPECT_FALSE(QFile::exists(data + ".restore"));
  }
}

// A backup of an earlier version of the program has every table and column but may lack views
// and indexes added since; opening brings it up to date, so the restore takes it.
TEST_F(DatabaseFile, RestoreTakesAnOlderFileWithAllTablesAndColumns) {
  ASSERT_TRUE(open());
  ASSERT_TRUE(app->DbConnection.execute("INSERT INTO KHSJ (ID, XM) VALUES (3, '李娜')"));
  app->DbConnection.close();
  QStringList drops;
  {
    db::Connection c;
    ASSERT_TRUE(c.open(home.file("data.mdb")));
    for (const auto& row : c.query("SELECT type, name FROM sqlite_schema WHERE type IN ('view', 'index') AND sql IS NOT NULL").rows())
      drops << QString("DROP %1 \"%2\";").arg(row.value(0).toString().toUpper(), row.value(1).toString());
  }
  ASSERT_FALSE(drops.isEmpty());
  const QByteArray older = changedDatabase(home.file("data.mdb"), home.path(), drops.join(' ') + " PRAGMA user_version = 0;");
  ASSERT_FALSE(older.isEmpty());
  ASSERT_TRUE(files::replaceFile(home.file("备份/旧版.bf"), files::PackBytes(older)));

  ASSERT_TRUE(open());
  ASSERT_TRUE(app->DbConnection.execute("DELETE FROM KHSJ"));
  scripted.files = {home.file("备份/旧版.bf")};
  RestoreDatabase(nullptr);
  EXPECT_EQ(scripted.messageTexts(), QStringList{"数据恢复成功，恭喜！恭喜！"});
  ASSERT_TRUE(app->DbConnection.isOpen());
  EXPECT_EQ(app->DbConnection.query("SELECT XM FROM KHSJ WHERE ID = 3").text(0), "李娜");
}

}  // namespace
