#include "lists/ColumnSort.h"

#include "platform/text/ZhCollation.h"
#include "ui/Busy.h"
#include "ui/ReportList.h"
#include "ui/ReportRows.h"

#include <QDateTime>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

namespace sk::lists {

namespace {

int g_lastSortedColumn = 0;
constexpr double kTolerance = 1e-7;

// A sort key with its value read once.
struct Key {
  QString text;
  double value = 0;
};

Key makeKey(const QString& text, SortKind kind) {
  Key k{text, 0};
  if (kind == SortKind::Number) k.value = leadingNumber(text);
  else if (kind == SortKind::DateTime) k.value = dateValue(text);
  return k;
}

// <0, 0, >0 as a is less than, equal to or greater than b.
int compareKeys(const Key& a, const Key& b, SortKind kind, bool caseSensitive) {
  if (kind == SortKind::Text) return text::compareZh(a.text, b.text, caseSensitive);
  const double d = a.value - b.value;
  if (std::fabs(d) <= kTolerance) return 0;
  return d < 0 ? -1 : 1;
}

// The bisection of the sort: equal to the last key goes after it, equal to the first before
// it, equal to a key met on the way right after that key.
int insertPosition(const std::vector<Key>& keys, const Key& key, SortKind kind, bool cs) {
  const int n = int(keys.size());
  if (n == 0) return 1;
  if (compareKeys(key, keys[size_t(n - 1)], kind, cs) >= 0) return n + 1;
  if (compareKeys(key, keys[0], kind, cs) <= 0) return 1;
  int low = 1, high = n;
  while (low < high - 1) {
    const int mid = (low + high) / 2;
    const int c = compareKeys(key, keys[size_t(mid - 1)], kind, cs);
    if (c == 0) {
      low = mid;
      break;
    }
    if (c < 0) high = mid;
    else low = mid;
  }
  return low + 1;
}

QString numberText(double v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
  return QString::number(v, 'g', 15);
}

}  // namespace

double leadingNumber(const QString& text) {
  int i = 0;
  const int n = int(text.size());
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  const int start = i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  int digits = 0;
  while (i < n && text[i].isDigit() && text[i].unicode() < 128) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) ++i, ++digits;
  }
  if (digits == 0) return 0;
  int end = i;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    int j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    int expDigits = 0;
    while (j < n && text[j].isDigit() && text[j].unicode() < 128) ++j, ++expDigits;
    if (expDigits > 0) end = j;
  }
  bool ok = false;
  const double v = text.mid(start, end - start).toDouble(&ok);
  return ok && std::isfinite(v) ? v : 0;
}

double dateValue(const QString& text) {
  static const char* const formats[] = {"yyyy-M-d H:m:s", "yyyy/M/d H:m:s", "yyyy-M-d H:m", "yyyy/M/d H:m",
                                        "yyyy-M-d",       "yyyy/M/d",       "yyyy年M月d日", "H:m:s"};
  const QString t = text.trimmed();
  for (const char* f : formats) {
    const QString format = QString::fromUtf8(f);
    QDateTime dt = QDateTime::fromString(t, format);
    if (!dt.isValid()) {
      const QDate d = QDate::fromString(t, format);
      if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
    }
    if (!dt.isValid() && format == QLatin1String("H:m:s")) {
      const QTime tm = QTime::fromString(t, format);
      if (tm.isValid()) return tm.msecsSinceStartOfDay() / 86400000.0;
    }
    if (dt.isValid())
      return double(QDate(1899, 12, 30).daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
  }
  return leadingNumber(t);
}

SortKind guessSortKind(const QString& cellText) {
  const double v = leadingNumber(cellText);
  if (cellText != QLatin1String("0") && std::fabs(v) <= kTolerance) return SortKind::Text;
  return numberText(v).size() == cellText.size() ? SortKind::Number : SortKind::DateTime;
}

int lastSortedColumn() { return g_lastSortedColumn; }
void setLastSortedColumn(int column) { g_lastSortedColumn = column; }

int FindSortedInsertPosition(const QStringList& sortedKeys, const QString& key, SortKind kind, bool caseSensitive) {
  std::vector<Key> keys;
  keys.reserve(size_t(sortedKeys.size()));
  for (const QString& k : sortedKeys) keys.push_back(makeKey(k, kind));
  return insertPosition(keys, makeKey(key, kind), kind, caseSensitive);
}

namespace {

// The order of the rows of block by their texts in column: stable in both directions, rows
// with equal keys keep the order they had.
std::vector<int> sortedOrder(const ui::ReportRows& block, int column, SortKind kind, bool caseSensitive, bool ascending) {
  const int n = block.size();
  std::vector<Key> keys;
  keys.reserve(size_t(n));
  for (int r = 0; r < n; ++r) keys.push_back(makeKey(block.text(r, column).trimmed(), kind));
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const int c = compareKeys(keys[size_t(a)], keys[size_t(b)], kind, caseSensitive);
    return ascending ? c < 0 : c > 0;
  });
  return order;
}

// Rows sorted beside the window thread, to be handed over whole.
struct Sorted {
  std::shared_ptr<ui::ReportRows> rows;
  std::vector<int> newRowOf;  // each former row's place
};

}  // namespace

void SortListByColumn(ui::ReportList* list, int column, SortKind kind, bool caseSensitive, bool ascending) {
  if (!list || column < 0 || column >= list->columnCount()) return;
  // Whole rows move, so every cell, the item data, the row image and the check stay together,
  // and the selected record stays selected without a selection change of its own.
  list->reorderRows(sortedOrder(*list->rowBlock(), column, kind, caseSensitive, ascending));
}

void SortOnColumnClick(ui::ReportList* list, int column) {
  using Mark = ui::ReportList::SortMark;
  if (!list || list->rowCount() == 0 || column < 0 || column >= list->columnCount()) return;
  const SortKind kind = guessSortKind(list->text(0, column));
  const bool again = column == g_lastSortedColumn;
  const bool ascending = again ? list->sortMark(column) != Mark::Ascending
                               : list->sortMark(g_lastSortedColumn) == Mark::Ascending;
  // The keys are read, the order found and the rows put in it beside the window thread, from
  // the rows the list shows (shared, not copied); the list takes them in one layout change.
  const std::shared_ptr<const ui::ReportRows> block = list->rowBlock();
  auto sorted = std::make_shared<Sorted>();
  QPointer<ui::ReportList> guard(list);
  ui::Busy::start(
      list,
      [block, sorted, column, kind, ascending] {
        const std::vector<int> order = sortedOrder(*block, column, kind, true, ascending);
        sorted->newRowOf.assign(order.size(), 0);
        for (size_t i = 0; i < order.size(); ++i) sorted->newRowOf[size_t(order[i])] = int(i);
        sorted->rows = std::make_shared<ui::ReportRows>(block->picked(order));
      },
      [guard, block, sorted, column, ascending, again] {
        // Rows read anew meanwhile are in no order of this sort.
        if (!guard || guard->rowBlock() != block) return;
        guard->setSortMark(column, ascending ? Mark::Ascending : Mark::Descending);
        guard->reorderRows(sorted->rows, sorted->newRowOf);
        if (!again) guard->setSortMark(g_lastSortedColumn, Mark::None);
        g_lastSortedColumn = column;
        AutoSizeColumns(guard);
      });
}

void AutoSizeColumns(ui::ReportList* list) {
  if (list) list->autoSizeColumns();
}

}  // namespace sk::lists
