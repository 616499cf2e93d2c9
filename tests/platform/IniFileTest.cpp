#include "platform/files/IniFile.h"

#include "platform/files/SafeFile.h"
#include "platform/text/Gbk.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QDir>

using sk::files::IniFile;
using sk::files::readFile;
using sk::files::replaceFile;

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  sk::test::TempProgramDir dir;
  QString path = dir.file("配置.ini");

  QString onDisk() const { return QString::fromUtf8(readFile(path).value_or(QByteArray())); }
};

}  // namespace

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheDefault) {
  IniFile ini(path);
  EXPECT_EQ(ini.read("设置", "每页记录数", "100"), "100");
  EXPECT_EQ(ini.readInt("设置", "每页记录数", 100), 100);
  EXPECT_TRUE(ini.keys("设置").isEmpty());

  ASSERT_TRUE(replaceFile(path, "[设置]\n每页记录数=20\n空=\n"));
  EXPECT_EQ(ini.read("记忆", "每页记录数", "d"), "d");
  EXPECT_EQ(ini.read("设置", "别的", "d"), "d");
  EXPECT_EQ(ini.readInt("设置", "每页记录数", 100), 20);
  EXPECT_EQ(ini.read("设置", "空", "d"), "");
  EXPECT_EQ(ini.readInt("设置", "空", 7), 7);
}

TEST_F(IniFileTest, NamesIgnoreCase) {
  ASSERT_TRUE(replaceFile(path, "[Window A]\nSplit = 120 \n"));
  IniFile ini(path);
  EXPECT_EQ(ini.read("window a", "SPLIT"), "120");
  ASSERT_TRUE(ini.write("WINDOW A", "split", "130"));
  EXPECT_EQ(onDisk(), "[Window A]\nSplit=130\n");
}

TEST_F(IniFileTest, ReadIntTakesTheLeadingNumber) {
  ASSERT_TRUE(replaceFile(path, "[s]\na=-12\nb=35px\nc=abc\n"));
  IniFile ini(path);
  EXPECT_EQ(ini.readInt("s", "a", 1), -12);
  EXPECT_EQ(ini.readInt("s", "b", 1), 35);
  EXPECT_EQ(ini.readInt("s", "c", 1), 0);
}

TEST_F(IniFileTest, WritesKeepOtherLinesAndReachTheDiskAtOnce) {
  ASSERT_TRUE(replaceFile(path, "; 注释\n[其他]\nV=1\n\n[记忆]\n备份路径=/x\n"));
  IniFile ini(path);

  ASSERT_TRUE(ini.write("其他", "V", "20090101"));
  EXPECT_EQ(onDisk(), "; 注释\n[其他]\nV=20090101\n\n[记忆]\n备份路径=/x\n");

  ASSERT_TRUE(ini.write("其他", "新键", "值"));
  EXPECT_EQ(onDisk(), "; 注释\n[其他]\nV=20090101\n新键=值\n\n[记忆]\n备份路径=/x\n");

  ASSERT_TRUE(ini.write("商品管理", "分隔位置", "200"));
  EXPECT_EQ(onDisk(), "; 注释\n[其他]\nV=20090101\n新键=值\n\n[记忆]\n备份路径=/x\n[商品管理]\n分隔位置=200\n");

  ASSERT_TRUE(ini.remove("其他", "新键"));
  EXPECT_EQ(ini.keys("其他"), QStringList{"V"});
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() == 1) << "no temporary file left";
}

TEST_F(IniFileTest, ChineseNamesAndValuesRoundTripThroughANewFile) {
  {
    IniFile ini(path);
    ASSERT_TRUE(ini.write("LOGO", "名称", "时尚服装店"));
    ASSERT_TRUE(ini.write("销售单 - 新增", "真假", "真"));
  }
  IniFile again(path);
  EXPECT_EQ(again.read("logo", "名称"), "时尚服装店");
  EXPECT_EQ(again.read("销售单 - 新增", "真假"), "真");
  EXPECT_EQ(again.keys("LOGO"), QStringList{"名称"});
}

TEST_F(IniFileTest, RefusesTextsThatWouldChangeTheFileStructure) {
  IniFile ini(path);
  EXPECT_FALSE(ini.write("a]\n[b", "k", "v"));
  EXPECT_FALSE(ini.write("s", "k=x", "v"));
  EXPECT_FALSE(ini.write("s", "k", "v\n[other]\nx=1"));
  EXPECT_FALSE(QFile::exists(path));
}

