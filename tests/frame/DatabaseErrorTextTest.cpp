// A failed statement in the staff's words: a refused value as its field's message, a reason of
// the machine in Chinese, the support note only for faults.
#include "frame/App.h"
#include "frame/Database.h"
#include "frame/DatabaseErrorText.h"
#include "frame/SharedRoutines.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempProgramDir.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace sk {
namespace {

class DatabaseErrorTextTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(OpenDatabase(nullptr)); }
  db::Connection& db() { return app.DbConnection; }
  QByteArray dump() {
    QByteArray out;
    for (const char* t : {"GYSSJ", "KHSJ", "TSSJ", "CKSJ", "XSSJ", "RJSJ", "QXGL"}) {
      const db::Recordset r = db().query(QStringLiteral("select * from %1 order by rowid").arg(t));
      for (const QVariantList& row : r.rows())
        for (const QVariant& v : row) out += v.toString().toUtf8() + '|';
    }
    return out;
  }

  test::TempProgramDir home;
  prompts::ScriptedPrompts scripted;
  prompts::ScopedPrompts installed{&scripted};
  App app;
};

// Every rule of the shop's tables that a typed value can break, without a field given: the
// message names the field by the lists' caption (or the statement's column as the caller says),
// says what it must be, and carries none of the database's text.
TEST_F(DatabaseErrorTextTest, RefusedValuesBecomeTheirFieldsMessage) {
  ASSERT_TRUE(db().execute("insert into GYSSJ (XM) values ('丽人')"));
  ASSERT_TRUE(db().execute("insert into KHSJ (ID, XM) values (1, '王芳')"));
  const QByteArray before = dump();
  const struct {
    const char* sql;
    QVariantList args;
    ColumnFields fields;
    QString text;
  } cases[] = {
      {"insert into GYSSJ (XM) values (?)", {""}, {}, "姓名不能为空，最多50个字"},
      {"insert into GYSSJ (XM) values (?)", {QString(10000, QChar(0x5F20))}, {}, "姓名不能为空，最多50个字"},
      {"insert into GYSSJ (XM) values (?)", {"丽人"}, {}, "已有相同的姓名，姓名不能重复"},
      {"insert into GYSSJ (XM) values (?)", {QVariant()}, {}, "姓名不能为空"},
      {"update KHSJ set XM = ? where ID = 1", {QString(51, 'x')}, {}, "姓名不能为空，最多50个字"},
      {"insert into KHSJ (ID, XM) values (?, '李')", {1}, {}, "已有相同的ID，ID不能重复"},
      {"insert into KHSJ (ID, XM) values (?, '李')", {"abc"}, {{"ID", "客户编号"}}, "客户编号必须是整数"},
      {"insert into CKSJ (SL) values (?)", {"abc"}, {}, "数量必须是数字"},
      {"insert into XSSJ (SL) values (?)", {1e308}, {}, "数量必须是不超过18位的数字"},
      {"insert into XSSJ (JE) values (?)", {"NaN"}, {}, "金额必须是不超过18位的数字"},
      {"insert into RJSJ (BT) values (?)", {QString(256, 'x')}, {}, "输入的内容最多255个字"},
      {"insert into RJSJ (BT) values (?)", {QString(256, 'x')}, {{"RJSJ.BT", "标题"}}, "标题最多255个字"},
      {"insert into QXGL (NZZJ) values (?)", {"1e9元"}, {{"NZZJ", "拿走放入"}}, "拿走放入必须是数字"},
      {"insert into QXGL (RQ) values (?)", {"昨天"}, {}, "输入的内容必须是日期"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    scripted.records.clear();
    ASSERT_FALSE(db().execute(c.sql, c.args));
    EXPECT_EQ(DatabaseErrorText(db().lastDbError(), c.fields), c.text);
    ShowDatabaseError(nullptr, c.fields);
    ASSERT_EQ(scripted.messageTexts(), QStringList{c.text}) << "no support note: the value is the staff's to mend";
    EXPECT_EQ(scripted.records[0].title, "出错信息：");
  }
  EXPECT_EQ(dump(), before);
}

// When the lists' captions cannot be read, the refusal is still said, only without the caption.
TEST_F(DatabaseErrorTextTest, ARefusalOutlivesAFailedCaptionLookUp) {
  ASSERT_TRUE(db().execute("drop table 窗口设置"));
  ASSERT_FALSE(db().execute("insert into GYSSJ (XM) values ('')"));
  EXPECT_EQ(DatabaseErrorText(db().lastDbError()), "输入的内容不能为空，最多50个字");
  ASSERT_FALSE(db().execute("insert into GYSSJ (XM) values ('')"));
  ShowDatabaseError();
  EXPECT_EQ(scripted.messageTexts(), QStringList{"输入的内容不能为空，最多50个字"});
}

// A field with its box: the refusal is the balloon at the box, and the focus goes there.
TEST_F(DatabaseErrorTextTest, ARefusalPointsAtTheFieldsBox) {
  QWidget window;
  auto* name = new QLineEdit(&window);
  auto* other = new QLineEdit(&window);
  window.show();
  other->setFocus();
  ASSERT_FALSE(db().execute("insert into GYSSJ (XM, DZ) values ('甲', ?)", {QString(300, 'x')}));
  ShowDatabaseError(&window, {{"XM", "姓名", name}, {"DZ", "地址", other}});
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"地址最多255个字"});
  EXPECT_EQ(scripted.records[0].anchor, other);
  ASSERT_FALSE(db().execute("insert into GYSSJ (XM) values ('')"));
  ShowDatabaseError(&window, {{"GYSSJ.XM", "姓名", name}});
  EXPECT_EQ(scripted.balloonTexts().last(), "姓名不能为空，最多50个字");
  EXPECT_EQ(scripted.records.back().anchor, name);
  EXPECT_TRUE(scripted.messageTexts().isEmpty());
}

