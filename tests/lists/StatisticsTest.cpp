// The shared statistics page: date ranges and keys on the stored date text, the numbers behind
// the charts (items, slices, series, axis maximum, colours) and the page's own rules.
#include "ListsFixture.h"
#include "lists/DateGrouping.h"
#include "lists/StatisticsCharts.h"
#include "lists/StatisticsPane.h"
#include "lists/TotalsList.h"
#include "frame/SharedRoutines.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "ui/ReportList.h"

#include <QAbstractButton>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineSeries>
#include <QPieSeries>
#include <QRadioButton>
#include <QTest>
#include <QValueAxis>

namespace sk::test {
namespace {

using lists::ChartSeries;
using lists::DateMethod;

TEST(DateGrouping, NodesAreHalfOpenRangesOfTheStoredText) {
  struct Case {
    int y, m, d;
    const char *from, *to;
  };
  const Case cases[] = {
      {2024, 0, 0, "2024-01-01 00:00:00", "2025-01-01 00:00:00"},
      {2024, 12, 0, "2024-12-01 00:00:00", "2025-01-01 00:00:00"},
      {2024, 2, 0, "2024-02-01 00:00:00", "2024-03-01 00:00:00"},
      {2024, 2, 29, "2024-02-29 00:00:00", "2024-03-01 00:00:00"},
      {2023, 12, 31, "2023-12-31 00:00:00", "2024-01-01 00:00:00"},
  };
  for (const Case& c : cases) {
    const lists::DateRange r = lists::DateNodeRange(c.y, c.m, c.d);
    EXPECT_EQ(r.from, c.from) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(r.to, c.to) << c.y << "-" << c.m << "-" << c.d;
  }
  // A period of days ends before the next midnight, which belongs to the next day alone.
  const lists::DateRange days = lists::DaysRange(QDate(2024, 5, 7), QDate(2024, 5, 7));
  EXPECT_EQ(days.from, "2024-05-07 00:00:00");
  EXPECT_EQ(days.to, "2024-05-08 00:00:00");
  EXPECT_EQ(lists::LastDayOfMonth(2024, 2), QDate(2024, 2, 29));
  EXPECT_EQ(lists::LastDayOfMonth(2023, 2), QDate(2023, 2, 28));
  EXPECT_EQ(lists::LastDayOfMonth(2024, 4), QDate(2024, 4, 30));
  QVariantList args;
  EXPECT_EQ(lists::DateRangeCondition("XSRQ", days, args), "XSRQ >= ? and XSRQ < ?");
  EXPECT_EQ(args, (QVariantList{"2024-05-07 00:00:00", "2024-05-08 00:00:00"}));
  args.clear();
  EXPECT_EQ(lists::DateRangeCondition("XSRQ;drop", days, args), "0");
  EXPECT_TRUE(args.isEmpty());
}

class DateKeys : public ListsTest {
 protected:
  QStringList keys(DateMethod method, QDate start, QDate end) {
    const QString key = lists::DateGroupKey("XSRQ", method, start, end);
    QStringList out;
    for (const auto& row : db().query("select " + key + ", count(*) from XSSJ group by " + key + " order by min(XSRQ)").rows())
      out << row[0].toString() + "=" + row[1].toString();
    return out;
  }
};

// The keys come from the date part of the text: the time of day never splits a group.
TEST_F(DateKeys, EachMethodGroupsByTheDatePart) {
  for (const char* t : {"2023-12-31 23:59:59", "2024-01-05 00:00:00", "2024-01-05 09:15:42", "2024-03-05 09:15:42",
                        "2024-03-17 14:02:09", "2024-03-17 14:59:01"})
    exec("insert into XSSJ (XSRQ) values (?)", {t});
  const QDate jan(2024, 1, 1), mar(2024, 3, 31), marFirst(2024, 3, 1);
  EXPECT_EQ(keys(DateMethod::Year, QDate(1800, 1, 1), mar), (QStringList{"2023年=1", "2024年=5"}));
  EXPECT_EQ(keys(DateMethod::Month, jan, mar), (QStringList{"12月=1", "1月=2", "3月=3"}));
  EXPECT_EQ(keys(DateMethod::Month, QDate(2023, 1, 1), mar), (QStringList{"2023-12=1", "2024-01=2", "2024-03=3"}));
  EXPECT_EQ(keys(DateMethod::Day, marFirst, mar), (QStringList{"31日=1", "5日=3", "17日=2"}));
  EXPECT_EQ(keys(DateMethod::Day, jan, mar), (QStringList{"12-31=1", "01-05=2", "03-05=1", "03-17=2"}));
  EXPECT_EQ(keys(DateMethod::Day, QDate(2023, 1, 1), mar),
            (QStringList{"2023-12-31=1", "2024-01-05=2", "2024-03-05=1", "2024-03-17=2"}));
  EXPECT_EQ(keys(DateMethod::Hour, jan, mar), (QStringList{"23=1", "0=1", "9=2", "14=2"}));
}

TEST(StatisticsCharts, AxisMaximumIsTheNextHundredAbove) {
  struct Case {
    QList<QList<double>> series;
    qint64 max;
  };
  const Case cases[] = {
      {{}, 100},                      // nothing drawn
      {{{}}, 100},                    // a series without points
      {{{250}}, 300},                 //
      {{{300}}, 400},                 // a round hundred still gets room above it
      {{{0, -40}}, 100},              // nothing positive
      {{{99.9}}, 100},                // truncated to 99
      {{{120, 30}, {455.5, 8}}, 500},  // the largest of every series drawn
      {{{1e6 + 0.5}}, 1000100},
  };
  for (const Case& c : cases) {
    QList<ChartSeries> series;
    for (const auto& values : c.series) series << ChartSeries{"s", Qt::blue, "件", {}, values};
    EXPECT_EQ(lists::AxisMaximum(series), c.max) << (c.series.isEmpty() ? -1 : c.series.size());
  }
}

// More items than a chart has room for: the largest by the measure, in the list's order, and
// "其他" holding the rest of every column, so the items still add up to the list's totals.
TEST(StatisticsCharts, ItemsBeyondTheRoomGoIntoOther) {
  lists::StatisticsTable t;
  t.labels = {"a", "b", "c", "其他", "d", "e"};
  t.numbers = {{5, 9, 1, 7, 9, 2}, {10, 20, 30, 40, 50, 60}};
  struct Case {
    int column, room;
    QStringList labels;
    QList<double> first, second;
  };
  const Case cases[] = {
      {2, 6, {"a", "b", "c", "其他", "d", "e"}, {5, 9, 1, 7, 9, 2}, {10, 20, 30, 40, 50, 60}},  // they fit
      // The three largest of column 2 (9, 9, then 5; the group "其他" joins the rest).
      {2, 4, {"a", "b", "d", "其他"}, {5, 9, 9, 10}, {10, 20, 50, 130}},
      {3, 3, {"d", "e", "其他"}, {9, 2, 22}, {50, 60, 100}},  // by column 3
      {2, 1, {"其他"}, {33}, {210}},
  };
  for (const Case& c : cases) {
    const lists::StatisticsTable shown = lists::ChartItems(t, c.column, c.room);
    EXPECT_EQ(shown.labels, c.labels) << c.column << "/" << c.room;
    EXPECT_EQ(shown.numbers.value(0), c.first) << c.column << "/" << c.room;
    EXPECT_EQ(shown.numbers.value(1), c.second) << c.column << "/" << c.room;
  }
}

TEST(StatisticsCharts, ColoursConvertFromWindowsColourValues) {
  EXPECT_EQ(lists::ColourFromBgr(0xFF0000), QColor(0, 0, 255));   // blue
  EXPECT_EQ(lists::ColourFromBgr(0x00FFFF), QColor(255, 255, 0));  // yellow
  EXPECT_EQ(lists::ColourFromBgr(0x0000FF), QColor(255, 0, 0));   // red
  EXPECT_EQ(lists::ColourFromBgr(0x00FF00), QColor(0, 255, 0));   // green
  EXPECT_EQ(lists::ColourFromBgr(0x0080FF), QColor(255, 128, 0));  // orange
}

class StatisticsPage : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    lists::StatisticsPaneSpec spec;
    spec.listName = "超级列表框4";
    spec.valueCaptions = {"数量统计", "成本金额合计", "销售金额合计"};
    spec.buttonName = "统计按钮仓库";
    spec.measures = {{"数量", "销售数量", Qt::blue, Qt::blue, "件", 2},
                     {"成本额", "销售金额", Qt::yellow, QColor(255, 128, 0), "元", 3},
                     {"销售额", "销售利润", Qt::red, Qt::red, "元", 4}};
    spec.optionNames = {"数量", "成本额", "销售额"};
    pane = new lists::StatisticsPane(&host, spec);
    host.resize(700, 420);
    lists::FillTotalsList(pane->list(), "select '衬衫', 250, 1000, 1500 union all select '长裤', 40, -20, 600");
  }
  QAbstractButton* option(const char* name) { return host.findChild<QAbstractButton*>(QString::fromUtf8(name)); }

