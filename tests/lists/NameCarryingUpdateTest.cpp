// A person editor's change and the name carried after it: all or none.
#include "lists/NameCarryingUpdate.h"

#include "tests/support/EmptyDatabase.h"
#include "tests/support/TempProgramDir.h"

#include <gtest/gtest.h>

namespace sk::test {
namespace {

// P holds record 1 named 华纺. In L, row 1 carries that name and row 2 carries another.
class NameCarrying : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(openEmptyDatabase(db, dir.file("data.mdb"))) << qPrintable(db.lastError());
    ASSERT_TRUE(db.executeScript("CREATE TABLE P (ID INTEGER PRIMARY KEY, XM TEXT, DH TEXT) STRICT;"
                                 "CREATE TABLE L (ID INTEGER PRIMARY KEY, XM TEXT) STRICT;"
                                 "INSERT INTO P VALUES (1, '华纺', '');"
                                 "INSERT INTO L (XM) VALUES ('华纺'), ('锦绣');"));
  }
  // The record's update sets the new name, phone 0571 and the id. "已经不存在" is the failure message
  // used when that update reaches no row. The carry statement then renames L's rows from 华纺 to the
  // new name.
  lists::NameCarryingUpdate rename(qint64 id, const QString& to) {
    return {"update P set XM = ?, DH = ? where ID = ?", {to, "0571", id}, "已经不存在",
            "update L set XM = ? where XM = ?", to, "华纺"};
  }
  // Each row's cells are joined by '/' and the rows by spaces, in ID order, so P after a rename
  // reads "1/华纺布业/0571".
  QString rows(const QString& table) {
    QStringList out;
    for (const QVariantList& r : db.query("select * from " + table + " order by ID").rows()) {
      QStringList cells;
      for (const QVariant& v : r) cells << v.toString();
      out << cells.join('/');
    }
    return out.join(' ');
  }

  TempProgramDir dir;
  db::Connection db;
};

TEST_F(NameCarrying, ARenameReachesBothTablesOrNeither) {
  ASSERT_TRUE(lists::RunNameCarryingUpdate(db, rename(1, "华纺布业")));
  EXPECT_EQ(rows("P"), "1/华纺布业/0571");
  EXPECT_EQ(rows("L"), "1/华纺布业 2/锦绣");

  // The carried rename fails: the record's change goes too, and the reason is the failure's.
  ASSERT_TRUE(db.executeScript("UPDATE P SET XM = '华纺', DH = ''; UPDATE L SET XM = '华纺' WHERE ID = 1;"
                               "CREATE TRIGGER no_rename BEFORE UPDATE ON L BEGIN SELECT raise(abort, '被锁定'); END;"));
  // The trigger aborts the update of L, so the whole call fails. P must then keep the values reset
  // above, which shows both statements commit together or not at all.
  EXPECT_FALSE(lists::RunNameCarryingUpdate(db, rename(1, "华纺布业")));
  EXPECT_TRUE(db.lastError().contains("被锁定")) << qPrintable(db.lastError());
  EXPECT_EQ(rows("P"), "1/华纺/");
  EXPECT_EQ(rows("L"), "1/华纺 2/锦绣");
}

TEST_F(NameCarrying, ARecordDeletedMeanwhileRenamesNothing) {
  // There is no record 2, so the record's update changes nothing and the call returns the given
  // message without touching L.
  EXPECT_FALSE(lists::RunNameCarryingUpdate(db, rename(2, "华纺布业")));
  EXPECT_EQ(db.lastError(), "已经不存在");
  EXPECT_EQ(rows("L"), "1/华纺 2/锦绣");
  // The same name carries nothing, and needs no rows to carry to.
  EXPECT_TRUE(lists::RunNameCarryingUpdate(db, rename(1, "华纺")));
  EXPECT_EQ(rows("P"), "1/华纺/0571");
}

}  // namespace
}  // namespace sk::test
