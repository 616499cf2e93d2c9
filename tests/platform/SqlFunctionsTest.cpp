// The Jet functions and the zh collation, checked through a real connection.
#include "platform/db/Connection.h"
#include "tests/support/EmptyDatabase.h"
#include "tests/support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QRegularExpression>

namespace {

// One query with its bound arguments and the value its single cell must hold; check compares both
// as text.
struct Case {
  const char* sql;
  QVariantList args;
  QVariant want;  // invalid = NULL
};

class SqlFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sk::test::openEmptyDatabase(db, dir.file("data.mdb"))) << qPrintable(db.lastError());
  }

  // Each case must yield exactly one row. Its first cell is compared as text with want, or must be
  // NULL when want is invalid. A failing ASSERT returns from check at once and skips the remaining
  // cases.
  void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      const sk::db::Recordset rs = db.query(c.sql, c.args);
      ASSERT_TRUE(rs.isValid()) << c.sql << ": " << db.lastError().toStdString();
      ASSERT_EQ(rs.RecordCount(), 1) << c.sql;
      const QVariant got = rs.at(0, 0);
      // The arguments are joined only to label failure messages.
      const QString args = QVariant(c.args).toStringList().join(", ");
      if (!c.want.isValid()) {
        EXPECT_TRUE(got.isNull()) << c.sql << " (" << args.toStdString() << ") gave "
                                  << got.toString().toStdString();
      } else {
        EXPECT_FALSE(got.isNull()) << c.sql << " (" << args.toStdString() << ")";
        EXPECT_EQ(got.toString(), c.want.toString()) << c.sql << " (" << args.toStdString() << ")";
      }
    }
  }

  // DateValue fills a missing year from today's date, so expectations for such inputs are built
  // from the current year.
  QString thisYear() const { return QString::number(QDate::currentDate().year()); }

  sk::test::TempProgramDir dir;
  sk::db::Connection db;
};

// Year, Month, Day, Hour, Minute and Second accept dash, slash, Chinese and T-separated texts,
// bare times and numeric serials. A bare time has no date part and lands in 1899, and the fraction
// .5 of a serial is noon, hence Hour 12. Empty, unreadable or impossible values, such as 29
// February 2023 or hour 24, give NULL rather than an error.
TEST_F(SqlFunctionsTest, DatePartsReadEveryStoredForm) {
  check({
      {"select Year(?)", {"2024-02-29 10:11:12"}, 2024},
      {"select Month(?)", {"2024-02-29 10:11:12"}, 2},
      {"select Day(?)", {"2024-02-29 10:11:12"}, 29},
      {"select Hour(?)", {"2024-02-29 10:11:12"}, 10},
      {"select Minute(?)", {"2024-02-29 10:11:12"}, 11},
      {"select Second(?)", {"2024-02-29 10:11:12"}, 12},
      {"select Day(?)", {"2024-03-05"}, 5},
      {"select Hour(?)", {"2024-03-05"}, 0},
      {"select Month(?)", {"2024/3/5"}, 3},
      {"select Day(?)", {"2024/03/05 08:09"}, 5},
      {"select Minute(?)", {"2024/03/05 08:09"}, 9},
      {"select Year(?)", {"2024年3月5日"}, 2024},
      {"select Hour(?)", {"2024-03-05T17:00:00"}, 17},
      {"select Hour(?)", {"23:15:00"}, 23},
      {"select Year(?)", {"23:15:00"}, 1899},
      {"select Year(?)", {45000}, 2023},  // a Jet date serial: 2023-03-15
      {"select Day(?)", {45000.5}, 15},
      {"select Hour(?)", {45000.5}, 12},
      {"select Year(?)", {QVariant()}, {}},
      {"select Year(?)", {""}, {}},
      {"select Month(?)", {"not a date"}, {}},
      {"select Day(?)", {"2023-02-29"}, {}},  // no such day
      {"select Hour(?)", {"2024-01-01 24:00:00"}, {}},
      // Names are case-insensitive, as in Jet.
      {"select YEAR(?) * 100 + month(?)", {"2024-07-01", "2024-07-01"}, 202407},
  });
}

