// The start of the program when its data folder is not its own: another copy runs on it, a
// killed run left files behind, it cannot be written, the disk is full, or the settings come
// from an earlier installation.
#include "tests/frame/FrameFixture.h"

#include "platform/files/IniFile.h"
#include "platform/files/InstanceLock.h"
#include "platform/files/SafeFile.h"
#include "platform/text/Gbk.h"
#include "tests/support/FullDisk.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QProcess>
#include <QThread>
#include <functional>

#include <unistd.h>

using namespace sk;

namespace {

const QString kCannotWrite = "数据文件夹或其中的文件不能写入，程序无法使用数据！";

class StartUpFaults : public test::FrameFixture {
 protected:
  // A complete start that has ended: the folder as a shop has it between two days.
  void firstStart() {
    startUp();
    nextRun();
  }

  // A start that must be refused: the program ends before the login.
  void refusedStart() {
    main = new MainWindow;
    EXPECT_FALSE(main->startUp());
    EXPECT_TRUE(app->programEnding);
    EXPECT_EQ(loginWindow(), nullptr);
    EXPECT_FALSE(app->DbConnection.isOpen());
    delete main;
    main = nullptr;
  }

  QString runningText() const {
    return "本系统已经在运行，不能再打开一次！\n数据文件夹：" + QDir::toNativeSeparators(home.path());
  }

  // Every file of the folder with its bytes, to show that nothing was touched.
  QMap<QString, QByteArray> contents() const {
    QMap<QString, QByteArray> out;
    for (const QString& name : QDir(home.path()).entryList(QDir::Files | QDir::Hidden))
      out[name] = files::readFile(home.file(name)).value_or(QByteArray());
    return out;
  }

