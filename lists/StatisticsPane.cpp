/*
 * Builds a statistics page and draws its three charts from the list's rows. The list's numbers are
 * cached in listItems_, filled by fillList or read back lazily by items(), and any model change
 * clears the cache. Each chart keeps a ChartState. take() hands the chart the current items and
 * clears counted and drawn, count() works out slices or series once per take, and drawShown()
 * draws only the chart whose tab is current. Because of this, drawCharts() draws at most one
 * chart, and switching tabs draws the others later from what they took.
 */
#include "lists/StatisticsPane.h"

#include "frame/SharedRoutines.h"
#include "lists/CategoryTree.h"
#include "lists/DateGrouping.h"
#include "lists/TotalsList.h"
#include "platform/text/NumberText.h"
#include "lists/TreeItems.h"
#include "ui/Busy.h"
#include "ui/ReportList.h"

#include <QAbstractItemModel>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace sk::lists {

namespace {

// The narrowest an option group may be.
constexpr int kOptionWidth = 64;
// Category labels that still fit side by side under a chart.
constexpr int kLevelLabels = 12;

// An option group as narrow as the form has it, or as wide as its longest caption needs.
void fitOptionGroup(QWidget* group) {
  if (group) group->setFixedWidth(std::max(kOptionWidth, group->sizeHint().width()));
}

// Each chart gets an 11-point bold title, small margins and a legend at the bottom.
QChart* newChart(const QString& title) {
  auto* chart = new QChart;
  chart->setTitle(title);
  QFont f = chart->titleFont();
  f.setPointSize(11);
  f.setBold(true);
  chart->setTitleFont(f);
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart->legend()->setAlignment(Qt::AlignBottom);
  return chart;
}

QChartView* newView(const QString& name, const QString& title) {
  auto* view = new QChartView(newChart(title));
  view->setObjectName(name);
  view->setRenderHint(QPainter::Antialiasing);
  // This minimum keeps a chart from collapsing to nothing inside its tab when the window is small.
  view->setMinimumSize(120, 100);
  return view;
}

QDateTime dayStart(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// A whole number of a date node's text ("2024", "5"); 0 when it is none.
int number(const QString& text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  return ok ? v : 0;
}

QString valueText(double v, const QString& unit) { return values::NumberText(v) + unit; }

// The lower end of the value axis: 0, or the next multiple of 100 below a negative value
// (a loss in the profit column).
qint64 axisMinimum(const QList<ChartSeries>& series) {
  double low = 0;
  for (const ChartSeries& s : series)
    for (double v : s.values)
      if (std::isfinite(v) && v < low) low = v;
  // For example, a lowest value of −250 gives m = 250 and −300, while −300 gives −400, mirroring
  // AxisMaximum.
  if (low >= 0 || low < -9e18) return 0;
  const qint64 m = qint64(std::trunc(-low));
  return -(m + 100 - m % 100);
}

}  // namespace

// Every widget and layout is parented to host or to one of its children, so host owns them. The
// pane itself is a child of host as well.
StatisticsPane::StatisticsPane(QWidget* host, StatisticsPaneSpec spec) : QObject(host), spec_(std::move(spec)) {
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(3);

  conditions_ = new QGroupBox(QStringLiteral("统计条件"), host);
  conditions_->setObjectName(QStringLiteral("分组框3"));
  auto* row = new QHBoxLayout(conditions_);
  row->setContentsMargins(6, 2, 6, 4);
  row->setSpacing(4);
  auto label = [this, row](const QString& text) { row->addWidget(new QLabel(text, conditions_)); };
  auto dateBox = [this](const char* name) {
    auto* box = new QDateTimeEdit(conditions_);
    box->setObjectName(QString::fromUtf8(name));
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    box->setCalendarPopup(true);
    // The dates allowed start at year 100; a smaller date passed to setStart is held at this
    // minimum.
    box->setMinimumDate(QDate(100, 1, 1));
    box->setMinimumWidth(104);
    return box;
  };
  label(QStringLiteral("统计字段："));
  field_ = new QComboBox(conditions_);
  field_->setObjectName(QStringLiteral("组合框2"));
  field_->setMinimumContentsLength(6);
  // Only the two combo boxes stretch across the row; the date boxes and the button keep their
  // sizes.
  row->addWidget(field_, 1);
  label(QStringLiteral("统计方法："));
  method_ = new QComboBox(conditions_);
  method_->setObjectName(QStringLiteral("组合框3"));
  method_->setMinimumContentsLength(6);
  row->addWidget(method_, 1);
  label(QStringLiteral("开始时间："));
  start_ = dateBox("日期框1");
  row->addWidget(start_);
  label(QStringLiteral("结束时间："));
  end_ = dateBox("日期框2");
  row->addWidget(end_);
  button_ = new QPushButton(QStringLiteral("统 计(F5)"), conditions_);
  button_->setObjectName(spec_.buttonName);
  row->addWidget(button_);
  layout->addWidget(conditions_);

  tabs_ = new QTabWidget(host);
  tabs_->setObjectName(QStringLiteral("高级选择夹3"));
  auto* listPage = new QWidget;
  auto* listLayout = new QVBoxLayout(listPage);
  listLayout->setContentsMargins(1, 1, 1, 1);
  list_ = new ui::ReportList(listPage);
  list_->setObjectName(spec_.listName);
  // Column 0 has no caption, and column 1 holds the group labels. The value columns therefore
  // start at 2, which is the column StatisticsItems and StatisticsMeasure::column count from.
  list_->addColumn(QString(), 20);
  list_->addColumn(QStringLiteral("统计字段"), 90);
  for (const QString& c : spec_.valueCaptions) list_->addColumn(c, 90);
  listLayout->addWidget(list_);
  tabs_->addTab(listPage, QStringLiteral("统计列表"));
  // The pie gets radio buttons because it shows one measure, and the bar and line charts get check
  // boxes. The line chart's suffix "1" keeps its box names apart from the bar chart's.
  tabs_->addTab(chartPage(pieView_, QStringLiteral("饼形图控件1"), QStringLiteral("分组框4"), pieOptions_, true, {}),
                QStringLiteral("饼型统计"));
  tabs_->addTab(chartPage(barView_, QStringLiteral("柱状图控件1"), QStringLiteral("分组框5"), barOptions_, false, {}),
                QStringLiteral("柱型统计"));
  tabs_->addTab(chartPage(lineView_, QStringLiteral("曲线图控件1"), QStringLiteral("分组框6"), lineOptions_, false,
                          QStringLiteral("1")),
                QStringLiteral("线型统计"));
  // The titles are set here because newView builds each chart with an empty title.
  pieView_->chart()->setTitle(PieChartTitle);
  barView_->chart()->setTitle(BarChartTitle);
  lineView_->chart()->setTitle(LineChartTitle);
  layout->addWidget(tabs_, 1);

  // At start the first measure is chosen on every chart.
  if (!pieOptions_.isEmpty()) pieOptions_[0]->setChecked(true);
  if (!barOptions_.isEmpty()) barOptions_[0]->setChecked(true);
  if (!lineOptions_.isEmpty()) lineOptions_[0]->setChecked(true);
  // clicked fires only on a user click (or click()), not on setChecked. The checks made in code
  // below therefore never redraw by themselves.
  for (QAbstractButton* b : pieOptions_) connect(b, &QAbstractButton::clicked, this, &StatisticsPane::drawPie);
  for (QAbstractButton* b : barOptions_) connect(b, &QAbstractButton::clicked, this, &StatisticsPane::drawBar);
  for (QAbstractButton* b : lineOptions_) connect(b, &QAbstractButton::clicked, this, &StatisticsPane::drawLine);

  // Numbers kept from a fill no longer hold once the list changes some other way.
  const auto forget = [this] { listItemsKnown_ = false; };
  connect(list_->model(), &QAbstractItemModel::modelReset, this, forget);
  connect(list_->model(), &QAbstractItemModel::layoutChanged, this, forget);
  connect(list_->model(), &QAbstractItemModel::dataChanged, this, forget);
  connect(list_->model(), &QAbstractItemModel::rowsInserted, this, forget);
  connect(list_->model(), &QAbstractItemModel::rowsRemoved, this, forget);
  // Showing a chart page draws its chart if it has not been drawn since its last take(). Showing
  // the list page does nothing.
  connect(tabs_, &QTabWidget::currentChanged, this, &StatisticsPane::drawShown);

  // activated fires only on a user choice, so a method set in code, as in followDateNode, is not
  // passed on.
  connect(field_, &QComboBox::activated, this, &StatisticsPane::fieldChosen);
  connect(method_, &QComboBox::activated, this, &StatisticsPane::methodChosen);
  connect(button_, &QPushButton::clicked, this, &StatisticsPane::computeRequested);
}

// Makes one chart tab: the view in view, and one option box per measure appended to options. The
// boxes are named "单选框" or "选择框", followed by optionNames[i] (or the caption when optionNames has
// no entry) and then suffix.
QWidget* StatisticsPane::chartPage(QChartView*& view, const QString& viewName, const QString& groupName,
                                   QList<QAbstractButton*>& options, bool radio, const QString& suffix) {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(1, 1, 1, 1);
  row->setSpacing(2);
  view = newView(viewName, QString());
  row->addWidget(view, 1);
  auto* column = new QVBoxLayout;
  column->addStretch(1);
  auto* group = new QGroupBox(QStringLiteral("统计字段"), page);
  group->setObjectName(groupName);
  auto* boxes = new QVBoxLayout(group);
  boxes->setContentsMargins(4, 2, 2, 4);
  boxes->setSpacing(2);
  // Only the radio buttons are made exclusive. Any set of check boxes may be ticked, including
  // none.
  auto* exclusive = radio ? new QButtonGroup(group) : nullptr;
  for (int i = 0; i < spec_.measures.size(); ++i) {
    const QString part = i < spec_.optionNames.size() ? spec_.optionNames[i] : spec_.measures[i].caption;
    QAbstractButton* b = radio ? static_cast<QAbstractButton*>(new QRadioButton(spec_.measures[i].caption, group))
                               : static_cast<QAbstractButton*>(new QCheckBox(spec_.measures[i].caption, group));
    b->setObjectName((radio ? QStringLiteral("单选框") : QStringLiteral("选择框")) + part + suffix);
    if (exclusive) exclusive->addButton(b);
    boxes->addWidget(b);
    options << b;
  }
  fitOptionGroup(group);
  column->addWidget(group);
  row->addLayout(column);
  return page;
}

QDateTime StatisticsPane::start() const { return start_->dateTime(); }
QDateTime StatisticsPane::end() const { return end_->dateTime(); }
void StatisticsPane::setStart(const QDateTime& t) { start_->setDateTime(t); }
void StatisticsPane::setEnd(const QDateTime& t) { end_->setDateTime(t); }

const QStringList& GoodsDetailMethods() {
  static const QStringList methods = {QStringLiteral("按名称分"), QStringLiteral("按品种分"), QStringLiteral("按颜色分"),
                                      QStringLiteral("按季节分"), QStringLiteral("按尺码分"), QStringLiteral("按售价分"),
                                      QStringLiteral("按进价分"), QStringLiteral("按积分分")};
  return methods;
}

QDateTime StatisticsPane::earliest() { return QDateTime(QDate(1800, 1, 1), QTime(0, 0)); }

// When the field is not the date, both ends are set. When it is, only the start changes and the
// end is kept. For example, with end 2024-05-20, method 1 starts on 2024-01-01 00:00 and method 2
// on 2024-05-01. Any other method leaves the start as it was.
void StatisticsPane::presetDates(bool dateField, const QDateTime& now) {
  if (!dateField) {
    setStart(earliest());
    setEnd(now);
    return;
  }
  const QDate e = end().date();
  switch (method_->currentIndex()) {
    case 0: setStart(earliest()); break;
    case 1: setStart(dayStart(QDate(e.year(), 1, 1))); break;
    case 2: setStart(dayStart(QDate(e.year(), e.month(), 1))); break;
    default: break;
  }
}

void StatisticsPane::followDateNode(const QTreeWidget* tree) {
  const QTreeWidgetItem* node = tree ? tree->currentItem() : nullptr;
  if (!node) return;
  const QStringList path = treePath(node);
  auto period = [this](const QDate& from, const QDate& to) {
    if (!from.isValid() || !to.isValid()) return;
    setStart(dayStart(from));
    setEnd(dayStart(to));
  };
  // The depth of the path picks the case. A case only sets the period when its dates are valid,
  // since period() ignores an invalid date. A path longer than 3 changes nothing.
  switch (path.size()) {
    case 0: {
      method_->setCurrentIndex(0);
      // From the first year of the tree to the year of its last day.
      const QTreeWidgetItem* firstYear = treeItemAt(tree, 1);
      const QTreeWidgetItem* last = treeItemAt(tree, treeItemCount(tree) - 1);
      const QTreeWidgetItem* lastYear = last && last->parent() ? last->parent()->parent() : nullptr;
      // The period is only set when both year texts read as positive numbers; otherwise only the
      // method changes.
      if (firstYear && lastYear && number(firstYear->text(0)) > 0 && number(lastYear->text(0)) > 0)
        period(QDate(number(firstYear->text(0)), 1, 1), QDate(number(lastYear->text(0)), 12, 31));
      break;
    }
    case 1:
      method_->setCurrentIndex(1);
      // For example, the node "2024" chooses method 1 and the period 2024-01-01 to 2024-12-31.
      if (number(path[0]) > 0) period(QDate(number(path[0]), 1, 1), QDate(number(path[0]), 12, 31));
      break;
    case 2: {
      const int y = number(path[0]), m = number(path[1]);
      method_->setCurrentIndex(2);
      // A month text that is no number gives month 0 and an invalid start date, so the period is
      // left as it was.
      period(QDate(y, m, 1), LastDayOfMonth(y, m));  // the month's own last day
      break;
    }
    case 3: {
      const QDate day(number(path[0]), number(path[1]), number(path[2]));
      method_->setCurrentIndex(2);
      // The start and end are both midnight of that day.
      period(day, day);
      break;
    }
    default: break;
  }
}

void StatisticsPane::chooseMethod(const QString& text) { SelectItemText(method_, text); }

void StatisticsPane::fillCategoryMethods(const QString& first, const QString& categoryTable) {
  FillCategoryCombo(method_, categoryTable, QString());
  // first is inserted after the fill, so it is always index 0.
  method_->insertItem(0, first);
}

bool StatisticsPane::checkDates() const {
  // Equal start and end pass the check.
  if (start() <= end()) return true;
  ShowBalloonTip(start_, QStringLiteral("起始时间不能大于或等于结束时间！"));
  return false;
}

void StatisticsPane::setMeasureCaptions(const QStringList& captions) {
  for (const QList<QAbstractButton*>* options : {&pieOptions_, &barOptions_, &lineOptions_}) {
    for (int i = 0; i < options->size() && i < captions.size(); ++i) (*options)[i]->setText(captions[i]);
    // The captions change the widths of the boxes, so each group is refitted. All the boxes of a
    // chart share one group, which is the first box's parent.
    if (!options->isEmpty()) fitOptionGroup(options->first()->parentWidget());
  }
}

int StatisticsPane::pieMeasure() const {
  for (int i = 0; i < pieOptions_.size(); ++i)
    if (pieOptions_[i]->isChecked()) return i;
  // -1 means no radio button is chosen; the pie then has no slices.
  return -1;
}

QList<bool> StatisticsPane::ticked(const QList<QAbstractButton*>& boxes) const {
  QList<bool> out;
  for (QAbstractButton* b : boxes) out << b->isChecked();
  return out;
}

QList<bool> StatisticsPane::barTicked() const { return ticked(barOptions_); }
QList<bool> StatisticsPane::lineTicked() const { return ticked(lineOptions_); }

void StatisticsPane::fillList(TotalsQueryMaker query, std::function<void(const TotalsQuery&)> then) {
  FillTotalsList(list_, std::move(query), [this, then = std::move(then)](const TotalsQuery& q, const StatisticsTable& numbers) {
    // The numbers FillTotalsList hands over become the cache, so items() does not have to parse
    // the list's texts.
    listItems_ = numbers;
    listItemsKnown_ = true;
    if (then) then(q);
  });
}

void StatisticsPane::fillList(const QString& sql, const QVariantList& args, std::function<void(const TotalsQuery&)> then) {
  // The fixed query is wrapped in a maker that ignores the connection.
  fillList([query = TotalsQuery{sql, args}](db::Connection&) { return query; }, std::move(then));
}

const StatisticsTable& StatisticsPane::items() {
  // When the cache is not known, the numbers are parsed from the list's texts, and a text that is
  // no number reads as 0.
  if (!listItemsKnown_) {
    listItems_ = StatisticsItems(list_);
    listItemsKnown_ = true;
  }
  return listItems_;
}

void StatisticsPane::take(Chart chart) {
  ChartState& c = charts_[chart];
  c.items = items();  // shared, not copied
  // Clearing both flags makes the next count() or drawShown() work from the new items.
  c.counted = false;
  c.drawn = false;
}

void StatisticsPane::count(Chart chart) {
  ChartState& c = charts_[chart];
  // A chart is counted once per take(). Changing the options without a take() does not recount it.
  if (c.counted) return;
  c.counted = true;
  if (chart == Pie) {
    const int m = pieMeasure();
    // The pie keeps the 11 largest items by its measure, plus "其他".
    pie_ = m >= 0 ? PieSlices(ChartItems(c.items, spec_.measures[m].column, PieRoom), spec_.measures[m])
                  : QList<PieSlice>();
    pieUnit_ = m >= 0 ? spec_.measures[m].unit : QString();
    return;
  }
  const QList<bool> on = chart == Bar ? barTicked() : lineTicked();
  // The largest items by the first measure drawn.
  const int first = int(on.indexOf(true));
  const StatisticsTable shown =
      first >= 0 && first < spec_.measures.size() ? ChartItems(c.items, spec_.measures[first].column, SeriesRoom) : c.items;
  if (chart == Bar) {
    bar_ = StatisticsSeries(shown, spec_.measures, on, ChartKind::Bar);
    // Each chart keeps its own axis maximum, worked out from the series it draws.
    barMax_ = AxisMaximum(bar_);
  } else {
    line_ = StatisticsSeries(shown, spec_.measures, on, ChartKind::Line);
    lineMax_ = AxisMaximum(line_);
  }
}

void StatisticsPane::drawShown() {
  const int page = tabs_->currentIndex();
  if (page < PiePage || page > LinePage) return;
  // Pages 1 to 3 map to the charts 0 to 2, so the order of the Page and Chart enums must match.
  const Chart chart = Chart(page - PiePage);
  if (charts_[chart].drawn) return;
  // A ui::Busy over tabs_ is held while the chart is counted and drawn.
  const ui::Busy drawing(tabs_);
  count(chart);
  // drawn is set before drawing, so a chart is drawn at most once per take().
  charts_[chart].drawn = true;
  switch (chart) {
    case Pie: drawPieChart(); break;
    case Bar: drawSeries(barView_, bar_, ChartKind::Bar, barMax_); break;
    default: drawSeries(lineView_, line_, ChartKind::Line, lineMax_); break;
  }
}

void StatisticsPane::drawPie() {
  // When the pie page is hidden, the pie only takes the rows here and is drawn when its page is
  // shown.
  take(Pie);
  drawShown();
}

void StatisticsPane::drawBar() {
  // Unticking the last box ticks the first one again, so a bar chart always has a series.
  // setChecked does not emit clicked, so this does not call drawBar again.
  if (!barOptions_.isEmpty() && !barTicked().contains(true)) barOptions_[0]->setChecked(true);
  take(Bar);
  drawShown();
}

void StatisticsPane::drawLine() {
  if (!lineOptions_.isEmpty() && !lineTicked().contains(true)) lineOptions_[0]->setChecked(true);
  take(Line);
  drawShown();
}

void StatisticsPane::drawCharts() {
  // All three charts take the same current items, and only the one on the current page is drawn
  // now.
  drawPie();
  drawBar();
  drawLine();
}

const QList<PieSlice>& StatisticsPane::pieSlices() {
  // Each accessor counts its chart first if needed, so it returns what the chart shows or will
  // show.
  count(Pie);
  return pie_;
}

const QList<ChartSeries>& StatisticsPane::barSeries() {
  count(Bar);
  return bar_;
}

const QList<ChartSeries>& StatisticsPane::lineSeries() {
  count(Line);
  return line_;
}

qint64 StatisticsPane::barAxisMaximum() {
  count(Bar);
  return barMax_;
}

qint64 StatisticsPane::lineAxisMaximum() {
  count(Line);
  return lineMax_;
}

void StatisticsPane::drawPieChart() {
  QChart* chart = pieView_->chart();
  chart->removeAllSeries();  // deletes the old series and its slices
  // The slices are made whole before they join the series, and join it at once: the series
  // lays its slices out once, not once per slice.
  QList<QPieSlice*> slices;
  slices.reserve(pie_.size());
  for (const PieSlice& s : pie_) {
    // A pie has no room for a loss: a value below 0 keeps its label and takes no share.
    auto* slice = new QPieSlice(s.label + QLatin1Char(' ') + valueText(s.value, pieUnit_), std::max(s.value, 0.0));
    slice->setColor(s.colour);
    slice->setLabelVisible(true);
    slices << slice;
  }
  auto* series = new QPieSeries;
  // The pie fills 0.62 of the chart, which leaves room around it for the slice labels.
  series->setPieSize(0.62);
  series->append(slices);
  chart->addSeries(series);
  // The legend is hidden when there are no slices.
  chart->legend()->setVisible(!pie_.isEmpty());
}

// Draws bar or line series on one shared pair of axes. Both axes are created on the first draw and
// kept afterwards, with a range from axisMinimum to max. The categories come from the first
// series' labels, which match every series because all of them come from one table.
void StatisticsPane::drawSeries(QChartView* view, const QList<ChartSeries>& series, ChartKind kind, qint64 max) {
  QChart* chart = view->chart();
  chart->removeAllSeries();  // deletes the old series, their sets and points
  // The two axes are the chart's for good: the new series take them over.
  auto* categories = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
  auto* values = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
  if (!categories) {
    categories = new QBarCategoryAxis(chart);
    chart->addAxis(categories, Qt::AlignBottom);
  }
  if (!values) {
    values = new QValueAxis(chart);
    values->setLabelFormat(QStringLiteral("%.0f"));
    values->setTickCount(6);
    chart->addAxis(values, Qt::AlignLeft);
  }
  categories->setCategories(series.isEmpty() ? QStringList() : series.first().labels);
  // A month of days or more stand upright under their bars, so that each keeps its whole label.
  const bool upright = categories->count() > kLevelLabels;
  categories->setLabelsAngle(upright ? -90 : 0);
  categories->setTruncateLabels(!upright);
  values->setRange(double(axisMinimum(series)), double(max));

  if (kind == ChartKind::Bar) {
    auto* bars = new QBarSeries;
    for (const ChartSeries& s : series) {
      auto* set = new QBarSet(s.title);
      set->setColor(s.colour);
      set->setBorderColor(s.colour.darker(130));
      // One bar set per measure, so each category gets the measures' bars side by side.
      set->append(s.values);
      bars->append(set);
    }
    chart->addSeries(bars);
    bars->attachAxis(categories);
    bars->attachAxis(values);
  } else {
    for (const ChartSeries& s : series) {
      auto* line = new QLineSeries;
      line->setName(s.title);
      QPen pen(s.colour);
      pen.setWidth(2);
      line->setPen(pen);
      line->setPointsVisible(true);
      QList<QPointF> points;
      points.reserve(s.values.size());
      // A point's x is its index, so the point sits on the category of the same index.
      for (int i = 0; i < s.values.size(); ++i) points << QPointF(i, s.values[i]);
      line->replace(points);
      chart->addSeries(line);
      line->attachAxis(categories);
      line->attachAxis(values);
    }
  }
  // The legend names each series with its unit: 销售数量（件）.
  const QList<QLegendMarker*> markers = chart->legend()->markers();
  // Markers and series are paired by position, which relies on the chart listing one marker per
  // bar set or line, in the order they were added.
  for (int i = 0; i < markers.size() && i < series.size(); ++i)
    markers[i]->setLabel(series[i].title + QStringLiteral("（") + series[i].unit + QStringLiteral("）"));
  // The legend is hidden when no measure is ticked and there are no series.
  chart->legend()->setVisible(!series.isEmpty());
}

}  // namespace sk::lists