// With no second argument Sunday is day 1, so Saturday 10 February 2024 is 7 and Tuesday 29
// February 2000 is 3. A first day of 2 (Monday) makes that Saturday 6, a first day of 7 (Saturday)
// makes it 1, and 0 gives the same 7 as leaving it out.
TEST_F(SqlFunctionsTest, WeekdayCountsFromTheFirstDay) {
  check({
      {"select Weekday(?)", {"2024-02-10"}, 7},  // a Saturday
      {"select Weekday(?)", {"2024-02-11 23:59:59"}, 1},
      {"select Weekday(?)", {"2000-02-29"}, 3},
      {"select Weekday(?, 2)", {"2024-02-12"}, 1},  // Monday first
      {"select Weekday(?, 2)", {"2024-02-10"}, 6},
      {"select Weekday(?, 7)", {"2024-02-10"}, 1},
      {"select Weekday(?, 0)", {"2024-02-10"}, 7},
      {"select Weekday(?)", {QVariant()}, {}},
  });
  // A first day outside the accepted range fails the whole query instead of giving NULL.
  EXPECT_FALSE(db.query("select Weekday('2024-02-10', 9)").isValid());
}

// Month, quarter and year steps clamp to the last day of the target month. 31 January plus a month
// is 29 February in 2024 but 28 February in 2023, and 30 November 2024 plus a quarter is 28
// February 2025. Results always carry a time, so a bare date comes back with 00:00:00. 'y' and 'w'
// step days and 'ww' steps weeks. Interval letters ignore case, and a count given as text is read
// as a number.
TEST_F(SqlFunctionsTest, DateAddKeepsMonthEndsAndTheStoredForm) {
  check({
      {"select DateAdd('m', 1, ?)", {"2024-01-31"}, "2024-02-29 00:00:00"},
      {"select DateAdd('m', 1, ?)", {"2023-01-31 08:30:00"}, "2023-02-28 08:30:00"},
      {"select DateAdd('m', -1, ?)", {"2024-03-31"}, "2024-02-29 00:00:00"},
      {"select DateAdd('m', 13, ?)", {"2023-12-15"}, "2025-01-15 00:00:00"},
      {"select DateAdd('M', -12, ?)", {"2024-01-15"}, "2023-01-15 00:00:00"},
      {"select DateAdd('yyyy', 1, ?)", {"2024-02-29"}, "2025-02-28 00:00:00"},
      {"select DateAdd('yyyy', -4, ?)", {"2024-02-29"}, "2020-02-29 00:00:00"},
      {"select DateAdd('q', 1, ?)", {"2024-11-30"}, "2025-02-28 00:00:00"},
      {"select DateAdd('d', 1, ?)", {"2024-02-28 23:00:00"}, "2024-02-29 23:00:00"},
      {"select DateAdd('y', -1, ?)", {"2024-03-01"}, "2024-02-29 00:00:00"},
      {"select DateAdd('w', 2, ?)", {"2023-12-31"}, "2024-01-02 00:00:00"},
      {"select DateAdd('ww', -2, ?)", {"2024-01-10"}, "2023-12-27 00:00:00"},
      {"select DateAdd('h', 25, ?)", {"2024-02-28 00:00:00"}, "2024-02-29 01:00:00"},
      {"select DateAdd('n', -30, ?)", {"2024-03-01 00:10:00"}, "2024-02-29 23:40:00"},
      {"select DateAdd('s', 61, ?)", {"2024-12-31 23:59:59"}, "2025-01-01 00:01:00"},
      {"select DateAdd('n', ?, '2024-01-01 10:00:00')", {"-15"}, "2024-01-01 09:45:00"},
      {"select DateAdd('d', 1, ?)", {"2024/3/9"}, "2024-03-10 00:00:00"},
      {"select DateAdd('d', 1, ?)", {QVariant()}, {}},
      {"select DateAdd('d', ?, '2024-01-01')", {QVariant()}, {}},
      {"select DateAdd('yyyy', -9000, ?)", {"2024-01-01"}, {}},  // before year 100
  });
  // An unknown interval fails the query, while NULL inputs only give NULL.
  EXPECT_FALSE(db.query("select DateAdd('x', 1, '2024-01-01')").isValid());
}

