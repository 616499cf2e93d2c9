// The queries of the sales management window on a small shop: the SQL of every node level of
// the four groupings with the sales lines it returns, and the statistics rows with their
// "合计：" row.
#include "SalesManagementFixture.h"
#include "lists/ListColumns.h"
#include "lists/RangeShare.h"
#include "lists/TotalsList.h"
#include "sales/SalesQueries.h"
#include "sales/TicketSequence.h"
#include "ui/ReportList.h"

#include <algorithm>

namespace sk::test {
namespace {

using namespace sales;

class SalesQueries : public SalesManagementFixture {
 protected:
  void SetUp() override {
    SalesManagementFixture::SetUp();
    buildShop();
    ui::ReportList list;
    columns = lists::LoadListColumns(&list, 4);
  }
  // The statistics list for a request: every row's texts, "|"-joined from column 1 on.
  QStringList statistics(const SalesQuery& q) {
    ui::ReportList list;
    for (int c = 0; c < 6; ++c) list.addColumn(QString(), 40);
    lists::FillTotalsList(&list, q.sql, q.args);
    QStringList rows;
    for (int r = 0; r < list.rowCount(); ++r) {
      QStringList texts;
      for (int c = 1; c < 6; ++c) texts << list.text(r, c);
      rows << texts.join('|');
    }
    return rows;
  }
  static QString fromPart(const QString& sql) { return sql.mid(sql.indexOf(" from ")); }

