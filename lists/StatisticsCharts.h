#pragma once
// The numbers behind the statistics charts (sales and warehouse statistics). The charts draw
// the statistics list: its rows but the last two (the empty row and the "合计：" row) are the
// items, column 1 holds their labels and each measure reads its own column back as a number.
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

// A charted row: its label and one value per measure, in the order of the measures.
struct StatisticsItem {
  QString label;
  QList<double> values;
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

// A colour stored as a Windows colour value: red in the low byte, blue in the high one.
QColor ColourFromBgr(quint32 bgr);

// The list's items for these measures (the empty and the "合计：" row are left out; a text
// that is no number reads as 0).
QList<StatisticsItem> StatisticsItems(const ui::ReportList* list, const QList<StatisticsMeasure>& measures);

// One slice per item, sized by measure `measure`, coloured by colour() (a random colour).
QList<PieSlice> PieSlices(const QList<StatisticsItem>& items, int measure,
                          const std::function<QColor()>& colour = {});

// One series per ticked measure, in the order of the measures; bar or line colours.
enum class ChartKind { Bar, Line };
QList<ChartSeries> StatisticsSeries(const QList<StatisticsItem>& items, const QList<StatisticsMeasure>& measures,
                                    const QList<bool>& ticked, ChartKind kind);

// The value axis maximum: the next multiple of 100 above the largest value drawn (truncated to
// a whole number), 100 when nothing is positive: 250 gives 300, 300 gives 400.
qint64 AxisMaximum(const QList<ChartSeries>& series);

}  // namespace sk::lists