// Counts the boundaries crossed, not the time elapsed: one second over New Year is a year, and all
// of 2024 is none. 'w' counts whole seven-day spans, so 6 days give 0 and 7 give 1. 'ww' counts
// week starts, so Saturday to Sunday crosses one with Sunday first and none with Monday first. The
// seconds case spans the leap day: 1 + 86400 = 86401. An earlier second date gives a negative
// count.
TEST_F(SqlFunctionsTest, DateDiffCountsBoundariesCrossed) {
  check({
      {"select DateDiff('yyyy', ?, ?)", {"2023-12-31 23:59:59", "2024-01-01"}, 1},
      {"select DateDiff('yyyy', ?, ?)", {"2024-01-01", "2024-12-31"}, 0},
      {"select DateDiff('q', ?, ?)", {"2024-03-31", "2024-04-01"}, 1},
      {"select DateDiff('m', ?, ?)", {"2024-01-31", "2024-02-01"}, 1},
      {"select DateDiff('m', ?, ?)", {"2024-03-01", "2023-12-31"}, -3},
      {"select DateDiff('d', ?, ?)", {"2024-01-01 23:59:00", "2024-01-02 00:01:00"}, 1},
      {"select DateDiff('d', ?, ?)", {"2024-02-01", "2024-03-01"}, 29},
      {"select DateDiff('y', ?, ?)", {"2023-02-01", "2023-03-01"}, 28},
      {"select DateDiff('d', ?, ?)", {"2024-03-01", "2024-02-01"}, -29},
      {"select DateDiff('w', ?, ?)", {"2024-02-10", "2024-02-16"}, 0},
      {"select DateDiff('w', ?, ?)", {"2024-02-10", "2024-02-17"}, 1},
      {"select DateDiff('ww', ?, ?)", {"2024-02-10", "2024-02-11"}, 1},  // Sat → Sun
      {"select DateDiff('ww', ?, ?)", {"2024-02-11", "2024-02-17"}, 0},
      {"select DateDiff('ww', ?, ?, 2)", {"2024-02-10", "2024-02-11"}, 0},  // Monday first
      {"select DateDiff('ww', ?, ?, 2)", {"2024-02-11", "2024-02-12"}, 1},
      {"select DateDiff('h', ?, ?)", {"2024-01-01 10:59:59", "2024-01-01 11:00:00"}, 1},
      {"select DateDiff('h', ?, ?)", {"2024-01-01 23:00:00", "2024-01-02 01:30:00"}, 2},
      {"select DateDiff('n', ?, ?)", {"2024-01-01 10:00:59", "2024-01-01 10:01:00"}, 1},
      {"select DateDiff('s', ?, ?)", {"2024-02-28 23:59:59", "2024-03-01 00:00:00"}, 86401},
      {"select DateDiff('d', ?, ?)", {QVariant(), "2024-01-01"}, {}},
  });
}

// DateValue drops the time. A text missing its day takes the 1st, and one missing its year takes
// the current year, as the Format round trip shows.
TEST_F(SqlFunctionsTest, DateValueNowAndDate) {
  check({
      {"select DateValue(?)", {"2024-03-15 10:20:30"}, "2024-03-15 00:00:00"},
      {"select DateValue(?)", {"2024/3/5"}, "2024-03-05 00:00:00"},
      {"select DateValue(?)", {"2024年3月5日"}, "2024-03-05 00:00:00"},
      {"select DateValue(?)", {"2024-03"}, "2024-03-01 00:00:00"},
      {"select DateValue(?)", {"03-15"}, thisYear() + "-03-15 00:00:00"},
      {"select DateValue(Format(?, 'mm-dd'))", {"1990-03-15"}, thisYear() + "-03-15 00:00:00"},
      {"select DateValue(?)", {"abc"}, {}},
      {"select DateValue(?)", {QVariant()}, {}},
  });
  // Reading the date before and after the query lets the check pass when midnight falls between
  // them.
  const QDate before = QDate::currentDate();
  const QString now = db.query("select Now()").scalar().toString();
  const QString today = db.query("select Date()").scalar().toString();
  const QDate after = QDate::currentDate();
  EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(now).hasMatch()) << now.toStdString();
  EXPECT_TRUE(today == before.toString("yyyy-MM-dd 00:00:00") ||
              today == after.toString("yyyy-MM-dd 00:00:00"))
      << today.toStdString();
  // SQLite's own date('now') still works beside Jet's Date().
  EXPECT_EQ(db.query("select date('2024-01-02 03:04:05')").scalar().toString(), "2024-01-02");
}