  QString columns;
};

TEST_F(SalesQueries, EveryNodeLevelAndTheLinesItReturns) {
  EXPECT_TRUE(columns.startsWith("XSSJ.ID,XSSJ.PH as[票号]"));
  struct Case {
    int grouping;
    QStringList path;
    const char* from;  // the query from " from " on
    QVariantList args;
    QStringList ids;  // newest ticket first
  };
  const QString y2024 = "2024-01-01 00:00:00", y2025 = "2025-01-01 00:00:00";
  const Case cases[] = {
      {ByDate, {}, " from XSSJ", {}, {"6", "5", "4", "3", "2", "1"}},
      {ByDate, {"2024"}, " from XSSJ where XSRQ >= ? and XSRQ < ?", {y2024, y2025}, {"6", "5", "4", "3", "2"}},
      {ByDate, {"2023"}, " from XSSJ where XSRQ >= ? and XSRQ < ?", {"2023-01-01 00:00:00", y2024}, {"1"}},
      {ByDate, {"2024", "3"}, " from XSSJ where XSRQ >= ? and XSRQ < ?",
       {"2024-03-01 00:00:00", "2024-04-01 00:00:00"}, {"6", "5", "4"}},
      {ByDate, {"2024", "1"}, " from XSSJ where XSRQ >= ? and XSRQ < ?",
       {y2024, "2024-02-01 00:00:00"}, {"3", "2"}},
      // The sale at midnight belongs to the day it starts, not to the day before.
      {ByDate, {"2024", "3", "17"}, " from XSSJ where XSRQ >= ? and XSRQ < ?",
       {"2024-03-17 00:00:00", "2024-03-18 00:00:00"}, {"5"}},
      {ByDate, {"2024", "3", "18"}, " from XSSJ where XSRQ >= ? and XSRQ < ?",
       {"2024-03-18 00:00:00", "2024-03-19 00:00:00"}, {"6"}},
      {ByGoods, {}, " from XSSJ", {}, {"6", "5", "4", "3", "2", "1"}},
      {ByGoods, {"裤子"}, " from V_XSSJ_SP where FL = ?", {"裤子"}, {"6", "5", "3", "2"}},
      {ByGoods, {"上衣", "T1"}, " from XSSJ where SPTM = ?", {"T1"}, {"4", "1"}},
      {ByCustomer, {"VIP"}, " from V_XSSJ_KH where FL = ?", {"VIP"}, {"6", "4", "1"}},
      {ByCustomer, {"普通", "李四"}, " from XSSJ where KHXM = ?", {"李四"}, {"3", "2"}},
      {BySalesperson, {"营业员"}, " from V_XSSJ_TS where FL = ?", {"营业员"}, {"6", "4", "1"}},
      {BySalesperson, {"管理员", "系统管理员"}, " from XSSJ where TSXM = ?", {"系统管理员"}, {"3", "2"}},
      // A name with an apostrophe is a value like any other.
      {ByCustomer, {"VIP", "O'Neil"}, " from XSSJ where KHXM = ?", {"O'Neil"}, {}},
  };
  for (const Case& c : cases) {
    const SalesQuery q = SalesNodeQuery(c.grouping, c.path, columns);
    const QString at = QString::number(c.grouping) + "/" + c.path.join('/');
    EXPECT_EQ(fromPart(q.sql), c.from) << at.toStdString();
    EXPECT_EQ(q.args, c.args) << at.toStdString();
    EXPECT_EQ(q.orderBy, "PH desc, ID desc");
    // Below the root the views' columns carry no table name.
    EXPECT_EQ(q.sql.contains("XSSJ.ID"), c.path.isEmpty()) << at.toStdString();
    EXPECT_EQ(ids(q.sql + " order by " + q.orderBy, q.args), c.ids) << at.toStdString();
    // A sample of either end that takes in every line finds all of the node's.
    const SalesNodeLines lines = NodeLines(c.grouping, c.path);
    for (const bool newest : {true, false}) {
      if (lines.condition.isEmpty()) break;
      QVariantList args{1000};
      args << lines.args;
      EXPECT_EQ(db().query(EndSampleSql(lines, newest), args).scalar().toInt(), c.ids.size()) << at.toStdString();
    }
    // Read along the ticket numbers from either end: the same lines, counted as many.
    for (const NodeReading reading : {NodeReading{true, true}, NodeReading{true, false}, NodeReading{false, true}}) {
      const SalesQuery a = SalesNodeQuery(c.grouping, c.path, columns, reading);
      EXPECT_EQ(ids(a.sql + " order by " + a.orderBy, a.args), c.ids) << at.toStdString();
      QStringList back = ids((a.backwardSql.isEmpty() ? a.sql : a.backwardSql) + " order by PH asc, ID asc", a.args);
      std::reverse(back.begin(), back.end());
      EXPECT_EQ(back, c.ids) << at.toStdString();
      const QString count = a.countSql.isEmpty() ? "select count(*) from (" + a.sql + ")" : a.countSql;
      EXPECT_EQ(db().query(count, a.args).scalar().toInt(), c.ids.size()) << at.toStdString();
    }
  }
  // Nodes no query belongs to.
  EXPECT_TRUE(SalesNodeQuery(ByGoods, {"上衣", "T1", "x"}, columns).sql.isEmpty());
  EXPECT_TRUE(SalesNodeQuery(ByDate, {"2024", "13"}, columns).sql.isEmpty());
  EXPECT_TRUE(SalesNodeQuery(ByDate, {"年"}, columns).sql.isEmpty());
}

TEST_F(SalesQueries, StatisticsRowsEndWithTheTotals) {
  struct Case {
    StatisticsRequest request;
    QStringList rows;  // key|quantity|amount|profit|points
  };
  const QDate start(1800, 1, 1), end(2024, 3, 20);
  const Case cases[] = {
      {{BySaleDate, 0, {}, start, end}, {"2023年|1|100|50|100", "2024年|9|1060|550|910", "||||", "合计：|10|1160|600|1010"}},
      {{BySaleDate, 1, {}, QDate(2024, 1, 1), QDate(2024, 12, 31)},
       {"1月|3|420|220|420", "3月|6|640|330|490", "||||", "合计：|9|1060|550|910"}},
      {{BySaleDate, 2, {}, QDate(2024, 3, 1), QDate(2024, 3, 31)},
       {"5日|3|270|120|270", "17日|1|150|70|0", "18日|2|220|140|220", "||||", "合计：|6|640|330|490"}},
      // A day: its own sales, not the next midnight's.
      {{BySaleDate, 2, {}, QDate(2024, 3, 17), QDate(2024, 3, 17)}, {"17日|1|150|70|0", "||||", "合计：|1|150|70|0"}},
      // Days over several months are keyed by month and day, never by minutes and seconds.
      {{BySaleDate, 2, {}, QDate(2024, 1, 1), QDate(2024, 3, 31)},
       {"01-05|3|420|220|420", "03-05|3|270|120|270", "03-17|1|150|70|0", "03-18|2|220|140|220", "||||",
        "合计：|9|1060|550|910"}},
      {{BySaleDate, 3, {}, start, end},
       {"23|1|100|50|100", "0|5|640|360|640", "9|3|270|120|270", "14|1|150|70|0", "||||", "合计：|10|1160|600|1010"}},
      {{ByGoodsCategory, 0, {}, start, end}, {"上衣|4|370|170|370", "裤子|6|790|430|640", "||||", "合计：|10|1160|600|1010"}},
      {{ByGoodsName, 2, "裤子", start, end}, {"T2|3|450|210|300", "T3|3|340|220|340", "||||", "合计：|6|790|430|640"}},
      {{ByCustomerName, 0, "所有客户", start, end},
       {"张三|6|590|310|590", "李四|3|420|220|420", "非会员|1|150|70|0", "||||", "合计：|10|1160|600|1010"}},
      {{BySalespersonCategory, 0, {}, start, end}, {"管理员|3|420|220|420", "营业员|6|590|310|590", "||||", "合计：|9|1010|530|1010"}},
      {{ByGoodsDetail, 2, "按颜色分", start, end}, {"白|4|370|170|370", "黑|6|790|430|640", "||||", "合计：|10|1160|600|1010"}},
      // Nothing in the period: the empty row and zeros.
      {{BySaleDate, 2, {}, QDate(2024, 2, 1), QDate(2024, 2, 29)}, {"||||", "合计：|0|0|0|0"}},
  };
  // Read through the date index or straight through the lines: the same rows.
  for (const Case& c : cases) {
    for (const bool largeShare : {false, true}) {
      StatisticsRequest r = c.request;
      r.largeShare = largeShare;
      const SalesQuery q = SalesStatisticsQuery(r);
      EXPECT_EQ(statistics(q), c.rows) << q.sql.toStdString();
    }
  }
  // The SQL of one: the month's days, a half-open range of the stored text.
  const SalesQuery month = SalesStatisticsQuery({BySaleDate, 2, {}, QDate(2024, 3, 1), QDate(2024, 3, 31)});
  EXPECT_EQ(month.sql,
            "select cast(substr(XSRQ,9,2) as integer)||'日', sum(SL), sum(JE), sum(JE)-sum(SL*CBJ), sum(JF) from XSSJ "
            "where XSRQ >= ? and XSRQ < ? group by cast(substr(XSRQ,9,2) as integer)||'日' order by min(XSRQ)");
  EXPECT_EQ(month.args, (QVariantList{"2024-03-01 00:00:00", "2024-04-01 00:00:00"}));
  const SalesQuery category = SalesStatisticsQuery({ByGoodsName, 2, "裤子", start, end});
  EXPECT_TRUE(category.sql.contains(" from V_XSSJ_SP where XSRQ >= ? and XSRQ < ? and FL = ? group by SPTM"));
  // A large share of the lines is read straight through, not through the date index.
  const SalesQuery allCustomers = SalesStatisticsQuery({ByCustomerName, 0, {}, start, end, true});
  EXPECT_TRUE(allCustomers.sql.contains(" from XSSJ not indexed where XSRQ >= ? and XSRQ < ? group by KHXM"));
  const SalesQuery allCategories = SalesStatisticsQuery({ByGoodsCategory, 0, {}, start, end, true});
  EXPECT_TRUE(allCategories.sql.contains(" from V_XSSJ_SP where +XSRQ >= ? and +XSRQ < ? group by FL"));
  EXPECT_EQ(SalesStatisticsQuery({BySaleDate, 1, {}, start, end, true}).sql,
            SalesStatisticsQuery({BySaleDate, 1, {}, start, end, false}).sql);

  EXPECT_EQ(statistics(SingleItemTotalsQuery("SPTM", "T1")), (QStringList{"[T1]合计：|4|370|170|370", "||||", "合计：|4|370|170|370"}));
  EXPECT_EQ(statistics(SingleItemTotalsQuery("KHXM", "O'Neil")), (QStringList{"[O'Neil]合计：|0|0|0|0", "||||", "合计：|0|0|0|0"}));
  EXPECT_TRUE(SingleItemTotalsQuery("XM;", "x").sql.isEmpty());
}

// A quarter of the lines or more counts as a large share; the count stops there.
TEST_F(SalesQueries, LargeShareOfTheLines) {
  for (int i = 0; i < 6; ++i) sale(6, "2024-06-01 10:00:00", "张三", "王五", "T1", 1, 100, 50, 100);
  ASSERT_EQ(db().query("select count(*) from XSSJ").scalar().toInt(), 12);
  auto large = [](QDate from, QDate to) { return lists::RangeHoldsLargeShare("XSSJ", "XSRQ", lists::DaysRange(from, to)); };
  EXPECT_TRUE(large(QDate(1800, 1, 1), QDate(2024, 12, 31)));
  EXPECT_TRUE(large(QDate(2024, 3, 1), QDate(2024, 3, 31)));  // 3 of 12
  EXPECT_FALSE(large(QDate(2024, 1, 1), QDate(2024, 1, 31)));  // 2 of 12
  EXPECT_FALSE(large(QDate(2023, 1, 1), QDate(2023, 12, 31)));
  EXPECT_FALSE(large(QDate(2025, 1, 1), QDate(2025, 12, 31)));
  EXPECT_FALSE(lists::RangeHoldsLargeShare("XSSJ;", "XSRQ", lists::DaysRange(QDate(1800, 1, 1), QDate(2024, 12, 31))));
  exec("delete from XSSJ");
  EXPECT_FALSE(large(QDate(1800, 1, 1), QDate(2024, 12, 31)));
}

// A deleted newest ticket leaves its number used: the next ticket is above it.
TEST_F(SalesQueries, TicketNumbersAreNeverUsedTwice) {
  EXPECT_EQ(NextTicketNumber(db()), 6);
  exec("delete from XSSJ where PH = 5");
  EXPECT_EQ(LargestTicketNumberUsed(db()), 5);
  EXPECT_EQ(NextTicketNumber(db()), 6);
  sale(6, "2024-03-20 09:00:00", "张三", "王五", "T1", 1, 100, 50, 100);
  exec("delete from XSSJ where PH >= 4");
  EXPECT_EQ(NextTicketNumber(db()), 7);
  // Every line gone: the numbers used stay used.
  exec("delete from XSSJ");
  EXPECT_EQ(NextTicketNumber(db()), 7);
}

}  // namespace
}  // namespace sk::test
