// Two names of one file are found to be one, however they are spelt, so that no file the staff
// choose to write takes the place of the data file or its journals.
#include "platform/files/FileInUse.h"
#include "platform/files/SameFile.h"

#include "tests/support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace sk::files;

namespace {

bool write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

class SameFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(dir.file("备份")));
    ASSERT_TRUE(write(data, "the shop"));
    ASSERT_TRUE(write(dir.file("备份/copy.mdb"), "the shop"));
#ifdef Q_OS_UNIX
    // A link to the data folder inside 备份, a link to the file, a hard link, a link to nowhere
    // yet (the journal, absent while the data are closed).
    ASSERT_TRUE(QFile::link(dir.path(), dir.file("备份/link")));
    ASSERT_TRUE(QFile::link(data, dir.file("备份/data.lnk")));
    ASSERT_EQ(::link(QFile::encodeName(data).constData(), QFile::encodeName(dir.file("备份/hard.bf")).constData()), 0);
    ASSERT_TRUE(QFile::link(data + "-wal", dir.file("备份/journal.bf")));
#endif
  }
  void TearDown() override { SetFileInUse({}); }

  sk::test::TempProgramDir dir;
  const QString data = dir.file("data.mdb");
};

TEST_F(SameFileTest, NamesOfTheDataFileAndItsJournalsAreFoundHoweverSpelt) {
  const struct {
    QString path;
    bool same;  // the same file as data.mdb
    bool inUse;  // writing it would write over the data file or a journal
  } cases[] = {
      {dir.file("data.mdb"), true, true},
      {dir.path() + "/./data.mdb", true, true},
      {dir.path() + "//data.mdb", true, true},
      {dir.file("备份/../data.mdb"), true, true},
      {dir.file("data.mdb-wal"), false, true},
      {dir.file("data.mdb-shm"), false, true},
      {dir.file("备份/../data.mdb-journal"), false, true},
      {dir.file("备份/copy.mdb"), false, false},
      {dir.file("备份/data.mdb"), false, false},
      {dir.file("data.mdb.bf"), false, false},
      {dir.file("别的文件夹/data.mdb"), false, false},
      {QString(), false, false},
#ifdef Q_OS_UNIX
      {dir.file("备份/link/data.mdb"), true, true},
      {dir.file("备份/link/备份/link/data.mdb"), true, true},
      {dir.file("备份/data.lnk"), true, true},
      {dir.file("备份/hard.bf"), true, true},
      {dir.file("备份/link/data.mdb-wal"), false, true},
      {dir.file("备份/journal.bf"), false, true},
      {dir.file("备份/link/copy.mdb"), false, false},
#endif
  };
  SetFileInUse(data);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    EXPECT_EQ(SameFile(c.path, data), c.same);
    EXPECT_EQ(SameFile(data, c.path), c.same);
    EXPECT_EQ(IsFileInUse(c.path), c.inUse);
    EXPECT_EQ(FileInUseRefusal(c.path).isEmpty(), !c.inUse);
  }
  EXPECT_EQ(FileInUseRefusal(dir.file("备份/hard.bf")),
            "“hard.bf”是本系统正在使用的数据文件，不能写在它上面，请换一个文件名！");
  // Without a data file, nothing is in use.
  SetFileInUse({});
  EXPECT_FALSE(IsFileInUse(data));
}

}  // namespace