// 'mm' after 'hh' reads as minutes, so 'hh:mm:ss' matches 'hh:nn:ss'. Quoted text is copied as it
// stands, and named formats such as Long Date match without regard to case. Numbers round half
// away from zero (2.5 → 3, -2.5 → -3), and 2.675 becomes 2.68 although its nearest double lies
// just below 2.675. A result that rounds to zero drops its sign, and ';' splits the positive,
// negative and zero sections. Texts that are no date or number pass through unchanged.
TEST_F(SqlFunctionsTest, FormatDatesAndNumbers) {
  const QString d = "2024-03-05 08:07:06";
  check({
      {"select Format(?, 'yyyy-mm-dd')", {d}, "2024-03-05"},
      {"select Format(?, 'yyyy年mm月dd日')", {d}, "2024年03月05日"},
      {"select Format(?, 'yyyy-m-d')", {d}, "2024-3-5"},
      {"select Format(?, 'hh:nn:ss')", {d}, "08:07:06"},
      {"select Format(?, 'hh:mm:ss')", {d}, "08:07:06"},
      {"select Format(?, 'h:n:s')", {d}, "8:7:6"},
      {"select Format(?, 'yyyy-mm')", {d}, "2024-03"},
      {"select Format(?, 'mm-dd')", {d}, "03-05"},
      {"select Format(?, 'yy/mm/dd')", {d}, "24/03/05"},
      {"select Format(?, 'yyyy\"年第\"q\"季\"')", {d}, "2024年第1季"},
      {"select Format(?, 'Long Date')", {d}, "2024年3月5日"},
      {"select Format(?, 'short date')", {d}, "2024-03-05"},
      {"select Format(?, 'General Date')", {d}, "2024-03-05 08:07:06"},
      {"select Format(?, 'General Date')", {"2024-03-05"}, "2024-03-05"},
      {"select Format(?, 'Long Time')", {d}, "08:07:06"},
      {"select Format(?, 'yyyy-mm-dd')", {"no date"}, "no date"},
      {"select Format(?, '0')", {2.5}, "3"},
      {"select Format(?, '0')", {-2.5}, "-3"},
      {"select Format(?, '0.00')", {2.675}, "2.68"},
      {"select Format(?, '0.00')", {7}, "7.00"},
      {"select Format(?, '0.00')", {"12.3"}, "12.30"},
      {"select Format(?, '0.00')", {-0.001}, "0.00"},
      {"select Format(?, '#,##0.00')", {1234567.891}, "1,234,567.89"},
      {"select Format(?, '#,##0.00')", {-999.995}, "-1,000.00"},
      {"select Format(?, '#,##0.00')", {0}, "0.00"},
      {"select Format(?, '0%')", {0.256}, "26%"},
      {"select Format(?, '0.0%')", {0.5}, "50.0%"},
      {"select Format(?, '#.##')", {0.5}, ".5"},
      {"select Format(?, '0.00元')", {3}, "3.00元"},
      {"select Format(?, '0.00;(0.00);零')", {-3}, "(3.00)"},
      {"select Format(?, '0.00;(0.00);零')", {0}, "零"},
      {"select Format(?, 'Standard')", {1234.5}, "1,234.50"},
      {"select Format(?, '0.00')", {"abc"}, "abc"},
      {"select Format(?)", {2.5}, "2.5"},
      {"select Format(?)", {12}, "12"},
      {"select Format(?)", {"文字"}, "文字"},
      {"select Format(?, 'yyyy')", {QVariant()}, {}},
      {"select Format(?)", {QVariant()}, {}},
  });
}

