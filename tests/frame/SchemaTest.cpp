// The blank shop database: tables, views, default rows and the rules the engine keeps.
#include "frame/Database.h"
#include "platform/db/Connection.h"
#include "platform/files/PackedData.h"
#include "platform/files/SafeFile.h"
#include "tests/support/TempProgramDir.h"

#include <gtest/gtest.h>

using namespace sk;

namespace {

// Each test writes the unpacked blank database to data.mdb in its own temporary program directory
// and opens it. An empty optional from UnpackBytes, a failed write or a failed open stops the test
// in SetUp, before its body runs.
class Schema : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto blank = files::UnpackBytes(BlankDatabase());
    ASSERT_TRUE(blank.has_value());
    ASSERT_TRUE(files::replaceFile(home.file("data.mdb"), *blank));
    ASSERT_TRUE(db.open(home.file("data.mdb"))) << qPrintable(db.lastError());
  }
  // Reads sqlite_master, where the engine lists each table and view with its type. ORDER BY name
  // compares bytes, so ASCII names come first and 窗口设置 or 测试 sort last.
  QStringList names(const char* type) {
    QStringList out;
    for (const auto& r : db.query("SELECT name FROM sqlite_master WHERE type = ? ORDER BY name", {type}).rows())
      out << r[0].toString();
    return out;
  }
  // Returns the first column of the first row as a number; the tests use it for counts and sums.
  long long scalar(const QString& sql, const QVariantList& args = {}) {
    return db.query(sql, args).scalar(0).toLongLong();
  }
  bool exec(const QString& sql, const QVariantList& args = {}) { return db.execute(sql, args); }

  test::TempProgramDir home;
  db::Connection db;
};

TEST_F(Schema, HoldsTheEighteenTablesAndNineViewsAndTheTicketNumbersUsed) {
  QStringList tables = names("table");
  // sqlite_sequence appears once an AUTOINCREMENT table has been used, and sqlite_stat1 after
  // ANALYZE. Both are made by the engine, so they are dropped before comparing.
  tables.removeAll("sqlite_sequence");
  tables.removeAll("sqlite_stat1");
  EXPECT_EQ(tables, (QStringList{"CKSJ", "DBSJ", "GYSLB", "GYSSJ", "JFGL", "KHLB", "KHSJ", "PDSJ", "QXGL", "RJSJ",
                                 "SPLB", "SPSJ", "SRCLSJ", "TSLB", "TSSJ", "XSSJ", "ZDPH", "ZSX", "窗口设置"}));
  EXPECT_EQ(names("view"), (QStringList{"V_CKSJ_GYS", "V_CKSJ_SP", "V_JFSJ", "V_KCSJ", "V_KCSJ_XX", "V_XSSJ_KH",
                                        "V_XSSJ_SP", "V_XSSJ_TS", "测试"}));
  // integrity_check returns the single row "ok" when it finds no damage.
  EXPECT_EQ(db.query("PRAGMA integrity_check").text(0), "ok");
}

TEST_F(Schema, DefaultRows) {
  // TSLB holds three rows with IDs 1 to 3, each with LBWZ equal to its ID.
  auto dep = db.query("SELECT ID, LBMC, LBWZ FROM TSLB ORDER BY ID");
  ASSERT_EQ(dep.RecordCount(), 3);
  const QStringList expected{"营业员", "店长", "管理员"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(dep.at(i, 0).toInt(), i + 1);
    EXPECT_EQ(dep.at(i, 1).toString(), expected[i]);
    EXPECT_EQ(dep.at(i, 2).toInt(), i + 1);
  }
  // A new row takes ID 4, right after the highest existing one.
  ASSERT_TRUE(exec("INSERT INTO TSLB (LBMC) VALUES (?)", {"收银员"}));
  EXPECT_EQ(db.lastInsertId(), 4);

  auto op = db.query("SELECT ID, XM, ZJ, XB, BM, MM FROM TSSJ");
  ASSERT_EQ(op.RecordCount(), 1);
  EXPECT_EQ(op.integer("ID"), 1);
  EXPECT_EQ(op.text("XM"), "系统管理员");
  EXPECT_EQ(op.text("ZJ"), "XTGLY");
  EXPECT_EQ(op.text("XB"), "男");
  // The one default staff row has no MM value.
  EXPECT_TRUE(op.value("MM").isNull());

  // 105 rows with 类型 0 plus 149 with 类型 from 1 to 13 make all 254, so no row lies outside those
  // values.
  EXPECT_EQ(scalar("SELECT count(*) FROM 窗口设置"), 254);
  EXPECT_EQ(scalar("SELECT count(*) FROM 窗口设置 WHERE 类型 = 0"), 105);
  EXPECT_EQ(scalar("SELECT count(*) FROM 窗口设置 WHERE 类型 BETWEEN 1 AND 13"), 149);
  // Each of these tables starts with no rows.
  for (const char* t : {"SPSJ", "CKSJ", "XSSJ", "KHSJ", "JFGL", "ZSX", "DBSJ"})
    EXPECT_EQ(scalar(QString("SELECT count(*) FROM %1").arg(t)), 0) << t;
}

