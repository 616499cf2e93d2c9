#include "platform/files/SafeFile.h"

#include "platform/db/BesideWork.h"
#include "platform/files/ProgramDir.h"
#include "tests/support/FolderSyncs.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <memory>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace sk::files;

TEST(SafeFile, ReplaceWritesTheWholeFileAndLeavesNoTemporaryFile) {
  sk::test::TempProgramDir dir;
  const QString path = programPath("备份/自动备份5.bf");
  ASSERT_TRUE(QDir().mkpath(dir.file("备份")));
  EXPECT_EQ(path, dir.file("备份/自动备份5.bf"));

  ASSERT_TRUE(replaceFile(path, QByteArray(10000, 'a')));
  ASSERT_TRUE(replaceFile(path, "short"));
  EXPECT_EQ(readFile(path), QByteArray("short"));
  EXPECT_EQ(QDir(dir.file("备份")).entryList(QDir::Files | QDir::Hidden), QStringList{"自动备份5.bf"});
}

#ifdef Q_OS_UNIX
// A new file gets the mode the umask gives; a file written over keeps its own.
TEST(SafeFile, NewFilesTakeTheUmaskAndReplacedFilesKeepTheirMode) {
  sk::test::TempProgramDir dir;
  auto mode = [](const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
  };
  const mode_t before = ::umask(027);
  const QString written = dir.file("新.bf"), reserved = createTemporaryBeside(dir.file("导出.xlsx"));
  const bool ok = replaceFile(written, "new");
  ::umask(before);
  ASSERT_TRUE(ok);
  ASSERT_FALSE(reserved.isEmpty());
  EXPECT_TRUE(reserved.contains(kTemporaryMark));
  EXPECT_EQ(mode(written), 0640u);
  EXPECT_EQ(mode(reserved), 0640u);
  ASSERT_TRUE(QFile::setPermissions(written, QFile::ReadOwner | QFile::WriteOwner));
  ASSERT_TRUE(replaceFile(written, "again"));
  EXPECT_EQ(mode(written), 0600u);
}
#endif

TEST(SafeFile, RenameOverReplacesTheTarget) {
  sk::test::TempProgramDir dir;
  ASSERT_TRUE(replaceFile(dir.file("data.mdb"), "old"));
  ASSERT_TRUE(replaceFile(dir.file("data.new"), "new"));
  ASSERT_TRUE(renameOver(dir.file("data.new"), dir.file("data.mdb")));
  EXPECT_EQ(readFile(dir.file("data.mdb")), QByteArray("new"));
  EXPECT_FALSE(QFile::exists(dir.file("data.new")));
  EXPECT_FALSE(renameOver(dir.file("missing"), dir.file("data.mdb")));
  EXPECT_TRUE(syncFile(dir.file("data.mdb")));
  EXPECT_FALSE(syncFile(dir.file("missing")));
  EXPECT_EQ(readFile(dir.file("data.mdb")), QByteArray("new"));
}

TEST(SafeFile, FailuresGiveNothing) {
  sk::test::TempProgramDir dir;
  EXPECT_FALSE(readFile(dir.file("missing")).has_value());
  EXPECT_FALSE(replaceFile(dir.file("no such folder/x"), "x"));
  EXPECT_FALSE(readFile(dir.path()).has_value()) << "a folder is no file";
}

// Each folder made reaches the disk as an entry of the folder above it, outermost first, so a
// file later synced inside survives a power cut with the folders that lead to it. Folders that
// are there already are left alone.
TEST(SafeFile, MakeFoldersSyncsEachNewFolderIntoItsParent) {
  sk::test::TempProgramDir dir;
  sk::test::RecordedFolderSyncs syncs;
  ASSERT_TRUE(makeFolders(dir.file("a/b/c")));
  EXPECT_TRUE(QFileInfo(dir.file("a/b/c")).isDir());
  EXPECT_EQ(syncs.synced(), (QStringList{dir.path(), dir.file("a"), dir.file("a/b")}));

  syncs.clear();
  EXPECT_TRUE(makeFolders(dir.file("a/b/c/")));
  EXPECT_EQ(syncs.synced(), QStringList{});

  ASSERT_TRUE(replaceFile(dir.file("a/file"), "x"));
  syncs.clear();
  int reason = 0;
  EXPECT_FALSE(makeFolders(dir.file("a/file/d"), &reason));
  EXPECT_EQ(reason, ENOTDIR);
  EXPECT_EQ(syncs.synced(), QStringList{});
}

