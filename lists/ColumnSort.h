#pragma once
// Sorting the rows shown in a report-style list by a clicked column, and column auto-size.
#include <QString>
#include <QStringList>

namespace sk::ui {
class ReportList;
}

namespace sk::lists {

enum class SortKind { Number = 0, Text = 1, DateTime = 2 };

// The header-click handler: guesses the kind from the first row, picks the direction from
// the header marks, sorts (case distinguished), keeps the selected row, auto-sizes.
void SortOnColumnClick(ui::ReportList* list, int column);
// Reorders every row of the list by the column; rows with equal keys keep their order (in
// either direction). Texts sort as ORDER BY ... COLLATE zh does: digits and Latin first,
// then Chinese by pinyin.
void SortListByColumn(ui::ReportList* list, int column, SortKind kind, bool caseSensitive, bool ascending);
// 1-based place at which key goes into the sorted keys, found by bisection (a key equal to
// one met on the way goes right after it).
int FindSortedInsertPosition(const QStringList& sortedKeys, const QString& key, SortKind kind, bool caseSensitive);
// Every column but the first fits its header and contents.
void AutoSizeColumns(ui::ReportList* list);

// The kind a first-row cell text suggests.
SortKind guessSortKind(const QString& cellText);
// The column the last sort used, one for all lists (0 at start).
int lastSortedColumn();
void setLastSortedColumn(int column);

// Helpers of the kinds: the leading number of a text (0 when none), and a date-time as days
// since 30 December 1899 (unreadable dates read as their leading number).
double leadingNumber(const QString& text);
double dateValue(const QString& text);

}  // namespace sk::lists
