#pragma once
// Builds the list print table of a job: title, header, column titles, data rows, row
// numbers, computed columns, totals or statistics row, lines, colours, fonts, page footers
// and remark, as data.
#include "lists/ListPrintJob.h"
#include "lists/PrintTable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace sk::ui {
class ReportList;
class ReportListModel;
class ReportRows;
}

namespace sk::lists {

// What a printout reads of its list: the chosen columns and the printed items.
struct PrintSource {
  struct Column {
    QString title;
    int width = 0;  // pixels
    int align = 0;  // 0 left, 1 centre, 2 right
  };
  QList<Column> columns;         // the chosen columns, in the job's order
  std::vector<QStringList> rows;  // per printed item, the texts of the chosen columns
  double fontPointSize = 9;
  QList<int> listColumns;  // the list's columns of `columns`
};

// The chosen columns of list, and its items: only the ticked ones, in list order, when the
// list shows check boxes.
PrintSource ReadPrintSource(const ui::ReportList* list, const QList<int>& chosenColumns);
// The same in two steps, so that the rows, whose number has no bound, are read beside the window
// thread: the columns and the font on the window thread, then the rows into source, beside it
// while the list's window is busy (nothing changes the list then). The rows' reading gives up
// when asked to stop.
PrintSource ReadPrintColumns(const ui::ReportList* list, const QList<int>& chosenColumns);
// The rows to print of a list's block: every row, or with ticked (the rows' check states, see
// ReportListModel::checkStates) only the ticked ones. May run beside the window thread.
void ReadPrintRows(const ui::ReportRows& rows, const std::vector<char>* ticked, PrintSource& source);

struct BuiltPrintTable {
  PrintTable table;
  int totalWidth = 0;  // of all columns
};

// The header or footer text of parts spread over a table totalWidth wide (a width of 17 per
// GBK byte): left, middle and right parts between runs of spaces. A text as long as the
// width or longer is cut to it, at a character boundary, and *tooLong is set.
QString SpreadHeaderText(const QStringList& parts, int totalWidth, bool* tooLong = nullptr);

// Builds the table; the warnings about a header or footer too long for the table go to the
// operator through the prompts, over parent.
BuiltPrintTable BuildPrintTable(const ListPrintJob& job, const PrintSource& source, QWidget* parent = nullptr);
// The same with no widget: the warnings are added to warnings, in order, for the caller to give.
BuiltPrintTable BuildPrintTable(const ListPrintJob& job, const PrintSource& source, QStringList& warnings);
// The title of those warnings.
QString PrintWarningTitle();

}  // namespace sk::lists
