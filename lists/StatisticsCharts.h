#pragma once
// The numbers behind the statistics charts (sales and warehouse statistics). The charts draw
// the statistics list: its rows but the last two (the empty row and the "合计：" row) are the
// items, column 1 holds their labels and each measure reads its own column as a number.
//
// A chart has room for a few items only: with more, it draws the largest of them and one item
// "其他" that holds the rest, so that its items still add up to the list's totals.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace sk::ui {
class ReportList;
}

namespace sk::lists {

// One measure of a statistics page: the caption of its option boxes, the series title of the
// bar and line charts, the series colours, the unit and the list column it is read from.
struct StatisticsMeasure {
  QString caption;      // 数量
  QString seriesTitle;  // 销售数量
  QColor barColour;
  QColor lineColour;
  QString unit;  // 件
  int column = 2;
};

// The charted rows of a statistics list, column by column: labels (column 1) and the numbers
// of columns 2, 3, … (numbers[0] is column 2), one per row.
struct StatisticsTable {
  QStringList labels;
  QList<QList<double>> numbers;

  int size() const { return int(labels.size()); }
  // The number of list column `column` in row `row`; 0 where there is none.
  double value(int column, int row) const;
};

struct PieSlice {
  QString label;
  double value = 0;
  QColor colour;
};

struct ChartSeries {
  QString title;
  QColor colour;
  QString unit;
  QStringList labels;
  QList<double> values;
};

// How many items a chart shows legibly: the pie a dozen slices with their labels, the bar and
// line charts a month of days (or 24 hours, 12 months) along their axis.
constexpr int PieRoom = 12;
constexpr int SeriesRoom = 31;
// The label of the item that holds the rest.
inline const QString RestLabel = QStringLiteral("其他");

// A colour stored as a Windows colour value: red in the low byte, blue in the high one.
QColor ColourFromBgr(quint32 bgr);

// The list's charted rows read back from its texts (the empty and the "合计：" row left out;
// a text that is no number reads as 0).
StatisticsTable StatisticsItems(const ui::ReportList* list);

// The items a chart of `room` items draws: all of them when they fit; else the room − 1
// largest by list column `column`, in the list's order, and "其他" with the sums of the rest
// in every column (a group that is itself called "其他" goes into it too).
StatisticsTable ChartItems(const StatisticsTable& items, int column, int room);

// One slice per item, sized by measure, coloured by colour() (a random colour).
QList<PieSlice> PieSlices(const StatisticsTable& items, const StatisticsMeasure& measure,
                          const std::function<QColor()>& colour = {});

// One series per ticked measure, in the order of the measures; bar or line colours.
enum class ChartKind { Bar, Line };
QList<ChartSeries> StatisticsSeries(const StatisticsTable& items, const QList<StatisticsMeasure>& measures,
                                    const QList<bool>& ticked, ChartKind kind);

// The value axis maximum: the next multiple of 100 above the largest value drawn (truncated to
// a whole number), 100 when nothing is positive: 250 gives 300, 300 gives 400.
qint64 AxisMaximum(const QList<ChartSeries>& series);

}  // namespace sk::lists