// Earlier installations wrote their settings in GBK. Such a file is read as GBK and written back
// in GBK, and a write changes the one line it writes: every other byte stays.
TEST_F(IniFileTest, GbkFileStaysGbkAndKeepsItsOtherLinesByteForByte) {
  auto gbk = [](const QString& s) { return sk::text::toGbk(s); };
  const QList<QByteArray> lines = {gbk("; 澄禾服装 旧版设置"), gbk("[设置]"), gbk("每页记录数=20"), gbk("[记忆]"),
                                   gbk("备份路径=D:\\澄禾\\备份"), gbk("[其他]"), gbk("V=20080101")};
  const struct {
    const char* name;
    QByteArray eol;
    QByteArray extra;  // bytes that are neither UTF-8 nor sound GBK
  } cases[] = {{"GBK, CR LF", "\r\n", {}}, {"GBK, LF", "\n", {}}, {"GBK with a stray byte", "\r\n", "\xFF"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray file;
    for (const QByteArray& line : lines) file += line + c.eol;
    file += "note=" + c.extra + c.eol;
    ASSERT_TRUE(replaceFile(path, file));

    IniFile ini(path);
    EXPECT_EQ(ini.readInt("设置", "每页记录数", 100), 20);
    EXPECT_EQ(ini.read("记忆", "备份路径"), "D:\\澄禾\\备份");
    ASSERT_TRUE(ini.write("其他", "V", "20090101"));
    QByteArray expected = file;
    expected.replace(gbk("V=20080101"), "V=20090101");
    EXPECT_EQ(readFile(path), expected);

    ASSERT_TRUE(ini.write("记忆", "备份路径", "E:\\备份"));
    expected.replace(gbk("备份路径=D:\\澄禾\\备份"), gbk("备份路径=E:\\备份"));
    EXPECT_EQ(readFile(path), expected);
    ASSERT_TRUE(ini.write("LOGO", "名称", "时尚服装店"));
    EXPECT_EQ(readFile(path), expected + gbk("[LOGO]") + c.eol + gbk("名称=时尚服装店") + c.eol);
    EXPECT_EQ(ini.read("logo", "名称"), "时尚服装店");
  }
}

// The encoding is the file's own across writes: a GBK file that ends in what looks like the
// start of a UTF-8 character ("涓" is E4 B8 in GBK) is GBK, and every value written to it reads
// back as written, whatever the writes before it.
TEST_F(IniFileTest, EncodingHoldsAcrossWrites) {
  auto gbk = [](const QString& s) { return sk::text::toGbk(s); };
  ASSERT_TRUE(replaceFile(path, "[s]\r\nV=1\r\nk=" + gbk("涓")));
  IniFile ini(path);
  EXPECT_EQ(ini.read("s", "k"), "涓");
  const QStringList values = {"中文", "浠锋牸", "颜色", "1"};
  QString previous;
  for (const QString& v : values) {
    SCOPED_TRACE(v.toStdString());
    ASSERT_TRUE(ini.write("s", "n", v));
    EXPECT_EQ(ini.read("s", "n"), v);
    EXPECT_EQ(ini.read("s", "k"), "涓");
    ASSERT_TRUE(ini.write("t", v, previous));
    EXPECT_EQ(ini.read("t", v), previous);
    previous = v;
  }
  // The other lines stay GBK, byte for byte.
  EXPECT_TRUE(readFile(path)->contains("k=" + gbk("涓")));

  // A GBK file whose one non-ASCII line is rewritten with a value whose GBK bytes are valid
  // UTF-8 ("浠锋牸" is the UTF-8 of "价格" read as GBK) goes out in UTF-8, so it reads back
  // as written.
  ASSERT_TRUE(replaceFile(path, "[s]\nk=" + gbk("旧值") + "\nm=2\n"));
  ASSERT_TRUE(ini.write("s", "k", "浠锋牸"));
  EXPECT_EQ(ini.read("s", "k"), "浠锋牸");
  EXPECT_EQ(ini.read("s", "m"), "2");
  ASSERT_TRUE(ini.write("s", "m", "价格"));
  EXPECT_EQ(ini.read("s", "k"), "浠锋牸");
  EXPECT_EQ(ini.read("s", "m"), "价格");
}

TEST_F(IniFileTest, UnusualLayoutSurvivesAWriteToAnotherLine) {
  // A byte-order mark, mixed line ends, odd spacing and no final line break.
  const QByteArray file = "\xEF\xBB\xBF[设置]\r\n  每页记录数 =  20 \n\n;注释=x\r\n[其他]\nV=1";
  ASSERT_TRUE(replaceFile(path, file));
  IniFile ini(path);
  ASSERT_TRUE(ini.write("其他", "V", "2"));
  EXPECT_EQ(readFile(path), QByteArray("\xEF\xBB\xBF[设置]\r\n  每页记录数 =  20 \n\n;注释=x\r\n[其他]\nV=2"));
  ASSERT_TRUE(ini.write("其他", "W", "3"));
  EXPECT_EQ(readFile(path), QByteArray("\xEF\xBB\xBF[设置]\r\n  每页记录数 =  20 \n\n;注释=x\r\n[其他]\nV=2\r\nW=3\r\n"));
}

TEST_F(IniFileTest, WriteToAFullDiskFailsAndKeepsTheFile) {
  const QByteArray file = "[其他]\nV=20090101\n[设置]\n每页记录数=20\n";
  ASSERT_TRUE(replaceFile(path, file));
  IniFile ini(path);
  {
    sk::test::FileSizeLimit full(0);
    EXPECT_FALSE(ini.write("其他", "V", "20090102"));
  }
  EXPECT_EQ(readFile(path), file);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"配置.ini"});
}
