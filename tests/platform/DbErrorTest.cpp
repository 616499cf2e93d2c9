// The kind of failure a statement met, as the real engine reports it, and the first reason of a
// transaction kept through its rollback, on a disk that refuses the write.
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include "tests/support/EmptyDatabase.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sqlite3.h>

namespace sk::db {
namespace {

class DbErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::openEmptyDatabase(db, path)) << qPrintable(db.lastError());
    ASSERT_TRUE(db.executeScript(
        "CREATE TABLE g (ID INTEGER PRIMARY KEY, XM TEXT NOT NULL CHECK (XM <> '' AND length(XM) <= 50),"
        " SL REAL, N INT, RQ TEXT CHECK (RQ GLOB '[0-9][0-9][0-9][0-9]-*'),"
        " JE ANY CHECK ((typeof(JE) = 'integer' OR typeof(JE) = 'real' OR JE IS NULL) AND abs(JE) < 1e18)) STRICT;"
        "CREATE UNIQUE INDEX g_XM ON g (XM);"
        "INSERT INTO g (XM) VALUES ('王芳');"));
  }
  long long rows() { return db.query("SELECT count(*) FROM g").scalar(0).toLongLong(); }

  test::TempProgramDir dir;
  QString path = dir.file("data.mdb");
  Connection db;
};

// Each rule of a table refuses a typed value with its kind, its column and its rule.
TEST_F(DbErrorTest, RefusedValuesNameTheirColumnAndRule) {
  const struct {
    const char* sql;
    QVariantList args;
    ValueRule rule;
    QString column;
    QString type;
    int lengthLimit;
  } cases[] = {
      {"INSERT INTO g (XM) VALUES (?)", {""}, ValueRule::Check, "XM", {}, 50},
      {"INSERT INTO g (XM) VALUES (?)", {QString(51, QChar(0x738B))}, ValueRule::Check, "XM", {}, 50},
      {"INSERT INTO g (XM) VALUES (?)", {"王芳"}, ValueRule::Unique, "XM", {}, 0},
      {"INSERT INTO g (XM) VALUES (?)", {QVariant()}, ValueRule::NotNull, "XM", {}, 0},
      {"INSERT INTO g (XM, SL) VALUES ('a', ?)", {"abc"}, ValueRule::Type, "SL", "REAL", 0},
      {"INSERT INTO g (XM, N) VALUES ('a', ?)", {"12x"}, ValueRule::Type, "N", "INT", 0},
      {"INSERT INTO g (XM, RQ) VALUES ('a', ?)", {"明天"}, ValueRule::Check, "RQ", {}, 0},
      {"INSERT INTO g (XM, JE) VALUES ('a', ?)", {1e308}, ValueRule::Check, "JE", {}, 0},
      {"INSERT INTO g (XM, JE) VALUES ('a', ?)", {"abc"}, ValueRule::Check, "JE", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql + (" " + c.args.value(0).toString().left(20)).toStdString());
    EXPECT_FALSE(db.execute(c.sql, c.args));
    const DbError& e = db.lastDbError();
    EXPECT_EQ(e.kind, ErrorKind::ValueRefused) << qPrintable(e.message);
    EXPECT_EQ(e.rule, c.rule);
    EXPECT_EQ(e.column, c.column);
    EXPECT_EQ(e.table, "g") << "named by the engine or by the statement";
    EXPECT_EQ(e.columnType, c.type);
    EXPECT_EQ(CheckLengthLimit(e.check, e.column), c.lengthLimit) << qPrintable(e.check);
    EXPECT_TRUE(e.fromEngine);
  }
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(db.lastErrorCode(), SQLITE_CONSTRAINT) << "the primary code as before";
}

