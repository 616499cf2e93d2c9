// The stock views against the definitions they replace, the plans that reach the indexes, and
// the schema version: an older file brought up to the fresh schema, a newer one refused.
#include "frame/App.h"
#include "frame/Database.h"
#include "frame/SchemaUpgrade.h"
#include "platform/db/Connection.h"
#include "platform/files/PackedData.h"
#include "platform/files/SafeFile.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/PreviousSchema.h"
#include "tests/support/TempProgramDir.h"

#include <gtest/gtest.h>
#include <memory>

using namespace sk;

namespace {

using test::kPreviousStockView;
using test::kPreviousTestView;

class SchemaVersionTest : public ::testing::Test {
 protected:
  void writeBlank(const QString& path) {
    const auto blank = files::UnpackBytes(BlankDatabase());
    ASSERT_TRUE(blank.has_value());
    ASSERT_TRUE(files::replaceFile(path, *blank));
  }
  // Views, triggers and indexes as sqlite_master holds them.
  static QStringList derived(db::Connection& c) {
    QStringList out;
    for (const auto& r : c.query("SELECT type, name, sql FROM sqlite_master WHERE type IN ('view', 'trigger', 'index') "
                                 "AND sql IS NOT NULL ORDER BY type, name")
                             .rows())
      out << r[0].toString() + "|" + r[1].toString() + "|" + r[2].toString();
    return out;
  }
  // data.mdb as the previous program version left it, with a few rows.
  void writeOldFile(const QString& extraSql = {}) {
    writeBlank(home.file("data.mdb"));
    db::Connection c;
    ASSERT_TRUE(c.open(home.file("data.mdb")));
    ASSERT_TRUE(c.executeScript(test::previousSchemaSql() +
                                "INSERT INTO CKSJ (TM, SL) VALUES ('A', 5), ('B', 1.5);"
                                "INSERT INTO XSSJ (SPTM, SL, JE) VALUES ('A', 2, 100);" +
                                extraSql))
        << c.lastError().toStdString();
    c.close();
  }

  // data.mdb opened and brought up to this version without a word; fresh: a blank database.
  void openUpgraded(db::Connection& fresh) {
    ASSERT_TRUE(OpenDatabase(nullptr));
    EXPECT_TRUE(scripted.records.empty());
    EXPECT_EQ(SchemaVersion(app->DbConnection), kSchemaVersion);
    writeBlank(home.file("fresh.mdb"));
    ASSERT_TRUE(fresh.open(home.file("fresh.mdb")));
  }