  QWidget host;
  lists::StatisticsPane* pane = nullptr;
  prompts::ScriptedPrompts scripted;
  prompts::ScopedPrompts installed{&scripted};
};

TEST_F(StatisticsPage, ChartsReadTheListBackLessTheEmptyAndTotalRows) {
  ASSERT_EQ(pane->list()->rowCount(), 4);
  pane->drawCharts();
  // Pie: the first measure at start, a slice per item.
  ASSERT_EQ(pane->pieSlices().size(), 2);
  EXPECT_EQ(pane->pieSlices()[0].label, "衬衫");
  EXPECT_EQ(pane->pieSlices()[1].value, 40);
  // A chart is drawn when its page is shown, not before.
  EXPECT_TRUE(pane->pieView()->chart()->series().isEmpty());
  pane->tabs()->setCurrentIndex(lists::StatisticsPane::PiePage);
  auto* pie = qobject_cast<QPieSeries*>(pane->pieView()->chart()->series().value(0));
  ASSERT_TRUE(pie);
  EXPECT_EQ(pie->count(), 2);
  EXPECT_EQ(pie->slices()[0]->label(), "衬衫 250件");
  EXPECT_EQ(pane->pieView()->chart()->title(), "销售统计饼型图");

  // Bar: the ticked measures in their order, with their titles, colours and the axis rule.
  option("选择框成本额")->setChecked(true);
  pane->drawBar();
  pane->tabs()->setCurrentIndex(lists::StatisticsPane::BarPage);
  ASSERT_EQ(pane->barSeries().size(), 2);
  EXPECT_EQ(pane->barSeries()[0].title, "销售数量");
  EXPECT_EQ(pane->barSeries()[1].title, "销售金额");
  EXPECT_EQ(pane->barSeries()[1].colour, QColor(Qt::yellow));
  EXPECT_EQ(pane->barSeries()[1].values, (QList<double>{1000, -20}));
  EXPECT_EQ(pane->barAxisMaximum(), 1100);
  auto* bars = qobject_cast<QBarSeries*>(pane->barView()->chart()->series().value(0));
  ASSERT_TRUE(bars);
  ASSERT_EQ(bars->count(), 2);
  EXPECT_EQ(bars->barSets()[1]->label(), "销售金额");
  EXPECT_EQ(bars->barSets()[1]->color(), QColor(Qt::yellow));
  auto* axis = qobject_cast<QValueAxis*>(pane->barView()->chart()->axes(Qt::Vertical).value(0));
  ASSERT_TRUE(axis);
  EXPECT_EQ(axis->max(), 1100);
  EXPECT_EQ(axis->min(), -100);  // room for the loss

  // Line: its own colours.
  option("选择框成本额1")->setChecked(true);
  option("选择框数量1")->setChecked(false);
  pane->tabs()->setCurrentIndex(lists::StatisticsPane::LinePage);
  pane->drawLine();
  ASSERT_EQ(pane->lineSeries().size(), 1);
  EXPECT_EQ(pane->lineSeries()[0].colour, QColor(255, 128, 0));
  auto* line = qobject_cast<QLineSeries*>(pane->lineView()->chart()->series().value(0));
  ASSERT_TRUE(line);
  EXPECT_EQ(line->count(), 2);
  EXPECT_EQ(line->name(), "销售金额");
}

