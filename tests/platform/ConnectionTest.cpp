// The connection: opening, bound values, recordsets, nested transactions and their RAII guard.
#include "platform/db/Connection.h"

#include "platform/files/SafeFile.h"
#include "tests/support/EmptyDatabase.h"
#include "tests/support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>

using sk::db::Connection;
using sk::db::Recordset;
using sk::db::Transaction;

namespace {

// Each test gets a fresh empty database in a temporary program folder, holding a STRICT table t
// with a unique XM.
class ConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sk::test::openEmptyDatabase(db, path)) << qPrintable(db.lastError());
    ASSERT_TRUE(db.executeScript("CREATE TABLE t (ID INTEGER PRIMARY KEY, XM TEXT UNIQUE, SL REAL, RQ TEXT) STRICT;"));
  }
  long long rows() { return db.query("SELECT count(*) FROM t").scalar(0).toLongLong(); }
  // Only XM is given, so IDs follow insertion order, which the ORDER BY ID reads rely on.
  bool add(const QString& name) { return db.execute("INSERT INTO t (XM) VALUES (?)", {name}); }

  sk::test::TempProgramDir dir;
  // dir is declared before path, so the folder exists when path is built from it.
  QString path = dir.file("data.mdb");
  Connection db;
};

TEST_F(ConnectionTest, OpensOnlyExistingDatabaseFiles) {
  Connection c;
  EXPECT_FALSE(c.open(dir.file("missing.mdb")));
  EXPECT_FALSE(QFile::exists(dir.file("missing.mdb")));
  // 8192 bytes of 'z' is no database file. open must fail, stay closed and set lastError.
  ASSERT_TRUE(sk::files::replaceFile(dir.file("junk.mdb"), QByteArray(8192, 'z')));
  EXPECT_FALSE(c.open(dir.file("junk.mdb")));
  EXPECT_FALSE(c.isOpen());
  EXPECT_FALSE(c.lastError().isEmpty());
  EXPECT_FALSE(c.close()) << "nothing was open";
}

TEST_F(ConnectionTest, BindsValuesAndReadsNullAsEmptyOrZero) {
  ASSERT_TRUE(db.execute("INSERT INTO t (XM, SL, RQ) VALUES (?, ?, ?)", {"王'芳", 2.5, QDate(2024, 2, 9)}));
  ASSERT_TRUE(db.execute("INSERT INTO t (XM, SL, RQ) VALUES (?, ?, ?)", {QVariant(), QVariant(), QVariant()}));
  Recordset r = db.query("SELECT XM, SL, RQ FROM t ORDER BY ID");
  ASSERT_TRUE(r.isValid());
  ASSERT_EQ(r.RecordCount(), 2);
  // Field names match regardless of case, as "xm" shows.
  EXPECT_EQ(r.text("xm"), "王'芳");
  EXPECT_EQ(r.number("SL"), 2.5);
  EXPECT_EQ(r.text("RQ"), "2024-02-09 00:00:00");
  r.MoveNext();
  // A NULL reads as a null variant, but text gives "" and number and integer give 0.
  EXPECT_TRUE(r.value("XM").isNull());
  EXPECT_EQ(r.text("XM"), "");
  EXPECT_EQ(r.number("SL"), 0);
  EXPECT_EQ(r.integer("RQ"), 0);
  r.MoveNext();
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(r.text(0), "") << "past the end reads as empty";
  // max over no rows is NULL, which reads as 0.
  EXPECT_EQ(db.query("SELECT max(SL) FROM t WHERE ID > 99").scalar(0).toInt(), 0);
}

TEST_F(ConnectionTest, WrongParameterCountFailsWithoutRunning) {
  // One placeholder with no value fails before running. Too many values, or a value with no
  // placeholder, fail the same way, and nothing is inserted.
  EXPECT_FALSE(db.execute("INSERT INTO t (XM) VALUES (?)"));
  EXPECT_FALSE(db.lastError().isEmpty());
  EXPECT_FALSE(db.execute("INSERT INTO t (XM) VALUES (?)", {"a", "b"}));
  EXPECT_FALSE(db.query("SELECT 1", {1}).isValid());
  EXPECT_EQ(rows(), 0);
}