  test::TempProgramDir home;
  prompts::ScriptedPrompts scripted;
  prompts::ScopedPrompts installed{&scripted};
  std::unique_ptr<App> app = std::make_unique<App>();
};

// NULL and empty barcodes, barcodes that differ only in case, a barcode only sold, one with
// only a NULL quantity, fractional quantities whose sums have no binary tail. Both ways of
// EXCEPT must be empty, and the sums must keep their type.
TEST_F(SchemaVersionTest, StockViewsGiveTheRowsOfTheirOldDefinitions) {
  writeBlank(home.file("data.mdb"));
  db::Connection& c = app->DbConnection;
  ASSERT_TRUE(c.open(home.file("data.mdb")));
  ASSERT_TRUE(c.executeScript(
      QString("CREATE VIEW OLD_KCSJ AS %1; CREATE VIEW OLD_测试 AS %2;"
              "CREATE VIEW OLD_KCSJ_XX AS SELECT OLD_KCSJ.KCS, SPSJ.* FROM OLD_KCSJ, SPSJ WHERE OLD_KCSJ.TM=SPSJ.TM;"
              "INSERT INTO SPSJ (TM, HH) VALUES ('A', 'A'), ('SOLD', 'SOLD'), ('F', 'F'), ('NONE', 'NONE');"
              "INSERT INTO CKSJ (TM, SL) VALUES ('A', 10), ('A', 2.5), ('a', 1), (NULL, 4), (NULL, 0.25), ('', 3),"
              " ('S', NULL), ('F', 1.5), ('F', -0.75), ('ONLYIN', 7);"
              "INSERT INTO XSSJ (SPTM, SL) VALUES ('A', 3), ('a', 1), (NULL, 1), ('', 2), ('SOLD', 4), ('SOLD', 2.6),"
              " ('F', 1);")
          .arg(kPreviousStockView, kPreviousTestView)))
      << c.lastError().toStdString();

  struct Pair {
    const char* view;
    const char* old;
    const char* columns;
  } pairs[] = {{"V_KCSJ", "OLD_KCSJ", "TM, KCS, typeof(KCS)"},
               {"测试", "OLD_测试", "TM, BB, typeof(BB)"},
               {"V_KCSJ_XX", "OLD_KCSJ_XX", "*, typeof(KCS)"}};
  for (const Pair& p : pairs) {
    const QString a = QString("SELECT %1 FROM %2").arg(p.columns, p.view);
    const QString b = QString("SELECT %1 FROM %2").arg(p.columns, p.old);
    EXPECT_EQ(c.query(a + " EXCEPT " + b).RecordCount(), 0) << p.view;
    EXPECT_EQ(c.query(b + " EXCEPT " + a).RecordCount(), 0) << p.view;
    EXPECT_EQ(c.query(QString("SELECT count(*) FROM %1").arg(p.view)).scalar().toInt(),
              c.query(QString("SELECT count(*) FROM %1").arg(p.old)).scalar().toInt())
        << p.view;
  }
  // The fixture holds what it claims: eight barcodes, among them NULL and ''.
  EXPECT_EQ(c.query("SELECT count(*) FROM V_KCSJ").scalar().toInt(), 8);
  EXPECT_DOUBLE_EQ(c.query("SELECT KCS FROM V_KCSJ WHERE TM IS NULL").scalar().toDouble(), 3.25);
  EXPECT_EQ(c.query("SELECT KCS FROM V_KCSJ WHERE TM = 'SOLD'").scalar().toInt(), -7);
  EXPECT_TRUE(c.query("SELECT KCS FROM V_KCSJ WHERE TM = 'S'").scalar().isNull());
}

// One barcode is looked up in the indexes, and the sums the home page ranks by read the
// indexes alone; no plan walks a whole table.
TEST_F(SchemaVersionTest, OneBarcodeAndTheRankingsAreAnsweredFromTheIndexes) {
  writeBlank(home.file("data.mdb"));
  db::Connection& c = app->DbConnection;
  ASSERT_TRUE(c.open(home.file("data.mdb")));
  struct Case {
    const char* sql;
    QStringList mustHave;
  } cases[] = {
      {"SELECT KCS FROM V_KCSJ WHERE TM = ?",
       {"SEARCH CKSJ USING COVERING INDEX CKSJ_SPMC (TM=?)", "SEARCH XSSJ USING COVERING INDEX XSSJ_SPMC (SPTM=?)"}},
      {"SELECT BB FROM 测试 WHERE TM = ?", {"SEARCH CKSJ USING COVERING INDEX", "SEARCH XSSJ USING COVERING INDEX"}},
      {"SELECT KCS FROM V_KCSJ_XX WHERE TM = ?", {"SEARCH CKSJ USING COVERING INDEX", "SEARCH XSSJ USING COVERING INDEX"}},
      {"SELECT KHXM, sum(JE) FROM XSSJ GROUP BY KHXM", {"SCAN XSSJ USING COVERING INDEX XSSJ_KHXM"}},
      {"SELECT TSXM, sum(JE) FROM XSSJ GROUP BY TSXM", {"SCAN XSSJ USING COVERING INDEX XSSJ_TSXM"}},
      {"SELECT SPTM, sum(JE) FROM XSSJ GROUP BY SPTM", {"SCAN XSSJ USING COVERING INDEX XSSJ_SPMC"}},
      // A member's points: the journal and the purchases by name.
      {"SELECT sum(JF), sum(JE) FROM V_JFSJ WHERE MC = ?",
       {"SEARCH JFGL USING INDEX JFGL_MC (MC=?)", "XSSJ_KHXM (KHXM=?)"}},
      // Statistics by date, whatever their range: the sums come from the date index alone.
      {"SELECT substr(XSRQ,1,7), sum(SL), sum(JE), sum(JE)-sum(SL*CBJ), sum(JF) FROM XSSJ "
       "WHERE XSRQ >= ? AND XSRQ < ? GROUP BY substr(XSRQ,1,7) ORDER BY min(XSRQ)",
       {"SEARCH XSSJ USING COVERING INDEX XSSJ_XSRQ (XSRQ>? AND XSRQ<?)"}},
      // The points list's journal, newest first, a page at a time.
      {"SELECT ID, RQ, SM, JF, MC, CZY FROM JFGL ORDER BY RQ DESC, ID DESC LIMIT 100", {"SCAN JFGL USING INDEX JFGL_RQ"}},
      // The purchases as points, newest first, and both merged: many lines share one time.
      {"SELECT ID, XSRQ, JE, KHXM, TSXM FROM XSSJ ORDER BY XSRQ DESC, ID DESC LIMIT 100",
       {"SCAN XSSJ USING INDEX XSSJ_XSRQ"}},
      {"SELECT ID, RQ, SM, JF, MC, CZY FROM JFGL UNION ALL SELECT ID, XSRQ, '消费积分', JE, KHXM, TSXM FROM XSSJ "
       "ORDER BY RQ DESC, ID DESC, SM DESC, JF DESC, MC DESC, CZY DESC LIMIT 100",
       {"SCAN JFGL USING INDEX JFGL_RQ", "SCAN XSSJ USING INDEX XSSJ_XSRQ"}},
  };
  for (const Case& k : cases) {
    const QString sql = QString::fromUtf8(k.sql);
    QVariantList args;
    for (qsizetype i = 0; i < sql.count('?'); ++i) args << "6901234567892";
    QStringList plan;
    for (const auto& r : c.query("EXPLAIN QUERY PLAN " + sql, args).rows()) plan << r.last().toString();
    for (const QString& step : k.mustHave)
      EXPECT_TRUE(plan.filter(step).size() > 0) << k.sql << "\n" << plan.join('\n').toStdString();
    for (const QString& step : plan)
      EXPECT_FALSE(step == "SCAN CKSJ" || step == "SCAN XSSJ" || step == "SCAN JFGL" || step.startsWith("SCAN SPSJ"))
          << k.sql;
    // A page is read in its order straight from the index, never sorted.
    if (sql.contains("LIMIT")) EXPECT_TRUE(plan.filter("TEMP B-TREE").isEmpty()) << k.sql << "\n" << plan.join('\n').toStdString();
  }
}

TEST_F(SchemaVersionTest, BlankDatabaseCarriesThisVersion) {
  writeBlank(home.file("data.mdb"));
  db::Connection c;
  ASSERT_TRUE(c.open(home.file("data.mdb")));
  EXPECT_EQ(SchemaVersion(c), kSchemaVersion);
  EXPECT_EQ(UpgradeSchema(c), SchemaUpgrade::Current);
}

TEST_F(SchemaVersionTest, OlderFileIsBroughtUpToTheFreshSchemaWithItsRows) {
  writeOldFile();
  db::Connection fresh;
  openUpgraded(fresh);
  db::Connection& c = app->DbConnection;
  EXPECT_EQ(derived(c), derived(fresh));

  EXPECT_EQ(c.query("SELECT KCS FROM V_KCSJ WHERE TM = 'A'").scalar().toInt(), 3);
  EXPECT_DOUBLE_EQ(c.query("SELECT BB FROM 测试 WHERE TM = 'B'").scalar().toDouble(), 1.5);
  EXPECT_EQ(c.query("SELECT count(*) FROM TSSJ").scalar().toInt(), 1);
  const QString columns = "SELECT * FROM 窗口设置 ORDER BY rowid";
  EXPECT_EQ(c.query(columns).rows(), fresh.query(columns).rows());
  EXPECT_EQ(c.query("PRAGMA integrity_check").text(0), "ok");
}

// Stock quantities keep three decimals: a sum is rounded to them where the views form it, so the
// binary adding leaves no tail.
TEST_F(SchemaVersionTest, StockViewsRoundToThreeDecimals) {
  writeBlank(home.file("data.mdb"));
  db::Connection& c = app->DbConnection;
  ASSERT_TRUE(c.open(home.file("data.mdb")));
  ASSERT_TRUE(c.executeScript(
      "INSERT INTO SPSJ (TM, HH) VALUES ('P', 'P'), ('Z', 'Z'), ('N', 'N'), ('W', 'W');"
      "INSERT INTO CKSJ (TM, SL) VALUES ('P', 0.1), ('P', 0.2), ('Z', 0.1), ('Z', 0.2), ('Z', -0.3),"
      " ('N', -0.7), ('N', -0.2), ('N', -0.1), ('N', 0.001);"
      "INSERT INTO XSSJ (SPTM, SL) VALUES ('W', 2), ('W', 1);"))
      << c.lastError().toStdString();
  // The plain sums carry the tails the views take away.
  EXPECT_NE(c.query("SELECT sum(SL) FROM CKSJ WHERE TM = 'P'").scalar().toDouble(), 0.3);
  EXPECT_NE(c.query("SELECT sum(SL) FROM CKSJ WHERE TM = 'Z'").scalar().toDouble(), 0.0);
  const std::vector<QVariantList> expected{{"N", -0.999, "real"}, {"P", 0.3, "real"}, {"W", -3.0, "real"},
                                           {"Z", 0.0, "real"}};
  for (const char* sql : {"SELECT TM, KCS, typeof(KCS) FROM V_KCSJ ORDER BY TM",
                          "SELECT TM, KCS, typeof(KCS) FROM V_KCSJ_XX ORDER BY TM",
                          "SELECT TM, BB, typeof(BB) FROM 测试 ORDER BY TM"})
    EXPECT_EQ(c.query(sql).rows(), expected) << sql;
  EXPECT_EQ(c.query("SELECT count(*) FROM V_KCSJ WHERE KCS <> 0").scalar().toInt(), 3);
}

// An older file's stock views round, and its sales lists' 利润 becomes the amount less the cost
// where the row is still the old default, and so do the saved searches of the sales list made
// from it; a row the shop wrote itself stays, and so do the searches when the shop wrote its
// sales list's row.
TEST_F(SchemaVersionTest, OlderFilesStockIsRoundedAndProfitIsTheAmountLessTheCostUnlessTheShopWroteItsOwn) {
  const QString ownRow = "XSSJ.JE-XSSJ.CBJ*XSSJ.SL-2 as[利润]";
  const QString oldSearch = "XSRQ>‘2024-01-01 00:00:00’ and ((XSSJ.DJ-XSSJ.CBJ)*XSSJ.SL)>=100";
  const QString newSearch = "XSRQ>‘2024-01-01 00:00:00’ and (XSSJ.JE-XSSJ.CBJ*XSSJ.SL)>=100";
  struct Case {
    const char* what;
    int version;
    int ownType;  // the list type whose row the shop wrote
    QString salesSearch;  // the sales list's saved search after the upgrade
  } cases[] = {
      {"version 0, the customer's purchases own", 0, 5, newSearch},
      {"version 9, the goods' sales own", 9, 6, newSearch},
      {"version 9, the sales list own", 9, 4, oldSearch},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    writeBlank(home.file("data.mdb"));
    {
      db::Connection c;
      ASSERT_TRUE(c.open(home.file("data.mdb")));
      ASSERT_TRUE(c.executeScript(k.version == 0 ? test::previousSchemaSql() : test::version9Sql()));
      ASSERT_TRUE(c.execute("UPDATE 窗口设置 SET 字段名 = ? WHERE 标题 = '利润' AND 类型 = ?", {ownRow, k.ownType}));
      ASSERT_TRUE(c.execute("INSERT INTO ZSX (BT, NR, ZSX, LB) VALUES ('大单', '[利润]>=100', ?, 4), ('旧', 'x', ?, 3)",
                            {oldSearch, oldSearch}));
      ASSERT_TRUE(c.execute("INSERT INTO XSSJ (SPTM, DJ, CBJ, SL, JE, ZK) VALUES ('A', 159, 80, 1, 127, 0.8)"));
      ASSERT_TRUE(c.execute("INSERT INTO CKSJ (TM, SL) VALUES ('P', 0.1), ('P', 0.2), ('P', -0.3)"));
      EXPECT_NE(c.query("SELECT KCS FROM V_KCSJ WHERE TM = 'P'").scalar().toDouble(), 0.0);  // the tail
    }
    db::Connection fresh;
    openUpgraded(fresh);
    db::Connection& c = app->DbConnection;
    for (int type : {4, 5, 6})
      EXPECT_EQ(c.query("SELECT 字段名 FROM 窗口设置 WHERE 标题 = '利润' AND 类型 = ?", {type}).text(0),
                type == k.ownType ? ownRow : QString(test::kProfitRow))
          << type;
    EXPECT_EQ(c.query("SELECT count(*) FROM 窗口设置 WHERE 字段名 LIKE '%XSSJ.DJ-XSSJ.CBJ%'").scalar().toInt(), 0);
    EXPECT_EQ(c.query("SELECT ZSX FROM ZSX WHERE LB = 4").text(0).toStdString(), k.salesSearch.toStdString());
    EXPECT_EQ(c.query("SELECT ZSX FROM ZSX WHERE LB = 3").text(0).toStdString(), oldSearch.toStdString());  // no search of the sales list
    // The discount counts: 127 taken for goods that cost 80.
    EXPECT_EQ(c.query("SELECT XSSJ.JE-XSSJ.CBJ*XSSJ.SL FROM XSSJ").scalar().toInt(), 47);
    EXPECT_EQ(derived(c), derived(fresh));
    EXPECT_EQ(c.query("SELECT KCS FROM V_KCSJ WHERE TM = 'P'").scalar(), QVariant(0.0));
    c.close();
  }
}

// The last version's file differs only in the date index's columns: it is rebuilt in the new order.
TEST_F(SchemaVersionTest, LastVersionsDateIndexIsRebuilt) {
  writeBlank(home.file("data.mdb"));
  {
    db::Connection c;
    ASSERT_TRUE(c.open(home.file("data.mdb")));
    ASSERT_TRUE(c.executeScript("DROP INDEX XSSJ_XSRQ; CREATE INDEX XSSJ_XSRQ ON XSSJ (XSRQ, SL, JE, CBJ, JF);"
                                "INSERT INTO XSSJ (SPTM, XSRQ, SL, JE) VALUES ('A', '2024-05-01 10:00:00', 1, 10);"
                                "PRAGMA user_version = 7;"));
  }
  ASSERT_TRUE(OpenDatabase(nullptr));
  db::Connection& c = app->DbConnection;
  EXPECT_EQ(SchemaVersion(c), kSchemaVersion);
  EXPECT_EQ(c.query("SELECT sql FROM sqlite_master WHERE name = 'XSSJ_XSRQ'").text(0),
            "CREATE INDEX XSSJ_XSRQ ON XSSJ (XSRQ, ID, SL, JE, CBJ, JF)");
  EXPECT_EQ(c.query("SELECT count(*) FROM XSSJ").scalar().toInt(), 1);
}

// The stock-take lines of an older file, whose book stocks were whole numbers, move into the
// table that keeps a fraction as they were: rows, IDs and the next ID, the index on the sheet
// number, and a view of the file's own that reads them.
TEST_F(SchemaVersionTest, OlderStocktakeLinesMoveIntoATableThatKeepsAFraction) {
  const QString rows =
      "INSERT INTO PDSJ (ID, PH, RQ, SPTM, KCS, PDS) VALUES (1, 1, '2024-05-01 10:00:00', 'A', 4, 3),"
      " (2, 1, '2024-05-01 10:00:00', 'B', -2, 0), (5, 2, '2024-06-01 10:00:00', 'A', 3, 3);"
      "UPDATE sqlite_sequence SET seq = 9 WHERE name = 'PDSJ';"
      "CREATE VIEW 盘点盈亏 AS SELECT SPTM, PDS - KCS AS YK FROM PDSJ;";
  for (int version : {0, 8}) {
    SCOPED_TRACE(version);
    if (version == 0) {
      writeOldFile(rows);
    } else {
      writeBlank(home.file("data.mdb"));
      db::Connection c;
      ASSERT_TRUE(c.open(home.file("data.mdb")));
      ASSERT_TRUE(c.executeScript(QString("ALTER TABLE PDSJ RENAME TO PDSJ_NEW; %1; DROP TABLE PDSJ_NEW;"
                                          "CREATE INDEX PDSJ_PH ON PDSJ (PH);")
                                      .arg(test::kPreviousStocktakeTable) +
                                  rows + "PRAGMA user_version = 8;"))
          << c.lastError().toStdString();
    }
    db::Connection fresh;
    openUpgraded(fresh);
    db::Connection& c = app->DbConnection;
    const QString schema = "SELECT type, name, sql FROM sqlite_master WHERE tbl_name = 'PDSJ' ORDER BY type, name";
    EXPECT_EQ(c.query(schema).rows(), fresh.query(schema).rows());

    EXPECT_EQ(c.query("SELECT ID, PH, SPTM, KCS, typeof(KCS), PDS FROM PDSJ ORDER BY ID").rows(),
              (std::vector<QVariantList>{{1, 1, "A", 4.0, "real", 3}, {2, 1, "B", -2.0, "real", 0},
                                         {5, 2, "A", 3.0, "real", 3}}));
    EXPECT_EQ(c.query("SELECT sum(YK) FROM 盘点盈亏").scalar().toDouble(), 1.0);
    ASSERT_TRUE(c.execute("INSERT INTO PDSJ (PH, RQ, SPTM, KCS, PDS) VALUES (3, '2024-07-01 10:00:00', 'A', 15.5, 15)"))
        << c.lastError().toStdString();
    EXPECT_EQ(c.query("SELECT ID, KCS FROM PDSJ WHERE PH = 3").rows(), (std::vector<QVariantList>{{10, 15.5}}));
    EXPECT_EQ(c.query("SELECT YK FROM 盘点盈亏 WHERE SPTM = 'A'").rows(), (std::vector<QVariantList>{{-1.0}, {0.0}, {-0.5}}));
    EXPECT_EQ(c.query("PRAGMA integrity_check").text(0), "ok");
    c.close();
  }
}

// A file written before the ticket numbers used were kept gets them from what it remembers:
// the largest number its sales lines or its cash-drawer entries name.
TEST_F(SchemaVersionTest, OlderFileGetsTheTicketNumbersUsed) {
  // A cash-drawer entry counted up to ticket 9; tickets 8 and 9 were deleted since.
  writeOldFile("INSERT INTO XSSJ (SPTM, XSRQ, JE, PH) VALUES ('A', '2024-05-01 10:00:00', 10, 7);"
               "INSERT INTO QXGL (RQ, XSPH) VALUES ('2024-05-01 12:00:00', 9);");
  ASSERT_TRUE(OpenDatabase(nullptr));
  EXPECT_TRUE(scripted.records.empty());
  db::Connection& c = app->DbConnection;
  EXPECT_EQ(c.query("SELECT ID, PH FROM ZDPH").rows(), (std::vector<QVariantList>{{1, 9}}));
  // From now on the triggers keep it: raised by a new ticket, not lowered by its deletion.
  ASSERT_TRUE(c.execute("INSERT INTO XSSJ (SPTM, XSRQ, JE, PH) VALUES ('A', '2024-05-02 10:00:00', 10, 12)"));
  ASSERT_TRUE(c.execute("DELETE FROM XSSJ WHERE PH = 12"));
  EXPECT_EQ(c.query("SELECT PH FROM ZDPH").scalar().toInt(), 12);
  ASSERT_TRUE(c.execute("UPDATE XSSJ SET PH = 15 WHERE PH = 7"));
  EXPECT_EQ(c.query("SELECT PH FROM ZDPH").scalar().toInt(), 15);
  EXPECT_EQ(c.query("SELECT count(*) FROM ZDPH").scalar().toInt(), 1);
  c.close();
  // Opened again, nothing changes.
  ASSERT_TRUE(OpenDatabase(nullptr));
  EXPECT_EQ(app->DbConnection.query("SELECT PH FROM ZDPH").scalar().toInt(), 15);
}

// One transaction: when a step fails nothing of the upgrade stays, and the shop still opens. The
// start says that the upgrade failed and why, in Chinese: what it brings waits for it.
TEST_F(SchemaVersionTest, FailedUpgradeLeavesTheOldSchemaAndStillOpens) {
  writeOldFile("DROP INDEX XSSJ_TSXM; CREATE TABLE XSSJ_TSXM (x);");  // the new index's name is taken
  db::Connection c;
  ASSERT_TRUE(c.open(home.file("data.mdb")));
  const QStringList before = derived(c);
  QString error;
  EXPECT_EQ(UpgradeSchema(c, &error), SchemaUpgrade::Failed);
  EXPECT_TRUE(error.startsWith("数据库操作没有完成（")) << error.toStdString();
  EXPECT_TRUE(error.contains("XSSJ_TSXM")) << error.toStdString();
  EXPECT_EQ(derived(c), before);
  EXPECT_EQ(SchemaVersion(c), 0);
  c.close();

  ASSERT_TRUE(OpenDatabase(nullptr));
  EXPECT_EQ(scripted.messageTexts(), QStringList{upgradeFailedMessage(error)});
  EXPECT_EQ(scripted.records.at(0).title, "提示信息：");
  EXPECT_EQ(app->DbConnection.query("SELECT KCS FROM V_KCSJ WHERE TM = 'A'").scalar().toInt(), 3);
}

// The last step failing (the saved searches, here held back by a trigger of the shop's own) takes
// the rows back too: the 利润 rows, the views and the version stay those of the file.
TEST_F(SchemaVersionTest, AnUpgradeFailingAtItsLastStepLeavesTheRowsAsTheyWere) {
  writeBlank(home.file("data.mdb"));
  {
    db::Connection c;
    ASSERT_TRUE(c.open(home.file("data.mdb")));
    ASSERT_TRUE(c.executeScript(test::version9Sql() +
                                "INSERT INTO ZSX (BT, NR, ZSX, LB) VALUES ('大单', '[利润]>=100', "
                                "'((XSSJ.DJ-XSSJ.CBJ)*XSSJ.SL)>=100', 4);"
                                "CREATE TRIGGER ZSX_KEPT BEFORE UPDATE ON ZSX BEGIN SELECT RAISE(ABORT, 'kept'); END;"
                                "INSERT INTO CKSJ (TM, SL) VALUES ('P', 0.1), ('P', 0.2);"))
        << c.lastError().toStdString();
  }
  const auto dump = [](db::Connection& c) {
    return c.query("SELECT type, name, sql FROM sqlite_master ORDER BY name").rows();
  };
  std::vector<QVariantList> schemaBefore, rowsBefore;
  {
    db::Connection c;
    ASSERT_TRUE(c.open(home.file("data.mdb")));
    schemaBefore = dump(c);
    rowsBefore = c.query("SELECT * FROM 窗口设置 ORDER BY rowid").rows();
  }
  ASSERT_TRUE(OpenDatabase(nullptr));
  ASSERT_EQ(scripted.messageTexts().size(), 1);
  EXPECT_TRUE(scripted.messageTexts()[0].contains("没有能升级")) << scripted.messageTexts()[0].toStdString();
  EXPECT_TRUE(scripted.messageTexts()[0].contains("出错原因：数据库操作没有完成（kept）"))
      << scripted.messageTexts()[0].toStdString();
  db::Connection& c = app->DbConnection;
  EXPECT_EQ(SchemaVersion(c), 9);
  EXPECT_EQ(dump(c), schemaBefore);
  EXPECT_EQ(c.query("SELECT * FROM 窗口设置 ORDER BY rowid").rows(), rowsBefore);
  EXPECT_EQ(c.query("SELECT ZSX FROM ZSX").text(0), "((XSSJ.DJ-XSSJ.CBJ)*XSSJ.SL)>=100");
}

TEST_F(SchemaVersionTest, NewerFileIsRefusedAndLeftUntouched) {
  writeBlank(home.file("data.mdb"));
  {
    db::Connection c;
    ASSERT_TRUE(c.open(home.file("data.mdb")));
    ASSERT_TRUE(c.execute(QString("PRAGMA user_version = %1").arg(kSchemaVersion + 1)));
    ASSERT_TRUE(c.execute("INSERT INTO SPLB (LBMC) VALUES ('新')"));
  }
  const auto before = files::readFile(home.file("data.mdb"));
  ASSERT_TRUE(before.has_value());

  EXPECT_FALSE(OpenDatabase(nullptr));
  EXPECT_EQ(scripted.messageTexts(), QStringList{newerDatabaseMessage()});
  EXPECT_FALSE(app->DbConnection.isOpen());
  EXPECT_EQ(files::readFile(home.file("data.mdb")), before);
  // Nor does such a file pass the check a restore makes before it replaces data.mdb.
  EXPECT_FALSE(IsUsableDatabaseFile(home.file("data.mdb")));
  EXPECT_EQ(files::readFile(home.file("data.mdb")), before);
}

}  // namespace