  // Every file is as it was; a failed open of SQLite may only have left its journal files empty.
  void expectUntouched(const QMap<QString, QByteArray>& before) const {
    QMap<QString, QByteArray> now = contents();
    for (const char* journal : {"data.mdb-wal", "data.mdb-shm"})
      if (!before.contains(journal) && now.value(journal).isEmpty()) now.remove(journal);
    EXPECT_EQ(now.keys(), before.keys());
    for (auto it = before.cbegin(); it != before.cend(); ++it) EXPECT_EQ(now.value(it.key()), it.value()) << it.key().toStdString();
  }
};

TEST_F(StartUpFaults, SecondCopyIsRefusedWhileTheFirstRunsAndAdmittedWhenItEnds) {
  firstStart();
  const auto before = contents();
  {
    files::InstanceLock first;
    ASSERT_EQ(first.acquire(home.path()), files::InstanceLock::Result::Acquired);
    refusedStart();
    EXPECT_EQ(scripted.messageTexts(), QStringList{runningText()});
    EXPECT_EQ(scripted.records.back().icon, prompts::Icon::Exclamation);
    EXPECT_EQ(contents(), before);
  }
  nextRun();
  startUp();
  EXPECT_NE(loginWindow(), nullptr);
  EXPECT_TRUE(scripted.records.empty());
}

// The first copy is the real program in a process of its own; killed, it leaves its lock file,
// its journal and its shared-memory file, and the next start takes them over.
TEST_F(StartUpFaults, SecondCopyIsRefusedWhileTheProgramRunsAndAdmittedWhenItDies) {
  firstStart();
  QProcess first;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("STOREKEEPER_HOME", home.path());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  first.setProcessEnvironment(env);
  first.start(SK_PROGRAM, {});
  ASSERT_TRUE(first.waitForStarted());
  struct Killer {
    QProcess& p;
    ~Killer() {
      p.kill();
      p.waitForFinished();
    }
  } killer{first};

  // The program writes its process number into the lock file once it holds the lock.
  const QByteArray pid = QByteArray::number(first.processId());
  QDeadlineTimer deadline(60000);
  while (files::readFile(home.file("storekeeper.lock")).value_or(QByteArray()).trimmed() != pid) {
    ASSERT_FALSE(deadline.hasExpired()) << "the program did not take its data folder";
    ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
    QThread::msleep(20);
  }
  const QByteArray database = files::readFile(home.file("data.mdb")).value_or(QByteArray());
  refusedStart();
  EXPECT_EQ(scripted.messageTexts(), QStringList{runningText()});
  EXPECT_EQ(files::readFile(home.file("data.mdb")), database);

  first.kill();
  ASSERT_TRUE(first.waitForFinished());
  nextRun();
  startUp();
  EXPECT_NE(loginWindow(), nullptr);
  EXPECT_TRUE(scripted.records.empty());
}

TEST_F(StartUpFaults, LeftoversOfAKilledRunAreRemovedAtTheNextStart) {
  firstStart();
  const QStringList leftovers = {"data.mdb.restore", "data.mdb.restore-wal", "data.mdb.restore-shm",
                                 "data.mdb.compact", "配置.ini.sktmp-k3x9q2", "备份/自动备份5.bf.sktmp-a1b2c3",
                                 "备份/u盘.bf.sktmp-copy"};
  const QStringList others = {"data.mdb.restore.txt", "备份/自动备份5.bf", "客户/1/x.sktmp-a1b2c3"};
  QDir().mkpath(home.file("客户/1"));
  for (const QString& f : leftovers + others) ASSERT_TRUE(files::replaceFile(home.file(f), "x")) << f.toStdString();
  startUp();
  for (const QString& f : leftovers) EXPECT_FALSE(QFile::exists(home.file(f))) << f.toStdString();
  for (const QString& f : others) EXPECT_TRUE(QFile::exists(home.file(f))) << f.toStdString();
}

// A folder or file the program may not write is said to be so, with the system's or SQLite's
// reason; it is no damaged database, and nothing is restored, created or changed.
TEST_F(StartUpFaults, FolderThatCannotBeWrittenIsReportedAndLeftAsItIs) {
  const auto rw = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                  QFile::WriteOther;
  const auto ro = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
  const auto x = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
  const struct {
    const char* name;
    QFile::Permissions folder, lockFile, database;
    bool lockFileThere;
  } cases[] = {
      {"a read-only database file", rw | x, rw, ro, true},
      {"a read-only folder", ro | x, rw, rw, true},
      {"a read-only folder without the lock file", ro | x, rw, rw, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    firstStart();
    if (!c.lockFileThere) QFile::remove(home.file("storekeeper.lock"));
    QFile::setPermissions(home.file("storekeeper.lock"), c.lockFile);
    QFile::setPermissions(home.file("data.mdb"), c.database);
    QFile::setPermissions(home.path(), c.folder);
    const auto before = contents();
    {
      test::WithoutWriteRights user;
      if (::euidaccess(QFile::encodeName(home.file("data.mdb")).constData(), W_OK) == 0 && c.database == ro) {
        QFile::setPermissions(home.path(), rw | x);
        GTEST_SKIP() << "this account writes read-only files";
      }
      refusedStart();
    }
    QFile::setPermissions(home.path(), rw | x);
    QFile::setPermissions(home.file("data.mdb"), rw);
    ASSERT_EQ(scripted.messageTexts().size(), 1);
    EXPECT_TRUE(scripted.messageTexts().first().startsWith(kCannotWrite)) << scripted.messageTexts().first().toStdString();
    EXPECT_FALSE(scripted.messageTexts().first().endsWith("出错原因：")) << "the reason is given";
    // The reason in Chinese, not in the system's words.
    EXPECT_FALSE(scripted.messageTexts().first().section("出错原因：", 1).contains(QRegularExpression("[A-Za-z]")))
        << scripted.messageTexts().first().toStdString();
    expectUntouched(before);
    nextRun();
  }
}

// A full disk at start: the settings written at every start keep what they held, and the
// program says the folder cannot be written instead of damaging anything.
TEST_F(StartUpFaults, FullDiskAtStartKeepsTheSettingsFile) {
  firstStart();
  ASSERT_TRUE(files::IniFile(home.file("配置.ini")).write("其他", "V", "1"));
  const auto before = contents();
  {
    test::FileSizeLimit full(0);
    refusedStart();
  }
  ASSERT_EQ(scripted.messageTexts().size(), 1);
  EXPECT_TRUE(scripted.messageTexts().first().startsWith(kCannotWrite));
  expectUntouched(before);
}

// Settings of an earlier installation in GBK: read right, and the start's own write changes its
// one line only.
TEST_F(StartUpFaults, GbkSettingsAreReadAndKeptByteForByte) {
  const QByteArray file = text::toGbk("; 旧版的设置\r\n[设置]\r\n每页记录数=20\r\n[记忆]\r\n备份路径=" + home.file("旧备份") +
                                      "\r\n[其他]\r\nV=20080101\r\n");
  ASSERT_TRUE(files::replaceFile(home.file("配置.ini"), file));
  startUp();
  EXPECT_EQ(app->PageSize, 20);
  EXPECT_EQ(app->BackupFolder, home.file("旧备份"));
  QByteArray expected = file;
  expected.replace("V=20080101", "V=20090101");
  EXPECT_EQ(files::readFile(home.file("配置.ini")), expected);
}

}  // namespace