TEST_F(DbErrorTest, ConditionsNameTheUnknownOrAreWrittenWrongly) {
  const struct {
    const char* sql;
    ErrorKind kind;
    QString name, what;
  } cases[] = {
      {"SELECT * FROM g WHERE (\n[不存在的列] = 1\n)", ErrorKind::UnknownName, "不存在的列", "column"},
      {"SELECT * FROM nowhere", ErrorKind::UnknownName, "nowhere", "table"},
      {"SELECT nofunction(XM) FROM g", ErrorKind::UnknownName, "nofunction", "function"},
      {"SELECT * FROM g WHERE (\nXM = 'x';\n)", ErrorKind::SyntaxError, {}, {}},
      {"SELECT * FROM g WHERE (\nXM = 'x\n)", ErrorKind::SyntaxError, {}, {}},
      {"SELECT * FROM g WHERE (\n(XM = 'x'\n)", ErrorKind::SyntaxError, {}, {}},
      {"SELECT * FROM g WHERE (\nXM = 'x' 并且 N = 1\n)", ErrorKind::SyntaxError, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_FALSE(db.guardedQuery(c.sql).isValid());
    const DbError& e = db.lastDbError();
    EXPECT_EQ(e.kind, c.kind) << qPrintable(e.message);
    EXPECT_EQ(e.unknownName, c.name);
    EXPECT_EQ(e.unknownWhat, c.what);
  }
}

// The reasons of the machine by the engine's code and the system's error number.
TEST(DbErrorKinds, MachineReasonsByCodeAndSystemError) {
  const struct {
    int code, systemError;
    ErrorKind kind;
  } cases[] = {
      {SQLITE_FULL, 0, ErrorKind::DiskFull},
      {SQLITE_IOERR_WRITE, ENOSPC, ErrorKind::DiskFull},
      {SQLITE_IOERR_WRITE, EFBIG, ErrorKind::DiskFull},
      {SQLITE_IOERR_FSYNC, EIO, ErrorKind::IoError},
      {SQLITE_IOERR_READ, 0, ErrorKind::IoError},
      {SQLITE_IOERR_WRITE, EROFS, ErrorKind::ReadOnly},
      {SQLITE_CANTOPEN, EACCES, ErrorKind::NoPermission},
      {SQLITE_CANTOPEN, ENOENT, ErrorKind::IoError},
      {SQLITE_PERM, 0, ErrorKind::NoPermission},
      {SQLITE_READONLY, 0, ErrorKind::ReadOnly},
      {SQLITE_READONLY_DBMOVED, 0, ErrorKind::ReadOnly},
      {SQLITE_CORRUPT, 0, ErrorKind::Damaged},
      {SQLITE_NOTADB, 0, ErrorKind::Damaged},
      {SQLITE_BUSY, 0, ErrorKind::Busy},
      {SQLITE_LOCKED, 0, ErrorKind::Busy},
      {SQLITE_NOMEM, 0, ErrorKind::Other},
      {SQLITE_INTERRUPT, 0, ErrorKind::Other},
  };
  for (const auto& c : cases) {
    const DbError e = ClassifyError(c.code, c.systemError, QString::fromUtf8(sqlite3_errstr(c.code)));
    EXPECT_EQ(e.kind, c.kind) << c.code << " errno " << c.systemError;
    EXPECT_EQ(e.rule, ValueRule::None);
  }
  EXPECT_EQ(ClassifyError(SQLITE_OK, 0, {}).kind, ErrorKind::None);
  // A trigger's own refusal is no typed value's.
  EXPECT_EQ(ClassifyError(SQLITE_CONSTRAINT_TRIGGER, 0, "商品表只读").kind, ErrorKind::Other);
}

TEST(DbErrorKinds, TheTableAStatementWrites) {
  EXPECT_EQ(StatementTable("insert into GYSSJ (XM) values (?)"), "GYSSJ");
  EXPECT_EQ(StatementTable("  INSERT OR REPLACE INTO ZDPH (ID) VALUES (1)"), "ZDPH");
  EXPECT_EQ(StatementTable("update KHSJ set XM = ? where ID = ?"), "KHSJ");
  EXPECT_EQ(StatementTable("update \"窗口设置\" set 标题 = ?"), "窗口设置");
  EXPECT_EQ(StatementTable("select * from KHSJ"), "");
  EXPECT_EQ(StatementTable("delete from KHSJ"), "");
}

TEST_F(DbErrorTest, AReadOnlyConnectionSaysSo) {
  ASSERT_TRUE(db.execute("PRAGMA query_only = 1"));
  EXPECT_FALSE(db.execute("INSERT INTO g (XM) VALUES ('李')"));
  EXPECT_EQ(db.lastDbError().kind, ErrorKind::ReadOnly) << qPrintable(db.lastError());
}

// The program's own reasons keep their kind; restoring the reason kept changes nothing.
TEST_F(DbErrorTest, ProgramReasons) {
  db.setExplainedError("这个供应商已经不存在");
  EXPECT_EQ(db.lastDbError().kind, ErrorKind::Explained);
  db.setLastError("密码无法加密保存");
  EXPECT_EQ(db.lastDbError().kind, ErrorKind::Other);
  EXPECT_FALSE(db.lastDbError().fromEngine);
  db.setLastError("数据库中缺少必需的表或列", SQLITE_CORRUPT);
  EXPECT_EQ(db.lastDbError().kind, ErrorKind::Damaged);
  EXPECT_FALSE(db.execute("INSERT INTO g (XM) VALUES ('王芳')"));
  const QString reason = db.lastError();
  db.setLastError(reason);
  EXPECT_EQ(db.lastDbError().rule, ValueRule::Unique) << "the same reason, kept whole";
  db.setLastError({});
  EXPECT_FALSE(db.lastDbError().isError());
}

// On a disk that refuses the write the engine rolls the transaction back by itself: the
// reason shown is the disk's, not the rollback's ("no transaction is active"), at every level,
// and nothing runs as if it were still inside the transaction.
TEST_F(DbErrorTest, AFullDiskIsTheReasonAfterTheRollback) {
  ASSERT_TRUE(db.checkpoint());
  const QString big(300000, QLatin1Char('x'));
  for (const int levels : {1, 2}) {
    SCOPED_TRACE(levels);
    {
      test::FileSizeLimit full(64 * 1024);
      Transaction outer(db);
      ASSERT_TRUE(outer.isActive());
      {
        std::optional<Transaction> inner;
        if (levels == 2) inner.emplace(db);
        ASSERT_TRUE(db.execute("INSERT INTO g (XM, SL) VALUES (?, 1)", {"李"}));
        const bool written = db.execute("UPDATE g SET RQ = NULL, N = length(?) WHERE XM = '李'", {big}) &&
                             db.execute("CREATE TABLE filler AS SELECT ? AS x", {big}) && (!inner || inner->commit());
        EXPECT_FALSE(written && outer.commit());
        EXPECT_EQ(db.lastDbError().kind, ErrorKind::DiskFull) << qPrintable(db.lastError());
        // A statement after the engine gave the transaction up would be written on its own.
        EXPECT_FALSE(db.execute("INSERT INTO g (XM) VALUES ('单独写入')"));
      }
    }
    EXPECT_EQ(db.transactionDepth(), 0);
    const DbError& e = db.lastDbError();
    EXPECT_EQ(e.kind, ErrorKind::DiskFull) << qPrintable(e.message);
    EXPECT_FALSE(e.message.contains("rollback", Qt::CaseInsensitive)) << qPrintable(e.message);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(db.query("SELECT count(*) FROM sqlite_master WHERE name = 'filler'").scalar(0).toInt(), 0);
  }
  // With room again the shop goes on.
  Transaction t(db);
  ASSERT_TRUE(db.execute("INSERT INTO g (XM) VALUES ('李')"));
  ASSERT_TRUE(t.commit());
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(db.query("PRAGMA integrity_check").text(0), "ok");
}

// An inner level rolled back after the engine gave the whole transaction up leaves the disk's
// reason to the outer level still open: its next statement is refused with it.
TEST_F(DbErrorTest, TheOuterLevelKeepsTheDiskReasonAfterAnInnerRollback) {
  ASSERT_TRUE(db.checkpoint());
  ASSERT_TRUE(db.setCacheLimit(64));  // the inner level's pages reach the file before any commit
  const QString big(300000, QLatin1Char('x'));
  test::FileSizeLimit full(64 * 1024);
  Transaction outer(db);
  {
    Transaction inner(db);
    ASSERT_TRUE(inner.isActive());
    EXPECT_FALSE(db.execute("CREATE TABLE filler AS SELECT ? AS x", {big}));
  }
  EXPECT_FALSE(db.execute("INSERT INTO g (XM) VALUES ('单独写入')"));
  EXPECT_EQ(db.lastDbError().kind, ErrorKind::DiskFull) << qPrintable(db.lastError());
}

// A script (a schema upgrade) meets a full disk the way a single statement does.
TEST_F(DbErrorTest, AFullDiskInAScriptIsTheDisks) {
  ASSERT_TRUE(db.checkpoint());
  test::FileSizeLimit full(64 * 1024);
  EXPECT_FALSE(db.executeScript("CREATE TABLE filler (x); INSERT INTO filler VALUES (randomblob(300000));"));
  EXPECT_EQ(db.lastDbError().kind, ErrorKind::DiskFull) << qPrintable(db.lastError());
}

}  // namespace
}  // namespace sk::db