TEST_F(ConnectionTest, PagesAsTheListsUseThem) {
  for (int i = 0; i < 25; ++i) ASSERT_TRUE(add(QString::number(i)));
  Recordset r = db.query("SELECT XM FROM t ORDER BY ID");
  r.setPageSize(10);
  // 25 rows at 10 per page give 3 pages. The last page starts at row 20.
  EXPECT_EQ(r.PageCount(), 3);
  r.setAbsolutePage(3);
  EXPECT_EQ(r.AbsolutePage(), 3);
  EXPECT_EQ(r.text(0), "20");
  EXPECT_EQ(db.query("SELECT XM FROM t WHERE 0").PageCount(), 0);
}

TEST_F(ConnectionTest, NestedTransactionsCommitAndRollBackByLevel) {
  ASSERT_TRUE(db.begin());
  ASSERT_TRUE(add("outer"));
  {
    // A Transaction inside a running one nests to depth 2. Leaving scope without commit rolls back
    // only this level.
    Transaction inner(db);
    ASSERT_TRUE(inner.isActive());
    EXPECT_EQ(db.transactionDepth(), 2);
    ASSERT_TRUE(add("inner, rolled back"));
  }
  EXPECT_EQ(db.transactionDepth(), 1);
  {
    Transaction inner(db);
    ASSERT_TRUE(add("inner, kept"));
    ASSERT_TRUE(inner.commit());
    EXPECT_FALSE(inner.commit()) << "only once";
  }
  ASSERT_TRUE(db.commit());
  EXPECT_EQ(db.transactionDepth(), 0);
  EXPECT_EQ(db.query("SELECT group_concat(XM, '|') FROM (SELECT XM FROM t ORDER BY ID)").text(0), "outer|inner, kept");
  EXPECT_FALSE(db.commit()) << "no transaction left";
}

TEST_F(ConnectionTest, AnEngineErrorLeavesTheTransactionToRollBack) {
  ASSERT_TRUE(add("a"));
  {
    Transaction t(db);
    ASSERT_TRUE(add("b"));
    // The unique violation undoes only its own statement. The depth stays 1 and b is still there
    // until the guard's rollback removes it, leaving only a.
    EXPECT_FALSE(add("a")) << "unique";
    EXPECT_EQ(db.transactionDepth(), 1);
    EXPECT_EQ(rows(), 2) << "the failed statement alone is undone";
  }
  EXPECT_EQ(rows(), 1);
  // The reason is still there to show after the rollback.
  EXPECT_TRUE(db.lastError().contains("UNIQUE", Qt::CaseInsensitive)) << qPrintable(db.lastError());
  EXPECT_EQ(db.transactionDepth(), 0);
  // The connection goes on normally.
  Transaction t(db);
  ASSERT_TRUE(add("c"));
  ASSERT_TRUE(t.commit());
  EXPECT_EQ(rows(), 2);
}

TEST_F(ConnectionTest, ClosingRollsBackAndLeavesTheFileAlone) {
  ASSERT_TRUE(add("kept"));
  ASSERT_TRUE(db.begin());
  ASSERT_TRUE(add("open at close"));
  // Closing with a transaction open succeeds, leaves no -wal or -shm file, and drops the
  // uncommitted row, so reopening finds only "kept".
  ASSERT_TRUE(db.close());
  EXPECT_FALSE(QFile::exists(path + "-wal"));
  EXPECT_FALSE(QFile::exists(path + "-shm"));
  ASSERT_TRUE(db.open(path));
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(db.transactionDepth(), 0);
}

