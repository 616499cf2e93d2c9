// The query guard lets reads and functions through and nothing else.
#include "platform/db/QueryGuard.h"

#include "platform/db/Connection.h"
#include "tests/support/EmptyDatabase.h"
#include "tests/support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QThread>
#include <sqlite3.h>
#include <string>

namespace {

// Each test gets a fresh database in a temporary program folder, with table t holding one row and
// view v, so the guard is tried against real objects.
class QueryGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sk::test::openEmptyDatabase(db, dir.file("data.mdb"))) << qPrintable(db.lastError());
    // View v calls Year, so reading through it needs a registered function to pass the guard; the
    // single row is what GuardedQueryReadsButNeverWrites reads back, Year of its RQ being 2024.
    ASSERT_TRUE(db.executeScript("create table t (ID integer primary key, RQ text, XM text);"
                                 "insert into t (RQ, XM) values ('2024-02-10 09:00:00', '张三');"
                                 "create view v as select ID, Year(RQ) as N from t;"));
  }

  // The result code of preparing sql (the statement itself is thrown away; the message stays).
  int prepare(const char* sql) {
    sqlite3_stmt* st = nullptr;
    // A length of -1 reads sql up to its terminating NUL; when preparing fails SQLite leaves st
    // null, so only a statement that was made gets finalized.
    const int rc = sqlite3_prepare_v2(db.handle(), sql, -1, &st, nullptr);
    if (st) sqlite3_finalize(st);
    return rc;
  }

  // Declared before db, so db is destroyed first: members are destroyed in reverse order of
  // declaration.
  sk::test::TempProgramDir dir;
  sk::db::Connection db;
};

TEST_F(QueryGuardTest, RefusesEverythingButReads) {
  const QString other = dir.file("other.db");
  // The attach text lives in a string that outlives the array holding its c_str().
  const std::string attach = "attach database '" + other.toStdString() + "' as x";
  const char* refused[] = {
      "insert into t (XM) values ('x')",
      "update t set XM = 'x'",
      "delete from t",
      "drop table t",
      "create table u (a)",
      "create temp table u (a)",
      "alter table t add column b",
      attach.c_str(),
      "pragma journal_mode=delete",
      "pragma user_version=5",
      "pragma table_info(t)",
      "begin",
      "select load_extension('x')",
  };
  sk::db::QueryGuard guard(db.handle());
  for (const char* sql : refused) {
    EXPECT_NE(prepare(sql), SQLITE_OK) << sql;
    EXPECT_NE(std::string(sqlite3_errmsg(db.handle())).find("not authorized"), std::string::npos)
        << sql << ": " << sqlite3_errmsg(db.handle());
  }
}

TEST_F(QueryGuardTest, AllowsSelectsWithFunctions) {
  const char* allowed[] = {
      "select ID, XM from t where Year(RQ) = 2024 order by XM collate zh",
      "select DateAdd('d', 1, RQ), Format(RQ, 'yyyy-mm-dd'), JetLeft(XM, 1) from t",
      "select N from v",
      "select count(*) from (select ID from t union select 2)",
      "with recursive n(x) as (select 1 union all select x + 1 from n where x < 5) select sum(x) from n",
      "select XM from t where ID in (select ID from t where XM like '张%')",
  };
  sk::db::QueryGuard guard(db.handle());
  for (const char* sql : allowed) EXPECT_EQ(prepare(sql), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db.handle());
}

TEST_F(QueryGuardTest, LiftsItselfWhenGone) {
  {
    sk::db::QueryGuard guard(db.handle());
    // SQLITE_AUTH inside the block and SQLITE_OK after it show that the guard's destructor takes
    // the restriction off the handle.
    EXPECT_EQ(prepare("delete from t"), SQLITE_AUTH);
  }
  EXPECT_EQ(prepare("delete from t"), SQLITE_OK);
}