// Str keeps a leading space where the sign of a non-negative number would go, and writes 0.5 as
// .5. Val reads the leading number: it skips spaces (' 1 2' is 12), takes &H as hex (31) and stops
// at a second point (1.2). Mid, Len, JetLeft and JetRight count characters, so two Chinese
// characters count as two, and asking past the end gives what is there. A NULL IIf condition
// counts as false, and the text True counts as true.
TEST_F(SqlFunctionsTest, TextFunctions) {
  check({
      {"select Str(?)", {2024}, " 2024"},
      {"select Str(?)", {-5}, "-5"},
      {"select Str(?)", {0}, " 0"},
      {"select Str(?)", {0.5}, " .5"},
      {"select Str(?)", {-1.25}, "-1.25"},
      {"select Str(?)", {"12"}, " 12"},
      {"select Str(?)", {QVariant()}, {}},
      {"select Str(Year(?)) || '年'", {"2024-05-01"}, " 2024年"},
      {"select Str(Month(?)) || '月'", {"2024-05-01"}, " 5月"},
      {"select Val(?)", {"12abc"}, 12},
      {"select Val(?)", {"abc"}, 0},
      {"select Val(?)", {" 1 2"}, 12},
      {"select Val(?)", {""}, 0},
      {"select Val(?)", {"-3.5kg"}, -3.5},
      {"select Val(?)", {"1e3"}, 1000},
      {"select Val(?)", {"&H1F"}, 31},
      {"select Val(?)", {"1.2.3"}, 1.2},
      {"select Val(?)", {7.25}, 7.25},
      {"select Val(?)", {QVariant()}, {}},
      {"select Mid(?, 2, 3)", {"abcdef"}, "bcd"},
      {"select Mid(?, 2)", {"张三丰李四"}, "三丰李四"},
      {"select Mid(?, 4, 10)", {"张三丰李四"}, "李四"},
      {"select Mid(?, 9)", {"abc"}, ""},
      {"select Mid(?, 2, 0)", {"abc"}, ""},
      {"select Mid(?, 2, 2)", {12345}, "23"},
      {"select Mid(?, 1)", {QVariant()}, {}},
      {"select Len(?)", {"张三abc"}, 5},
      {"select Len(?)", {""}, 0},
      {"select Len(?)", {123}, 3},
      {"select Len(?)", {QVariant()}, {}},
      {"select JetLeft(?, 7)", {"2024-03-05 08:07:06"}, "2024-03"},
      {"select JetRight(?, 5)", {"2024-03-05"}, "03-05"},
      {"select JetRight(?, 5)", {"2024-03-05 08:07:06"}, "07:06"},
      {"select JetLeft(?, 2)", {"张三丰"}, "张三"},
      {"select JetRight(?, 2)", {"张三丰"}, "三丰"},
      {"select JetRight(?, 10)", {"abc"}, "abc"},
      {"select jetleft(?, 0)", {"abc"}, ""},
      {"select JetLeft(?, 2)", {QVariant()}, {}},
      {"select IIf(?, 'yes', 'no')", {1}, "yes"},
      {"select IIf(?, 'yes', 'no')", {0}, "no"},
      {"select IIf(?, 'yes', 'no')", {QVariant()}, "no"},
      {"select IIf(?, 'yes', 'no')", {"True"}, "yes"},
      {"select IIf(? > 3, 10, 20)", {5}, 10},
      {"select IIf(1, ?, 'no')", {QVariant()}, {}},
  });
  // A Mid start of 0 or a negative JetLeft length fails the query rather than giving NULL.
  EXPECT_FALSE(db.query("select Mid('abc', 0)").isValid());
  EXPECT_FALSE(db.query("select JetLeft('abc', -1)").isValid());
}

// Digits come first, then Latin letters without regard to case (abc before Zeta), then Chinese by
// pinyin: a, bai, baicai, chen, zhang. 白 sorts before 白菜 because it is a prefix of it.
TEST_F(SqlFunctionsTest, ZhCollationSortsByPinyin) {
  ASSERT_TRUE(db.execute("create table t (XM text)"));
  const QStringList names = {"张", "Zeta", "陈", "阿", "abc", "白", "123", "白菜"};
  for (const QString& n : names) ASSERT_TRUE(db.execute("insert into t values (?)", {n}));
  sk::db::Recordset rs = db.query("select XM from t order by XM collate zh");
  ASSERT_TRUE(rs.isValid()) << db.lastError().toStdString();
  QStringList order;
  for (const auto& row : rs.rows()) order << row[0].toString();
  EXPECT_EQ(order, QStringList({"123", "abc", "Zeta", "阿", "白", "白菜", "陈", "张"}));
  // Six names sort before 陈 under zh: 123, abc, Zeta, 阿, 白 and 白菜.
  EXPECT_EQ(db.query("select count(*) from t where XM < ? collate zh", {"陈"}).scalar().toInt(), 6);
}

}  // namespace
