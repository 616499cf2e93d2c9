#include "ListsFixture.h"
#include "lists/TotalsList.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/BusyWork.h"
#include "tests/support/QueuedInput.h"
#include "ui/Busy.h"
#include "ui/ReportList.h"

#include <atomic>

namespace sk::test {
namespace {

class TotalsListTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    for (const char* c : {"", "分组", "数量", "金额", "利润", "积分"}) list.addColumn(QString::fromUtf8(c), 60);
  }
  QStringList row(int r) const {
    QStringList out;
    for (int c = 0; c < 6; ++c) out << list.text(r, c);
    return out;
  }
  QStringList rows() const {
    QStringList out;
    for (int r = 0; r < list.rowCount(); ++r) out << row(r).join('|');
    return out;
  }
  ui::ReportList list;
  prompts::ScriptedPrompts scripted;
  prompts::ScopedPrompts installed{&scripted};
};

// Counts without end: only a time limit or a stop ends it.
const char* const kEndless =
    "with recursive n(i) as (select 1 union all select i + 1 from n) select 'x', count(*), 0, 0, 0 from n";

TEST_F(TotalsListTest, EmptyResultGivesTheEmptyAndTotalRows) {
  list.addRow({"", "old"});
  lists::FillTotalsList(&list, "select 'x', 1, 2, 3, 4 where 0");
  ASSERT_EQ(list.rowCount(), 2);
  EXPECT_EQ(row(0), QStringList(6, QString()));
  EXPECT_EQ(row(1), (QStringList{"", "合计：", "0", "0", "0", "0"}));
  EXPECT_EQ(host_.busy, (QStringList{"show2", "hide2"}));
}

TEST_F(TotalsListTest, RowsSumsFractionsAndNulls) {
  exec("insert into XSSJ (SPTM, SL, JE, JF, CBJ) values ('A', 2, 30, 3, 10), ('A', 1, 15, NULL, 10), "
       "('B', 4, 20, 2, 3)");
  lists::FillTotalsList(&list,
                        "select SPTM, sum(SL), sum(JE), sum(JE) - sum(SL * CBJ), sum(JF) from XSSJ "
                        "where SPTM <> ? group by SPTM order by SPTM",
                        {"Z"});
  ASSERT_EQ(list.rowCount(), 4);
  EXPECT_EQ(row(0), (QStringList{"", "A", "3", "45", "15", "3"}));
  EXPECT_EQ(row(1), (QStringList{"", "B", "4", "20", "8", "2"}));
  EXPECT_EQ(row(3), (QStringList{"", "合计：", "7", "65", "23", "5"}));

  lists::FillTotalsList(&list, "select 'x', 0.1, 0.25, NULL, 1.5 union all select 'y', 0.2, 1, NULL, -0.5");
  ASSERT_EQ(list.rowCount(), 4);
  EXPECT_EQ(row(0), (QStringList{"", "x", "0.1", "0.25", "0", "1.5"}));
  EXPECT_EQ(row(3), (QStringList{"", "合计：", "0.3", "1.25", "0", "1"}));
}

// Values computed in SQL and their totals show to the stock's three decimals: 317 − 316.73456
// is 0.265440000000012 in binary, the three differences add up to −1.534559999999976.
TEST_F(TotalsListTest, ComputedValuesAndTheirTotalsShowNoBinaryTail) {
  lists::FillTotalsList(&list,
                        "select 'x', 316.73456, 317, 317 - 316.73456, 0 union all select 'y', 0.7, 1, 1 - 0.7, 0 "
                        "union all select 'z', 12.1, 10, 10 - 12.1, 0");
  ASSERT_EQ(list.rowCount(), 5);
  EXPECT_EQ(row(0), (QStringList{"", "x", "316.735", "317", "0.265", "0"}));
  EXPECT_EQ(row(1), (QStringList{"", "y", "0.7", "1", "0.3", "0"}));
  EXPECT_EQ(row(2), (QStringList{"", "z", "12.1", "10", "-2.1", "0"}));
  EXPECT_EQ(row(4), (QStringList{"", "合计：", "329.535", "328", "-1.535", "0"}));
}

// A statistic has no time limit of its own: a query that outlasts the connection's limit for
// guarded queries still fills the list. Where a limit is given, a query stopped by it says so in
// the staff's words and leaves the list as it was, and so does a query that cannot run: neither
// shows as an empty result with a total of 0.
TEST_F(TotalsListTest, AFailedOrStoppedQueryIsSaidAndLeavesTheListAsItWas) {
  db().setGuardTimeLimit(1);
  int filled = 0;
  const lists::TotalsFilled count = [&](const lists::TotalsQuery&, const lists::StatisticsTable&) { ++filled; };
  lists::FillTotalsList(
      &list, "with recursive n(i) as (select 1 union all select i + 1 from n limit 2000000) select 'x', count(*), 0, 0, 0 from n",
      {}, count);
  EXPECT_EQ(filled, 1);
  EXPECT_EQ(row(2), (QStringList{"", "合计：", "2000000", "0", "0", "0"}));
  EXPECT_TRUE(scripted.messageTexts().isEmpty());

  const struct {
    const char* what;
    const char* sql;
    int limit;
    const char* said;
  } cases[] = {
      {"stopped by the connection's limit", kEndless, -1, "查询用时超过 0.001 秒，已停止。"},
      {"stopped by its own limit", kEndless, 5, "查询用时超过 0.005 秒，已停止。"},
      {"a query that cannot run", "select NOSUCH, 1, 2, 3, 4 from XSSJ", 0, "数据库操作没有完成"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    filled = 0;
    lists::FillTotalsList(&list, "select 'a', 1, 2, 3, 4");
    const QStringList before = rows();
    scripted.records.clear();
    host_.busy.clear();
    lists::FillTotalsList(&list, QString::fromUtf8(c.sql), {}, count, c.limit);
    EXPECT_EQ(filled, 0);
    EXPECT_EQ(rows(), before);
    ASSERT_EQ(scripted.messageTexts().size(), 1);
    const QString said = scripted.messageTexts()[0];
    EXPECT_TRUE(said.startsWith(QString::fromUtf8(c.said))) << said.toStdString();
    EXPECT_EQ(host_.busy, (QStringList{"show2", "hide2"}));
  }
}

// Closing the list's window while its statistic is read interrupts the statement: nothing is
// put in, nothing is said, the busy picture goes and the window closes.
TEST_F(TotalsListTest, ClosingTheWindowStopsTheStatistic) {
  lists::FillTotalsList(&list, "select 'a', 1, 2, 3, 4");
  const QStringList before = rows();
  list.show();
  const WorkEndsLater later;
  std::atomic<bool> began = false;
  ui::Busy::setWorkerHook([&](db::Connection&) { began = true; });
  host_.busy.clear();
  bool filled = false;
  lists::FillTotalsList(&list, kEndless, {}, [&](const lists::TotalsQuery&, const lists::StatisticsTable&) { filled = true; });
  ASSERT_TRUE(waitUntil([&] { return began.load(); }));
  EXPECT_TRUE(ui::Busy::busy(&list));
  queued::closeRequest(&list);
  ASSERT_TRUE(waitUntil([&] { return !list.isVisible(); }));
  ASSERT_TRUE(waitIdle());
  ui::Busy::setWorkerHook({});
  EXPECT_FALSE(filled);
  EXPECT_EQ(rows(), before);
  EXPECT_TRUE(scripted.messageTexts().isEmpty());
  EXPECT_EQ(host_.busy, (QStringList{"show2", "hide2"}));
}

}  // namespace
}  // namespace sk::test
