/*
 * Turns a statistics list into chart data. StatisticsItems reads the list's texts into a
 * StatisticsTable. ChartItems cuts that table down to a chart's room. PieSlices and
 * StatisticsSeries then map it to slices or series, and AxisMaximum sizes the value axis for those
 * series. Every function returns a new value and keeps no state, so they can be called in any
 * order.
 */
#include "lists/StatisticsCharts.h"

#include "frame/SharedRoutines.h"
#include "platform/text/NumberText.h"
#include "ui/ReportList.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sk::lists {

double StatisticsTable::value(int column, int row) const {
  // numbers[0] holds list column 2, so the column is shifted by 2. A column or row outside the
  // table, such as column 0 or 1, gives 0 instead of failing.
  const int c = column - 2;
  if (c < 0 || c >= numbers.size() || row < 0 || row >= numbers[c].size()) return 0;
  return numbers[c][row];
}

QColor ColourFromBgr(quint32 bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

StatisticsTable StatisticsItems(const ui::ReportList* list) {
  StatisticsTable t;
  if (!list) return t;
  // The last two rows are left out; a list with fewer than two rows gives no items, though every
  // value column still gets an empty list.
  const int n = std::max(0, list->rowCount() - 2);
  for (int row = 0; row < n; ++row) t.labels << list->text(row, 1);
  for (int column = 2; column < list->columnCount(); ++column) {
    QList<double> values;
    values.reserve(n);
    for (int row = 0; row < n; ++row) {
      bool ok = false;
      const double v = list->text(row, column).trimmed().toDouble(&ok);
      // An unreadable or infinite text counts as 0, so every column has exactly n numbers.
      values << (ok && std::isfinite(v) ? v : 0.0);
    }
    t.numbers << values;
  }
  return t;
}

StatisticsTable ChartItems(const StatisticsTable& items, int column, int room) {
  const int n = items.size();
  // A room below 1 is treated as unlimited, and the table comes back unchanged.
  if (n <= room || room < 1) return items;
  // The candidates for a place of their own: every item but one already called "其他".
  std::vector<int> order;
  order.reserve(size_t(n));
  for (int i = 0; i < n; ++i)
    if (items.labels[i] != RestLabel) order.push_back(i);
  // One place is held back for "其他". For example, 15 items with room 12 keep the 11 largest and
  // sum the other 4 into "其他".
  const size_t keep = std::min(order.size(), size_t(room - 1));
  // The largest first; of equal ones the earlier in the list.
  const auto larger = [&](int a, int b) {
    const double va = items.value(column, a), vb = items.value(column, b);
    return va != vb ? va > vb : a < b;
  };
  // nth_element only moves the keep largest to the front, in no particular order; the list order
  // comes back because the loop below walks i upward.
  std::nth_element(order.begin(), order.begin() + std::ptrdiff_t(keep), order.end(), larger);
  std::vector<bool> kept(size_t(n), false);
  for (size_t i = 0; i < keep; ++i) kept[size_t(order[i])] = true;

  StatisticsTable out;
  out.numbers.resize(items.numbers.size());
  QList<values::NumberSum> rest(items.numbers.size());
  for (int i = 0; i < n; ++i) {
    if (kept[size_t(i)]) out.labels << items.labels[i];
    for (int c = 0; c < items.numbers.size(); ++c) {
      const double v = i < items.numbers[c].size() ? items.numbers[c][i] : 0.0;
      if (kept[size_t(i)]) out.numbers[c] << v;
      else rest[c].add(v);
    }
  }
  // "其他" always comes last, and it is present even when every dropped item was 0.
  out.labels << RestLabel;
  for (int c = 0; c < rest.size(); ++c) out.numbers[c] << rest[c].value();
  return out;
}

QList<PieSlice> PieSlices(const StatisticsTable& items, const StatisticsMeasure& measure,
                          const std::function<QColor()>& colour) {
  QList<PieSlice> slices;
  slices.reserve(items.size());
  for (int i = 0; i < items.size(); ++i)
    slices << PieSlice{items.labels[i], items.value(measure.column, i), colour ? colour() : RandomColour()};
  return slices;
}

QList<ChartSeries> StatisticsSeries(const StatisticsTable& items, const QList<StatisticsMeasure>& measures,
                                    const QList<bool>& ticked, ChartKind kind) {
  QList<ChartSeries> series;
  for (int m = 0; m < measures.size(); ++m) {
    // A measure with no entry in ticked counts as unticked.
    if (m >= ticked.size() || !ticked[m]) continue;
    const StatisticsMeasure& measure = measures[m];
    ChartSeries s{measure.seriesTitle, kind == ChartKind::Bar ? measure.barColour : measure.lineColour, measure.unit,
                  items.labels, {}};
    s.values.reserve(items.size());
    for (int i = 0; i < items.size(); ++i) s.values << items.value(measure.column, i);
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
  // For example, 250.7 gives m = 250, which becomes 300. When no value is positive, m stays 0 and
  // the result is 100.
  return m + 100 - m % 100;
}

}  // namespace sk::lists