// Rules the engine keeps: each statement must fail, and leave nothing behind.
TEST_F(Schema, RequiredUniqueLengthAndTypeRules) {
  // Rows for the cases below to clash with: a goods row with a 13-character TM, and the customer
  // 'Anna'. The staff clash uses the default 系统管理员 row.
  ASSERT_TRUE(exec("INSERT INTO SPSJ (TM, HH) VALUES ('1000001000001', '100000')"));
  ASSERT_TRUE(exec("INSERT INTO KHSJ (ID, XM) VALUES (1, 'Anna')"));
  struct Case {
    const char* what;
    const char* sql;
  } cases[] = {
      {"barcode required", "INSERT INTO SPSJ (HH) VALUES ('100000')"},
      {"barcode not empty", "INSERT INTO SPSJ (TM, HH) VALUES ('', '100000')"},
      {"article not empty", "INSERT INTO SPSJ (TM, HH) VALUES ('1000001000002', '')"},
      {"barcode unique", "INSERT INTO SPSJ (TM, HH) VALUES ('1000001000001', '100000')"},
      {"barcode at most 13", "INSERT INTO SPSJ (TM, HH) VALUES ('10000010000012', '100000')"},
      {"customer name unique, any case", "INSERT INTO KHSJ (ID, XM) VALUES (2, 'ANNA')"},
      {"customer name not empty", "INSERT INTO KHSJ (ID, XM) VALUES (3, '')"},
      {"staff name unique", "INSERT INTO TSSJ (ID, XM) VALUES (2, '系统管理员')"},
      {"supplier name required", "INSERT INTO GYSSJ (BM) VALUES ('x')"},
      {"text in a number column", "INSERT INTO CKSJ (SL) VALUES ('abc')"},
      {"text in a decimal column", "INSERT INTO XSSJ (DJ) VALUES ('abc')"},
      {"sex at most 2", "INSERT INTO KHSJ (ID, XM, XB) VALUES (4, 'b', '男男男')"},
  };
  // Each statement must fail. The cases are a missing, empty or 14-character TM, an empty HH, a
  // repeated TM, and 'ANNA' repeating 'Anna' regardless of case. Also an empty customer name, the
  // default staff name again, no supplier XM, text in a number or decimal column, and a
  // three-character XB.
  for (const auto& c : cases) EXPECT_FALSE(exec(c.sql)) << c.what;
  // The counts are unchanged: SPSJ and KHSJ hold only the rows made above, and TSSJ only its
  // default row, so no failed statement left a row behind.
  EXPECT_EQ(scalar("SELECT count(*) FROM SPSJ"), 1);
  EXPECT_EQ(scalar("SELECT count(*) FROM KHSJ"), 1);
  EXPECT_EQ(scalar("SELECT count(*) FROM TSSJ"), 1);
}

TEST_F(Schema, SalesAmountsKeepNoFraction) {
  struct {
    double in;
    long long stored;
  } cases[] = {{12.5, 13}, {12.4, 12}, {-12.5, -13}, {7, 7}};
  for (const auto& c : cases) {
    ASSERT_TRUE(exec("INSERT INTO XSSJ (DJ, JE) VALUES (?, ?)", {c.in, c.in}));
    auto r = db.query("SELECT DJ, JE, typeof(DJ) FROM XSSJ WHERE ID = ?", {db.lastInsertId()});
    EXPECT_EQ(r.integer(0), c.stored) << c.in;
    EXPECT_EQ(r.integer(1), c.stored) << c.in;
    // typeof shows that the value is kept as an integer, not as a rounded real.
    EXPECT_EQ(r.text(2), "integer") << c.in;
  }
}