TEST_F(QueryGuardTest, GuardedQueryReadsButNeverWrites) {
  const sk::db::Recordset rs = db.guardedQuery("select XM from t where Year(RQ) = ?", {2024});
  ASSERT_TRUE(rs.isValid()) << db.lastError().toStdString();
  EXPECT_EQ(rs.scalar().toString(), "张三");
  EXPECT_FALSE(db.guardedQuery("delete from t").isValid());
  // The whole text is refused, so the select before the semicolon does not let the delete after it
  // run.
  EXPECT_FALSE(db.guardedQuery("select 1; delete from t").isValid());
  EXPECT_FALSE(db.guardedQuery("update t set XM = ?", {"x"}).isValid());
  // VACUUM never asks the authorizer; the read-only check stops it.
  const QString copy = dir.file("copy.db");
  EXPECT_FALSE(db.guardedQuery("vacuum into ?", {copy}).isValid());
  EXPECT_FALSE(QFile::exists(copy));
  // The guard does not outlive the query.
  EXPECT_EQ(db.query("select count(*) from t").scalar().toInt(), 1);
  EXPECT_TRUE(db.execute("update t set XM = ?", {"李四"}));
  EXPECT_EQ(db.query("select XM from t").scalar().toString(), "李四");
}

TEST_F(QueryGuardTest, RunawayQueryIsStoppedWithAMessage) {
  // A 200 ms limit, which the endless recursion below runs into.
  db.setGuardTimeLimit(200);
  const char* endless = "with recursive n(x) as (select 1 union all select x + 1 from n) select count(*) from n";
  EXPECT_FALSE(db.guardedQuery(endless).isValid());
  EXPECT_TRUE(db.lastError().contains("已停止")) << db.lastError().toStdString();
  // The limit goes with the query: the connection works on, and unguarded statements are not timed.
  EXPECT_EQ(db.guardedQuery("select count(*) from t").scalar().toInt(), 1);
  EXPECT_EQ(db.query("with recursive n(x) as (select 1 union all select x + 1 from n where x < 200000) select count(*) from n")
                .scalar()
                .toInt(),
            200000);
}

// guardedForEach hands the column names to the first callback and each row to the second, whose
// false return ends the walk.
TEST_F(QueryGuardTest, StreamedRowsAreGuardedAndTimedPerRow) {
  QStringList names;
  QList<qlonglong> values;
  const char* five = "with recursive n(x) as (select 1 union all select x + 1 from n where x < 5) select x as 序号 from n";
  ASSERT_TRUE(db.guardedForEach(
      five, {}, [&](const QStringList& n) { names = n; },
      [&](const sk::db::RowView& r) {
        EXPECT_EQ(r.kind(0), sk::db::RowView::Kind::Integer);
        values << r.integer(0);
        return values.size() < 3;  // the receiver may stop early
      }));
  EXPECT_EQ(names, QStringList{"序号"});
  // The receiver sees 1, 2 and 3, then returns false once values holds three, so rows 4 and 5 are
  // never read.
  EXPECT_EQ(values, (QList<qlonglong>{1, 2, 3}));

  EXPECT_FALSE(db.guardedForEach("delete from t", {}, {}, {}));
  // One row still in t shows the refused delete did nothing.
  EXPECT_EQ(db.query("select count(*) from t").scalar().toInt(), 1);

  // A row that takes too long to come stops the query; a slow receiver does not.
  db.setGuardTimeLimit(200);
  // count(*) over endless recursion yields no row until it finishes, so the limit runs out before
  // the first row comes.
  EXPECT_FALSE(db.guardedForEach(
      "with recursive n(x) as (select 1 union all select x + 1 from n) select count(*) from n", {}, {},
      [](const sk::db::RowView&) { return true; }));
  EXPECT_TRUE(db.lastError().contains("已停止")) << db.lastError().toStdString();
  int rows = 0;
  // Five rows at 60 ms each spend 300 ms in the receiver, past the 200 ms limit, yet the walk
  // succeeds: only the wait for each row is timed.
  EXPECT_TRUE(db.guardedForEach(five, {}, {}, [&](const sk::db::RowView&) {
    QThread::msleep(60);
    return ++rows > 0;
  }));
  EXPECT_EQ(rows, 5);
}

}  // namespace
