#include "platform/files/SafeFile.h"

#include "platform/files/ProgramDir.h"
#include "tests/support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QDir>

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
