#include "ListsFixture.h"
#include "lists/TotalsList.h"
#include "ui/ReportList.h"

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
  ui::ReportList list;
};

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

}  // namespace
}  // namespace sk::test
