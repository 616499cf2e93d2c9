#include "lists/StatisticsCharts.h"

#include "frame/SharedRoutines.h"
#include "ui/ReportList.h"

#include <cmath>

namespace sk::lists {

QColor ColourFromBgr(quint32 bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

QList<StatisticsItem> StatisticsItems(const ui::ReportList* list, const QList<StatisticsMeasure>& measures) {
  QList<StatisticsItem> items;
  if (!list) return items;
  const int n = list->rowCount() - 2;
  for (int row = 0; row < n; ++row) {
    StatisticsItem item;
    item.label = list->text(row, 1);
    for (const StatisticsMeasure& m : measures) {
      bool ok = false;
      const double v = list->text(row, m.column).trimmed().toDouble(&ok);
      item.values << (ok && std::isfinite(v) ? v : 0.0);
    }
    items << item;
  }
  return items;
}

QList<PieSlice> PieSlices(const QList<StatisticsItem>& items, int measure, const std::function<QColor()>& colour) {
  QList<PieSlice> slices;
  for (const StatisticsItem& item : items)
    slices << PieSlice{item.label, measure >= 0 && measure < item.values.size() ? item.values[measure] : 0.0,
                       colour ? colour() : RandomColour()};
  return slices;
}

QList<ChartSeries> StatisticsSeries(const QList<StatisticsItem>& items, const QList<StatisticsMeasure>& measures,
                                    const QList<bool>& ticked, ChartKind kind) {
  QList<ChartSeries> series;
  for (int m = 0; m < measures.size(); ++m) {
    if (m >= ticked.size() || !ticked[m]) continue;
    ChartSeries s{measures[m].seriesTitle, kind == ChartKind::Bar ? measures[m].barColour : measures[m].lineColour,
                  measures[m].unit, {}, {}};
    for (const StatisticsItem& item : items) {
      s.labels << item.label;
      s.values << (m < item.values.size() ? item.values[m] : 0.0);
    }
    series << s;
  }
  return series;
}

qint64 AxisMaximum(const QList<ChartSeries>& series) {
  // A running maximum, truncated, that only a value above it by more than a hair replaces.
  qint64 m = 0;
  for (const ChartSeries& s : series)
    for (double v : s.values)
      if (std::isfinite(v) && v - double(m) > 0.0000001 && v < 9e18) m = qint64(std::trunc(v));
  return m + 100 - m % 100;
}

}  // namespace sk::lists