// Reads stay prepared between runs: they must still follow the schema, never hold up a change
// of it or the closing, and a statement run without the guard is never taken for a guarded one.
TEST_F(ConnectionTest, KeptStatementsFollowTheSchemaAndTheGuard) {
  ASSERT_TRUE(add("a"));
  ASSERT_TRUE(db.execute("CREATE VIEW v AS SELECT XM FROM t"));
  EXPECT_EQ(db.query("SELECT * FROM v").text(0), "a");
  // The view is replaced, and the next query of the same text reads the new definition. After the
  // drop, the query is invalid.
  ASSERT_TRUE(db.executeScript("DROP VIEW v; CREATE VIEW v AS SELECT 'new' || XM AS XM FROM t;"));
  EXPECT_EQ(db.query("SELECT * FROM v").text(0), "newa");
  ASSERT_TRUE(db.execute("DROP VIEW v"));
  EXPECT_FALSE(db.query("SELECT * FROM v").isValid());
  // VACUUM succeeds while reads stay prepared.
  EXPECT_TRUE(db.execute("VACUUM"));

  // The same text as a write: run plainly it deletes, through the guard it never does.
  ASSERT_TRUE(add("b"));
  // guardedQuery runs reads but refuses the DELETE both before and after the same text ran
  // plainly, so only the plain execute removes a row.
  EXPECT_EQ(db.guardedQuery("SELECT count(*) FROM t").scalar().toInt(), 2);
  EXPECT_FALSE(db.guardedQuery("DELETE FROM t WHERE XM = 'a'").isValid());
  EXPECT_TRUE(db.execute("DELETE FROM t WHERE XM = 'a'"));
  ASSERT_TRUE(add("a"));
  EXPECT_FALSE(db.guardedQuery("DELETE FROM t WHERE XM = 'a'").isValid());
  EXPECT_EQ(rows(), 2);
  // A placeholder left without a value makes the query invalid.
  EXPECT_FALSE(db.query("SELECT ?", {}).isValid()) << "values still counted";
  EXPECT_EQ(db.query("SELECT ?", {7}).scalar().toInt(), 7);
  EXPECT_TRUE(db.close()) << "nothing left open";
}

// A list page read as texts shows what the recordset's texts show, value by value.
TEST_F(ConnectionTest, TextRowsReadAsRecordsetTexts) {
  ASSERT_TRUE(db.execute("CREATE TABLE v (x ANY) STRICT"));
  // Covers NULL, integers, reals including -0.0, 1e20 and 0.1 + 0.2, strings, an empty string and
  // a blob.
  const QVariantList values{QVariant(), 42, -7, 2.5, 3.0, -0.0, 1e20, 0.1 + 0.2, "王芳", "", QByteArray("ab\xe4\xb8\xad")};
  for (const QVariant& v : values) ASSERT_TRUE(db.execute("INSERT INTO v VALUES (?)", {v}));
  Recordset r = db.query("SELECT x, typeof(x) AS kind FROM v ORDER BY rowid");
  sk::db::TextRows t = db.guardedQueryTexts("SELECT x, typeof(x) AS kind FROM v ORDER BY rowid");
  ASSERT_TRUE(t.valid);
  EXPECT_EQ(t.fields, (QStringList{"x", "kind"}));
  EXPECT_EQ(t.fieldIndex("KIND"), 1);
  ASSERT_EQ(t.rowCount(), int(values.size()));
  int i = 0;
  // Each text read by guardedQueryTexts must equal the Recordset's text. On a mismatch, the SQL
  // type from typeof is printed.
  for (r.MoveFirst(); !r.atEnd(); r.MoveNext(), ++i) EXPECT_EQ(t.text(i, 0), r.text(0)) << r.text(1).toStdString();
  EXPECT_EQ(t.text(3, 0), "2.5");
  // 2.5 reads as "2.5", and 3.0 reads as "3", with no fraction.
  EXPECT_EQ(t.text(4, 0), "3");
  // guardedQueryTexts refuses the DELETE, and the count below shows that no row went.
  EXPECT_FALSE(db.guardedQueryTexts("DELETE FROM v").valid);
  EXPECT_EQ(db.query("SELECT count(*) FROM v").scalar().toInt(), int(values.size()));
}

}  // namespace