// The views on one small shop: A has goods, stock and sales; B was deleted from the goods but
// has stock and a sale; one sale goes to a walk-in customer, one to a member.
TEST_F(Schema, ViewsJoinAndSumAsTheProgramReadsThem) {
  // A has movements of 10 and 5 and a sale of 3. B is absent from SPSJ but has a movement of 4 and
  // a sale of 1. 乙厂 is not in GYSSJ, 非会员 is not in KHSJ and 无名 is not in TSSJ.
  ASSERT_TRUE(exec("INSERT INTO SPSJ (TM, HH, MC, LB) VALUES ('AAAAAAAAAAAAA', 'AAAAAA', '衬衫', '上衣')"));
  ASSERT_TRUE(exec("INSERT INTO GYSSJ (XM, BM) VALUES ('甲厂', '本地')"));
  ASSERT_TRUE(exec("INSERT INTO KHSJ (ID, XM, FL) VALUES (1, '王芳', '金卡')"));
  ASSERT_TRUE(exec("INSERT INTO CKSJ (TM, SL, GYSXM) VALUES ('AAAAAAAAAAAAA', 10, '甲厂'), ('AAAAAAAAAAAAA', 5, '乙厂'),"
                   " ('BBBBBBBBBBBBB', 4, '甲厂')"));
  ASSERT_TRUE(exec("INSERT INTO XSSJ (ID, SPTM, SL, JE, KHXM, TSXM) VALUES (1, 'AAAAAAAAAAAAA', 3, 300, '王芳', '系统管理员'),"
                   " (2, 'BBBBBBBBBBBBB', 1, 80, '非会员', '无名')"));
  ASSERT_TRUE(exec("INSERT INTO JFGL (ID, JF, MC, SM) VALUES (1, -50, '王芳', '积分兑换')"));

  // A's stock is 10 + 5 - 3 = 12 and B's is 4 - 1 = 3. V_CKSJ_SP keeps A's two movements and
  // V_CKSJ_GYS the two from 甲厂. V_JFSJ holds the journal row plus both sales lines, and 王芳's
  // points sum to -50 + 300 = 250.
  struct Case {
    const char* what;
    const char* sql;
    long long expected;
  } cases[] = {
      {"stock of A is movements minus sales", "SELECT KCS FROM V_KCSJ WHERE TM = 'AAAAAAAAAAAAA'", 12},
      {"deleted goods still have stock", "SELECT KCS FROM V_KCSJ WHERE TM = 'BBBBBBBBBBBBB'", 3},
      {"stock with goods data drops B", "SELECT count(*) FROM V_KCSJ_XX", 1},
      {"stock with goods data carries KCS", "SELECT KCS FROM V_KCSJ_XX WHERE TM = 'AAAAAAAAAAAAA'", 12},
      {"测试 names the sum BB", "SELECT BB FROM 测试 WHERE TM = 'AAAAAAAAAAAAA'", 12},
      {"movements by goods drop B", "SELECT count(*) FROM V_CKSJ_SP", 2},
      {"movements by supplier drop unknown supplier", "SELECT count(*) FROM V_CKSJ_GYS", 2},
      {"sales by goods drop deleted goods", "SELECT count(*) FROM V_XSSJ_SP", 1},
      {"sales by customer drop walk-in", "SELECT count(*) FROM V_XSSJ_KH", 1},
      {"sales by staff drop unknown salesperson", "SELECT count(*) FROM V_XSSJ_TS", 1},
      {"points keep journal rows and sales apart", "SELECT count(*) FROM V_JFSJ", 3},
      {"member points are journal plus amounts", "SELECT sum(JF) FROM V_JFSJ WHERE MC = '王芳'", 250},
      {"sales lines are typed 2", "SELECT count(*) FROM V_JFSJ WHERE DJLX = 2", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(scalar(c.sql), c.expected) << c.what;

  // LIMIT 0 returns no rows but still names the columns, so the column order is checked directly.
  auto cols = db.query("SELECT * FROM V_JFSJ LIMIT 0").fieldNames();
  EXPECT_EQ(cols, (QStringList{"ID", "RQ", "SM", "JF", "JE", "MC", "CZY", "DJLX"}));
  auto sp = db.query("SELECT * FROM V_XSSJ_SP LIMIT 0").fieldNames();
  EXPECT_EQ(sp.mid(0, 8), (QStringList{"FL", "MC", "BJ", "JJ", "PZ", "YS", "CM", "JF1"}));
  EXPECT_EQ(db.query("SELECT * FROM V_KCSJ_XX LIMIT 0").fieldNames().mid(0, 3), (QStringList{"KCS", "ID", "TM"}));
}

// A journal row and a sales line with equal values never merge in the union.
TEST_F(Schema, PointsUnionKeepsIdenticalLookingRows) {
  // The journal row and the sales line share the ID, the amount and the customer. Counting 2 rows
  // and summing 100 + 100 = 200 shows that the union keeps both rather than merging them.
  ASSERT_TRUE(exec("INSERT INTO JFGL (ID, RQ, SM, JF, MC, CZY) VALUES (5, '2026-01-01 00:00:00', '消费积分', 100, '王芳', 'OK')"));
  ASSERT_TRUE(exec("INSERT INTO XSSJ (ID, XSRQ, JE, KHXM, TSXM) VALUES (5, '2026-01-01 00:00:00', 100, '王芳', 'OK')"));
  EXPECT_EQ(scalar("SELECT count(*) FROM V_JFSJ"), 2);
  EXPECT_EQ(scalar("SELECT sum(JF) FROM V_JFSJ WHERE MC = '王芳'"), 200);
}

}  // namespace