// A write the file system refuses (here: past the size this process may write, as on a full
// disk) must be reported, and the file keeps what it held, also when the data is small enough
// to sit in a write buffer until the end.
TEST(SafeFile, RefusedWriteIsReportedAndKeepsTheOldContent) {
  sk::test::TempProgramDir dir;
  const QString path = dir.file("配置.ini");
  const QByteArray old = "[其他]\nV=20090101\n";
  for (const qsizetype size : {qsizetype(5000), qsizetype(16 * 1024), qsizetype(1024 * 1024)}) {
    SCOPED_TRACE(size);
    ASSERT_TRUE(replaceFile(path, old));
    QString error;
    {
      sk::test::FileSizeLimit full(4096);
      EXPECT_FALSE(replaceFile(path, QByteArray(size, 'x'), &error));
    }
    // The reason in the staff's words, not the system's.
    EXPECT_EQ(error, "磁盘已满（或文件已达到系统允许的大小），请腾出磁盘空间后再试");
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"配置.ini"});
  }
}

#ifdef Q_OS_UNIX
// A folder the account may not write: the missing right is named in Chinese.
TEST(SafeFile, AFolderWithoutTheRightToWriteIsNamed) {
  sk::test::TempProgramDir dir;
  const QString folder = dir.file("只读");
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(replaceFile(folder + "/a.ini", "old"));
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
  QString error;
  bool written = false;
  {
    sk::test::WithoutWriteRights user;
    written = replaceFile(folder + "/a.ini", "new", &error);
  }
  ::chmod(QFile::encodeName(folder).constData(), 0755);
  if (written) GTEST_SKIP() << "this account writes anywhere";
  EXPECT_EQ(error, "没有读写这个文件或其文件夹的权限");
  EXPECT_EQ(readFile(folder + "/a.ini"), QByteArray("old"));
}
#endif

TEST(SafeFile, WriterLeavesTheTargetAloneUntilCommitted) {
  sk::test::TempProgramDir dir;
  const QString path = dir.file("data.bf");
  ASSERT_TRUE(replaceFile(path, "old"));
  {
    SafeFileWriter w(path);
    ASSERT_TRUE(w.open());
    ASSERT_TRUE(w.write("new ", 4));
    EXPECT_EQ(readFile(path), QByteArray("old"));
  }  // dropped without commit
  EXPECT_EQ(readFile(path), QByteArray("old"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"data.bf"});

  SafeFileWriter w(path);
  ASSERT_TRUE(w.open() && w.write("new ", 4) && w.write(QByteArray("content")));
  ASSERT_TRUE(w.commit());
  EXPECT_EQ(readFile(path), QByteArray("new content"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"data.bf"});
}

// Written by work beside the window thread, the file takes its name only while no stop was
// asked, also when the commit is itself part of a commit step of its caller's; a stopped
// writer leaves the target as it was.
TEST(SafeFile, AWriterOfStoppedWorkLeavesTheTargetAsItWas) {
  sk::test::TempProgramDir dir;
  const QString path = dir.file("data.bf");
  for (const bool stopFirst : {false, true}) {
    SCOPED_TRACE(stopFirst ? "stopped" : "not stopped");
    ASSERT_TRUE(replaceFile(path, "old"));
    auto began = std::make_shared<std::atomic<bool>>(false), go = std::make_shared<std::atomic<bool>>(false);
    auto committed = std::make_shared<std::atomic<bool>>(false);
    auto job = sk::db::BesideWorkers::instance().start({}, 0, [=](sk::db::Connection&) {
      *began = true;
      while (!*go) std::this_thread::yield();
      SafeFileWriter w(path);
      *committed = w.open() && w.write("new", 3) && sk::db::CommitUnlessStopped([&] { return w.commit(); });
    }, {});
    while (!*began) std::this_thread::yield();
    if (stopFirst) job->stop();
    *go = true;
    job->wait();
    EXPECT_EQ(*committed, !stopFirst);
    EXPECT_EQ(readFile(path), QByteArray(stopFirst ? "old" : "new"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"data.bf"});
  }
}
