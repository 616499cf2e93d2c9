#pragma once
// The statistics page of the sales and warehouse windows: the conditions (分组框3 "统计条件":
// 组合框2 the field, 组合框3 the method, 日期框1 and 日期框2 the period, the 统计 button) over
// the tab control 高级选择夹3 with the statistics list (统计列表), a pie chart (饼型统计,
// 饼形图控件1 with the radio buttons of 分组框4), a bar chart (柱型统计, 柱状图控件1 with the
// check boxes of 分组框5) and a line chart (线型统计, 曲线图控件1 with those of 分组框6).
//
// The window fills the combo boxes, computes the statistics into list() (fillList) and then
// calls drawCharts(); the charts draw the list's rows. Clicking an option box redraws its
// chart. A chart is drawn when its page is shown: drawing one whose page is hidden only marks
// it for the next showing, so a statistics step costs its query and the list whatever the
// number of groups. What each chart shows comes from the plain functions of StatisticsCharts.
#include "lists/StatisticsCharts.h"
#include "lists/TotalsList.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantList>

class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QWidget;
class QAbstractButton;

class QChartView;

namespace sk::ui {
class ReportList;
}

namespace sk::lists {

struct StatisticsPaneSpec {
  QString listName;           // 超级列表框2
  QStringList valueCaptions;  // the list's columns 2 …: 数量统计, 金额统计 …
  QString buttonName;         // 统计按钮销售
  QList<StatisticsMeasure> measures;
  // Per measure the name part of its option boxes: "数量" gives 单选框数量, 选择框数量, 选择框数量1.
  QStringList optionNames;
};

class StatisticsPane : public QObject {
  Q_OBJECT
 public:
  enum Page { ListPage = 0, PiePage, BarPage, LinePage };

  // Builds the conditions and the tab control into host (the window's statistics page).
  StatisticsPane(QWidget* host, StatisticsPaneSpec spec);

  QGroupBox* conditions() const { return conditions_; }
  QComboBox* fieldBox() const { return field_; }
  QComboBox* methodBox() const { return method_; }
  QDateTimeEdit* startBox() const { return start_; }
  QDateTimeEdit* endBox() const { return end_; }
  QPushButton* computeButton() const { return button_; }
  QTabWidget* tabs() const { return tabs_; }
  ui::ReportList* list() const { return list_; }
  QChartView* pieView() const { return pieView_; }
  QChartView* barView() const { return barView_; }
  QChartView* lineView() const { return lineView_; }
  const QList<StatisticsMeasure>& measures() const { return spec_.measures; }

  // The period; start and end are read as date and time.
  QDateTime start() const;
  QDateTime end() const;
  void setStart(const QDateTime& t);
  void setEnd(const QDateTime& t);
  // False (with the balloon at 日期框1) when the start is later than the end; equal passes.
  bool checkDates() const;
  // "From the beginning": the start when nothing narrows the period (1800-01-01).
  static QDateTime earliest();
  // The period for the field and method chosen: a field other than the date from the beginning
  // to now; the date field keeps its end and starts, by method 0, 1, 2 (year, month, day), at
  // the beginning, on 1 January of the end's year, or on the 1st of the end's month.
  void presetDates(bool dateField, const QDateTime& now);
  // The method and period of the current node of a date tree (root, years, months, days): the
  // root by year from the first year to the end of the last day's year, a year by month over
  // the year, a month by day from its 1st to its own last day, a day by day over that day.
  void followDateNode(const QTreeWidget* tree);
  // Selects the method whose text is text, when there is one (a category of the tree).
  void chooseMethod(const QString& text);
  // The methods of a name field: first (all of them), then each category of categoryTable.
  void fillCategoryMethods(const QString& first, const QString& categoryTable);

  // The option boxes' captions (the warehouse renames them per data kind).
  void setMeasureCaptions(const QStringList& captions);
  // The measure of the pie (the radio button chosen), the ticked measures of the other two.
  int pieMeasure() const;
  QList<bool> barTicked() const;
  QList<bool> lineTicked() const;

  // Fills the statistics list from a grouping query (FillTotalsList, beside the window thread,
  // with no time limit), keeping its numbers for the charts; the charts stay as they were until
  // they are drawn. then runs once the rows are in; not when the query failed (said, the list
  // kept) or the window closed meanwhile.
  void fillList(TotalsQueryMaker query, std::function<void(const TotalsQuery&)> then = {});
  void fillList(const QString& sql, const QVariantList& args = {}, std::function<void(const TotalsQuery&)> then = {});
  // The items charted: the list's rows but the empty and the "合计：" row.
  const StatisticsTable& items();
  // Each chart takes the list's rows; the one whose page is shown is drawn at once.
  void drawPie();
  // Ticks the first box when none is ticked, then draws.
  void drawBar();
  void drawLine();
  void drawCharts();

  // What the charts show, or will show when their page is next shown, since they last took
  // the list's rows.
  const QList<PieSlice>& pieSlices();
  const QList<ChartSeries>& barSeries();
  const QList<ChartSeries>& lineSeries();
  qint64 barAxisMaximum();
  qint64 lineAxisMaximum();

 signals:
  // 组合框2 / 组合框3 chosen by the user.
  void fieldChosen(int index);
  void methodChosen(int index);
  // The 统计 button.
  void computeRequested();

 private:
  enum Chart { Pie = 0, Bar, Line, Charts };
  // A chart's rows and what it makes of them.
  struct ChartState {
    StatisticsTable items;
    bool counted = false;  // slices or series worked out from items
    bool drawn = false;    // on the screen as worked out
  };

  QWidget* chartPage(QChartView*& view, const QString& viewName, const QString& groupName,
                     QList<QAbstractButton*>& options, bool radio, const QString& suffix);
  QList<bool> ticked(const QList<QAbstractButton*>& boxes) const;
  // The chart takes the list's rows, and is drawn when its page is shown.
  void take(Chart chart);
  void count(Chart chart);
  void drawShown();
  void drawPieChart();
  void drawSeries(QChartView* view, const QList<ChartSeries>& series, ChartKind kind, qint64 max);

  StatisticsPaneSpec spec_;
  QGroupBox* conditions_ = nullptr;
  QComboBox* field_ = nullptr;
  QComboBox* method_ = nullptr;
  QDateTimeEdit* start_ = nullptr;
  QDateTimeEdit* end_ = nullptr;
  QPushButton* button_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  ui::ReportList* list_ = nullptr;
  QChartView* pieView_ = nullptr;
  QChartView* barView_ = nullptr;
  QChartView* lineView_ = nullptr;
  QList<QAbstractButton*> pieOptions_, barOptions_, lineOptions_;
  // The list's numbers as the last fill gave them; read back from its texts once the list
  // changed otherwise.
  StatisticsTable listItems_;
  bool listItemsKnown_ = false;
  ChartState charts_[Charts];
  QList<PieSlice> pie_;
  QString pieUnit_;
  QList<ChartSeries> bar_, line_;
  qint64 barMax_ = 100, lineMax_ = 100;
};

// The methods of the statistics field 按商品细分 (goods details), in the order of the keys they
// group by: name, variety, colour, season, size, sale price, cost price, points.
const QStringList& GoodsDetailMethods();

// The chart titles both windows give their statistics charts.
inline const QString PieChartTitle = QStringLiteral("销售统计饼型图");
inline const QString BarChartTitle = QStringLiteral("销售统计柱状图");
inline const QString LineChartTitle = QStringLiteral("销售统计曲线图");

}  // namespace sk::lists