TEST_F(StatisticsPage, ClickingAnOptionRedrawsItsChartAndNoBoxLeftTicksTheFirst) {
  pane->drawCharts();
  QTest::mouseClick(option("单选框销售额"), Qt::LeftButton);
  EXPECT_EQ(pane->pieSlices()[0].value, 1500);
  // Unticking the only box: the next drawing ticks 数量 again.
  QTest::mouseClick(option("选择框数量"), Qt::LeftButton);
  EXPECT_TRUE(option("选择框数量")->isChecked());
  ASSERT_EQ(pane->barSeries().size(), 1);
  EXPECT_EQ(pane->barSeries()[0].title, "销售数量");
  EXPECT_EQ(pane->barAxisMaximum(), 300);  // 250 → 300

  // With no rows the charts have no points and the axis goes to 100.
  lists::FillTotalsList(pane->list(), "select 'x', 1, 2, 3 where 0");
  pane->drawCharts();
  EXPECT_TRUE(pane->pieSlices().isEmpty());
  ASSERT_EQ(pane->barSeries().size(), 1);
  EXPECT_TRUE(pane->barSeries()[0].values.isEmpty());
  EXPECT_EQ(pane->barAxisMaximum(), 100);
  EXPECT_EQ(pane->lineAxisMaximum(), 100);
}

TEST_F(StatisticsPage, AStartLaterThanTheEndIsRefused) {
  const QDateTime day(QDate(2024, 5, 7), QTime(0, 0));
  pane->setStart(day);
  pane->setEnd(day);
  EXPECT_TRUE(pane->checkDates());  // equal passes
  pane->setStart(day.addSecs(1));
  EXPECT_FALSE(pane->checkDates());
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"起始时间不能大于或等于结束时间！"});
  EXPECT_EQ(scripted.records[0].anchor, pane->startBox());
  // The warehouse renames the options per data kind.
  pane->setMeasureCaptions({"账面", "盘点", "差额"});
  EXPECT_EQ(option("单选框成本额")->text(), "盘点");
  EXPECT_EQ(option("选择框销售额1")->text(), "差额");
}

}  // namespace
}  // namespace sk::test
