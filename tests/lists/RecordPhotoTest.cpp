// A record's photo while it is edited: what a save writes or removes.
#include "lists/RecordPhoto.h"
#include "platform/files/SafeFile.h"
#include "tests/support/TempProgramDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace sk::test {
namespace {

TEST(RecordPhoto, ASaveWritesANewPictureAndRemovesACleared) {
  TempProgramDir dir;
  const QString path = dir.file("商品/7/照片.gif");
  lists::RecordPhoto photo;
  photo.open(path);  // none yet
  EXPECT_TRUE(lists::RecordPhoto::isDefault(photo.bytes()));
  EXPECT_TRUE(photo.save(path));
  EXPECT_FALSE(QFile::exists(path));  // the default picture is never written

  photo.set("JPEG");
  EXPECT_TRUE(photo.save(path));  // the folder is made
  EXPECT_EQ(files::readFile(path).value_or(""), "JPEG");
  QFile::remove(path);
  EXPECT_TRUE(photo.save(path));  // unchanged since the last save: nothing written
  EXPECT_FALSE(QFile::exists(path));

  ASSERT_TRUE(files::replaceFile(path, "GIF"));
  photo.open(path);
  EXPECT_EQ(photo.bytes(), "GIF");
  photo.clear();
  EXPECT_TRUE(QFile::exists(path));  // only a save removes it
  photo.set("ICO");  // a new picture after the x: written, not removed
  EXPECT_TRUE(photo.save(path));
  EXPECT_EQ(files::readFile(path).value_or(""), "ICO");
  photo.clear();
  EXPECT_TRUE(photo.save(path));
  EXPECT_FALSE(QFile::exists(path));
}

TEST(RecordPhoto, TheNextNewRecordOwnsNoFileYet) {
  TempProgramDir dir;
  lists::RecordPhoto photo;
  photo.open(dir.file("商品/0/照片.gif"));
  photo.set("PIC");
  ASSERT_TRUE(photo.save(dir.file("商品/1/照片.gif")));
  photo.startNewRecord();
  EXPECT_EQ(photo.bytes(), "PIC");  // still shown
  ASSERT_TRUE(photo.save(dir.file("商品/2/照片.gif")));
  EXPECT_EQ(files::readFile(dir.file("商品/2/照片.gif")).value_or(""), "PIC");
  photo.startNewRecord();
  photo.clear();
  ASSERT_TRUE(photo.save(dir.file("商品/3/照片.gif")));
  EXPECT_TRUE(QFile::exists(dir.file("商品/2/照片.gif")));
  EXPECT_FALSE(QFile::exists(dir.file("商品/3/照片.gif")));
}

}  // namespace
}  // namespace sk::test