// Reasons of the machine in Chinese: what staff can mend (a full disk, a read-only file, a
// missing right) without the engine's words and without a support note; a failing disk or a
// damaged file with the original after it and a note that does not call it a program error.
TEST(DatabaseErrorKinds, MachineReasonsInChinese) {
  using Note = SupportNote;
  const struct {
    int code, systemError;
    const char* starts;
    bool original;
    Note note;
  } cases[] = {
      {SQLITE_FULL, 0, "磁盘已满", false, Note::None},
      {SQLITE_IOERR_WRITE, ENOSPC, "磁盘已满", false, Note::None},
      {SQLITE_IOERR_WRITE, EFBIG, "磁盘已满", false, Note::None},
      {SQLITE_READONLY, 0, "数据库文件或它所在的磁盘只能读", false, Note::None},
      {SQLITE_IOERR_WRITE, EROFS, "数据库文件或它所在的磁盘只能读", false, Note::None},
      {SQLITE_CANTOPEN, EACCES, "没有读写数据库文件或其文件夹的权限", false, Note::None},
      {SQLITE_IOERR_READ, EIO, "读写磁盘时出错", true, Note::Machine},
      {SQLITE_CORRUPT, 0, "数据库文件已损坏", true, Note::Machine},
      {SQLITE_BUSY, 0, "数据库文件正被其他程序使用", true, Note::None},
      {SQLITE_NOMEM, 0, "数据库操作没有完成", true, Note::Program},
  };
  for (const auto& c : cases) {
    const QString original = QString::fromUtf8(sqlite3_errstr(c.code));
    const db::DbError e = db::ClassifyError(c.code, c.systemError, original);
    const QString text = DatabaseErrorText(e);
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.starts)));
    if (c.original) EXPECT_TRUE(text.endsWith("（" + original + "）"));
    else EXPECT_FALSE(text.contains(QRegularExpression("[A-Za-z]")));
    EXPECT_EQ(SupportNoteFor(e), c.note);
  }
}

TEST_F(DatabaseErrorTextTest, FaultsOfTheProgramKeepTheNoteAndNeverStandInEnglishAlone) {
  EXPECT_FALSE(db().execute("insert into nowhere values (1)"));
  const QString error = db().lastError();
  ShowDatabaseError();
  ASSERT_EQ(scripted.messageTexts().size(), 1);
  EXPECT_EQ(scripted.messageTexts()[0], "数据库操作没有完成（" + error + "）\n（程序出错，请联系作者处理：请记下以上信息，与为本店安装和维护本软件的人员联系。）");
  // The program's own reasons are shown as they are, the explained ones without the note.
  db().setLastError("密码无法加密保存");
  ShowDatabaseError();
  EXPECT_TRUE(scripted.messageTexts().last().startsWith("密码无法加密保存\n（程序出错"));
  db().setExplainedError("这个供应商已经不存在（可能已被删除），修改没有保存。");
  ShowDatabaseError();
  EXPECT_EQ(scripted.messageTexts().last(), "这个供应商已经不存在（可能已被删除），修改没有保存。");
}

// The shop's own transaction on a disk that refuses the write: the reason is the disk's, in
// Chinese alone, and no program error.
TEST_F(DatabaseErrorTextTest, AFullDiskIsSaidInChineseAfterTheTransaction) {
  ASSERT_TRUE(db().checkpoint());
  const QByteArray before = dump();
  {
    test::FileSizeLimit full(64 * 1024);
    db::Transaction t(db());
    const bool ok = db().execute("insert into RJSJ (BT, NR) values ('账', ?)", {QString(400000, 'x')}) &&
                    db().execute("update KHSJ set BZ = ?", {QString(400000, 'y')}) && t.commit();
    EXPECT_FALSE(ok);
  }
  ShowDatabaseError();
  ASSERT_EQ(scripted.messageTexts().size(), 1);
  const QString text = scripted.messageTexts()[0];
  EXPECT_EQ(text, "磁盘已满（或数据库文件已达到系统允许的大小），请腾出磁盘空间后再试");
  EXPECT_EQ(dump(), before);
}

// A failing disk is the machine's fault, not the program's: the note says so.
TEST_F(DatabaseErrorTextTest, AFailingDiskIsNoProgramError) {
  db().restoreError(db::ClassifyError(SQLITE_IOERR_READ, EIO, "disk I/O error"));
  ShowDatabaseError();
  ASSERT_EQ(scripted.messageTexts().size(), 1);
  EXPECT_EQ(scripted.messageTexts()[0], "读写磁盘时出错（disk I/O error）\n（电脑的磁盘或文件出了问题，请找人检查电脑："
                                        "请记下以上信息，与为本店安装和维护本软件的人员联系。）");
}

}  // namespace
}  // namespace sk
