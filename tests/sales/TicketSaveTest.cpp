// Saving a ticket: all lines or none.
#include "sales/TicketSave.h"
#include "tests/sales/TillFixture.h"
#include <functional>

namespace sk::test {
namespace {

using namespace sales;

class TicketSave : public TillFixture {
 protected:
  TicketRecord ticket() const {
    TicketRecord t;
    t.number = 8;
    t.customer = QStringLiteral("张三");
    t.salesperson = QStringLiteral("李四");
    t.payment = QStringLiteral("刷卡");
    t.lines = {{GoodsA, 100, 40, 0.9, 2, 180, 200}, {GoodsB, 150, 60, 0.8, 1, 120.5, 50}};
    return t;
  }
};

TEST_F(TicketSave, EveryLineIsOneRowWithTheTimeOfTheSave) {
  // The clock ticks on while the lines go in: they all keep the one time the save took.
  QList<QDateTime> times = {QDateTime(QDate(2026, 3, 1), QTime(10, 0, 59)),
                            QDateTime(QDate(2026, 3, 1), QTime(10, 1, 0))};
  SavedTicket saved;
  ASSERT_TRUE(SaveTicketLines(db(), ticket(), [&times] { return times.takeFirst(); }, &saved));
  const db::Recordset r = db().query("select XSRQ, JE, PH, SKFS from XSSJ order by ID");
  ASSERT_EQ(r.RecordCount(), 2);
  EXPECT_EQ(r.rows()[0], (QVariantList{"2026-03-01 10:00:59", 180, 8, "刷卡"}));
  EXPECT_EQ(r.rows()[1], (QVariantList{"2026-03-01 10:00:59", 121, 8, "刷卡"}));  // whole, half away from zero
  EXPECT_EQ(saved.number, 8);
  EXPECT_EQ(saved.time, "2026-03-01 10:00:59");
  EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_F(TicketSave, ALineThatCannotBeWrittenTakesTheWholeTicketBack) {
  // The second line of each: more than its columns hold.
  const std::function<void(SavedLine&)> bad[] = {[](SavedLine& l) { l.quantity = 1e19; },
                                                 [](SavedLine& l) { l.barcode = QString(20, QLatin1Char('1')); }};
  for (int i = 0; i < 2; ++i) {
    TicketRecord t = ticket();
    bad[i](t.lines[1]);
    EXPECT_FALSE(SaveTicketLines(db(), t)) << i;
    EXPECT_FALSE(db().lastError().isEmpty());
    EXPECT_EQ(scalar("select count(*) from XSSJ").toInt(), 0) << i;
    EXPECT_EQ(db().transactionDepth(), 0);
  }
}

TEST_F(TicketSave, ALongTicketIsStillAllOrNothing) {
  TicketRecord t = ticket();
  while (t.lines.size() < 120) t.lines.append(t.lines.front());
  // The 101st row is refused: the hundred before it go too.
  exec("create temp trigger refuse before insert on XSSJ when (select count(*) from XSSJ) >= 100 "
       "begin select raise(abort, 'refused'); end");
  EXPECT_FALSE(SaveTicketLines(db(), t));
  EXPECT_EQ(scalar("select count(*) from XSSJ").toInt(), 0);
  exec("drop trigger refuse");
  EXPECT_TRUE(SaveTicketLines(db(), t));
  EXPECT_EQ(scalar("select count(*) from XSSJ where PH=8").toInt(), 120);
}

}  // namespace
}  // namespace sk::test
