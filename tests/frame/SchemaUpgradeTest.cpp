// Opening a file written before the ticket numbers used (ZDPH) and the sales indexes were
// added: they are created, and the numbers already used are remembered.
#include "tests/frame/DatabaseFixture.h"

#include "platform/db/Connection.h"

using namespace sk;
using test::DatabaseFile;

namespace {

QVariant scalar(db::Connection& c, const QString& sql) { return c.query(sql).scalar(); }

TEST_F(DatabaseFile, OpeningAnOlderFileAddsTheTicketNumbersUsed) {
  ASSERT_TRUE(open());
  auto& c = app->DbConnection;
  ASSERT_TRUE(c.execute("INSERT INTO XSSJ (SPTM, XSRQ, JE, PH) VALUES ('1', '2024-05-01 10:00:00', 10, 7)"));
  // A cash-drawer entry counted up to 9: tickets 8 and 9 were deleted since.
  ASSERT_TRUE(c.execute("INSERT INTO QXGL (RQ, XSPH) VALUES ('2024-05-01 12:00:00', 9)"));
  ASSERT_TRUE(c.executeScript("DROP TRIGGER XSSJ_PH_INSERT; DROP TRIGGER XSSJ_PH_UPDATE; DROP TABLE ZDPH;"
                              "DROP INDEX XSSJ_XSRQ; DROP INDEX XSSJ_PH;"));
  c.close();

  ASSERT_TRUE(open()) << scripted.messageTexts().join('\n').toStdString();
  EXPECT_TRUE(scripted.records.empty());
  EXPECT_EQ(scalar(c, "SELECT PH FROM ZDPH WHERE ID = 1").toLongLong(), 9);
  EXPECT_EQ(scalar(c, "SELECT count(*) FROM sqlite_schema WHERE name IN "
                      "('XSSJ_PH_INSERT', 'XSSJ_PH_UPDATE', 'XSSJ_XSRQ', 'XSSJ_PH')").toInt(), 4);
  // The triggers keep it from now on: raised by a new ticket, not lowered by its deletion.
  ASSERT_TRUE(c.execute("INSERT INTO XSSJ (SPTM, XSRQ, JE, PH) VALUES ('1', '2024-05-02 10:00:00', 10, 12)"));
  ASSERT_TRUE(c.execute("DELETE FROM XSSJ WHERE PH = 12"));
  EXPECT_EQ(scalar(c, "SELECT PH FROM ZDPH").toLongLong(), 12);
  ASSERT_TRUE(c.execute("UPDATE XSSJ SET PH = 15 WHERE PH = 7"));
  EXPECT_EQ(scalar(c, "SELECT PH FROM ZDPH").toLongLong(), 15);
  EXPECT_EQ(scalar(c, "SELECT count(*) FROM ZDPH").toInt(), 1);

  // Opening it again changes nothing.
  c.close();
  ASSERT_TRUE(open());
  EXPECT_EQ(scalar(c, "SELECT PH FROM ZDPH").toLongLong(), 15);
}

}  // namespace
