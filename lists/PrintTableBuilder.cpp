/*
 * Turns a list's chosen columns and rows into a PrintTable for the preview. ReadPrintColumns and
 * ReadPrintRows copy captions, widths, alignments and cell texts into a PrintSource, and
 * ReadPrintSource does both from the list. BuildPrintTable then lays that source out from the
 * three-row template in this order: column titles and data, computed columns, totals row, header,
 * lines, colours, fonts, page footer rows, title and remark block. Header and footer texts too
 * long for the table width add warnings, which one overload returns and the other shows as
 * prompts.
 */
#include "lists/PrintTableBuilder.h"

#include "lists/PrintFormula.h"
#include "lists/PrintNumbers.h"
#include "lists/PrintPaging.h"
#include "platform/db/BesideWork.h"
#include "platform/prompts/Prompts.h"
#include "platform/text/Gbk.h"
#include "platform/text/NumberText.h"
#include "ui/ReportList.h"
#include "ui/ReportListModel.h"

#include <QHeaderView>
#include <cmath>

namespace sk::lists {

namespace {

const QString WarningTitle = QStringLiteral("提示");

// The list's alignment as the table's horizontal code.
int horizontalCode(ui::ReportList::Align a) {
  // Left breaks out of the switch to 0, matching PrintTable's horizontal codes.
  switch (a) {
    case ui::ReportList::Align::Centre: return 1;
    case ui::ReportList::Align::Right: return 2;
    case ui::ReportList::Align::Left: break;
  }
  return 0;
}

QString warnedText(const QStringList& parts, int g, const QString& warning, QStringList& warnings) {
  bool tooLong = false;
  // The warning is added only when the spread text had to be cut.
  const QString text = SpreadHeaderText(parts, g, &tooLong);
  if (tooLong) warnings << warning;
  return text;
}

}  // namespace

PrintSource ReadPrintColumns(const ui::ReportList* list, const QList<int>& chosenColumns) {
  PrintSource s;
  if (!list) return s;
  const int columns = list->header()->count();
  // Out-of-range indices are dropped; the rest keep their order and any repeats, so listColumns
  // and columns stay parallel.
  for (int c : chosenColumns)
    if (c >= 0 && c < columns) s.listColumns << c;
  for (int c : s.listColumns)
    s.columns.push_back({list->columnCaption(c), list->columnWidth(c), horizontalCode(list->columnAlign(c))});
  s.fontPointSize = list->font().pointSizeF();
  return s;
}

void ReadPrintRows(const ui::ReportRows& block, const std::vector<char>* ticked, PrintSource& s) {
  const int rows = block.size();
  const int columns = block.columns();
  for (int r = 0; r < rows; ++r) {
    // A stop request is checked every 4096 rows, starting at row 0; on a stop the rows read so far
    // stay in s.
    if (r % 4096 == 0 && db::WorkStopRequested()) return;
    // With ticked, only rows whose entry is non-zero are copied; rows past its end count as
    // unticked.
    if (ticked && !(size_t(r) < ticked->size() && (*ticked)[size_t(r)] != 0)) continue;
    QStringList texts;
    texts.reserve(s.listColumns.size());
    // List columns beyond the block's column count give empty texts.
    for (int c : s.listColumns) texts << (c < columns ? block.text(r, c) : QString());
    s.rows.push_back(std::move(texts));
  }
}

PrintSource ReadPrintSource(const ui::ReportList* list, const QList<int>& chosenColumns) {
  PrintSource s = ReadPrintColumns(list, chosenColumns);
  if (!list) return s;
  // Check states are passed only when the model shows check boxes; otherwise every row prints.
  const std::vector<char> checks = list->reportModel()->checkStates();
  ReadPrintRows(*list->rowBlock(), list->reportModel()->checkBoxes() ? &checks : nullptr, s);
  return s;
}

QString SpreadHeaderText(const QStringList& parts, int totalWidth, bool* tooLong) {
  if (tooLong) *tooLong = false;
  if (parts.isEmpty()) return {};
  const QString joined = parts.join(QString());
  // k is measured in GBK bytes, and w, the bytes the table can hold, is the width over 17: a width
  // of 1700 gives w 100.
  const int k = text::gbkByteCount(joined);
  const int w = int(std::lround(totalWidth / 17.0));
  // A text of w bytes or more is cut to w bytes and flagged.
  if (k >= w) {
    if (tooLong) *tooLong = true;
    return text::truncateToGbkBytes(joined, w);
  }
  // The spare bytes are spread evenly as spaces between the parts and any remainder is dropped.
  // Parts of 10 and 20 bytes with w 100 get 70 spaces between them; three parts totalling 30 bytes
  // get 35 spaces at each gap.
  const QString gap = parts.size() > 1 ? QString((w - k) / int(parts.size() - 1), QLatin1Char(' ')) : QString();
  return parts.join(gap);
}

BuiltPrintTable BuildPrintTable(const ListPrintJob& job, const PrintSource& source, QWidget* parent) {
  QStringList warnings;
  // Warnings are shown only after the whole table is built, each under the title 提示.
  BuiltPrintTable built = BuildPrintTable(job, source, warnings);
  for (const QString& w : warnings) prompts::inform(parent, w, WarningTitle);
  return built;
}

QString PrintWarningTitle() { return WarningTitle; }

BuiltPrintTable BuildPrintTable(const ListPrintJob& job, const PrintSource& source, QStringList& warnings) {
  const int chosen = int(source.columns.size());
  const int x = int(source.rows.size());
  const bool rowNumbers = job.rowNumbers;
  const bool totals = job.totals != TotalsMode::None;
  const int shift = rowNumbers ? 1 : 0;

  PrintTable t = PrintTable::fromTemplate();
  // The template's two columns plus this insertion give the chosen data columns, a row-number
  // column when asked, and one spare column at the end. Three chosen columns without row numbers
  // insert 2, for 4 columns in all; with row numbers they insert 3, for 5.
  t.insertColumns(2, rowNumbers ? chosen : chosen - 1);
  // Rows 1–3 are the title, header and column titles; data starts at row 4, and the totals row is
  // x + 4.
  t.appendRows(totals ? x + 1 : x);

  // Widths, alignment and titles of the copied columns.
  for (int k = 1; k <= chosen; ++k) {
    const PrintSource::Column& col = source.columns[k - 1];
    // List widths are scaled by 2.5, so 80 becomes 200. Alignment 4 + code is vertically middle:
    // right (2) gives 6.
    t.setColumnWidth(k + shift, int(col.width * 2.5));
    t.setAlignment({4, k + shift, x, 1}, 4 + col.align);
    t.setText(3, k + shift, col.title);
  }
  if (rowNumbers) {
    t.setColumnWidth(1, 100);
    t.setText(3, 1, QStringLiteral("序号"));
  }
  for (int p = 1; p <= x; ++p) {
    const QStringList& texts = source.rows[size_t(p - 1)];
    // Source rows shorter than the column count leave the remaining cells empty.
    for (int k = 1; k <= chosen && k <= texts.size(); ++k) t.setText(p + 3, k + shift, texts[k - 1]);
    if (rowNumbers) t.setText(p + 3, 1, QString::number(p));
  }

  // Computed columns, before the template's spare column, which then goes.
  const int n = int(job.computedColumns.size());
  if (n > 0) {
    // l is the last copied column, row numbers included. Computed columns go between it and the
    // spare column, which is then deleted.
    const int l = t.columnCount() - 1;
    t.insertColumns(l + 1, n);
    for (int j = 1; j <= n; ++j) t.setText(3, l + j, job.computedColumns[j - 1].name);
    t.deleteColumns(t.columnCount(), 1);
    QStringList titles;
    // Formulas see only the copied columns by their row-3 titles, 序号 included, so one computed
    // column cannot refer to another.
    for (int i = 1; i <= l; ++i) titles << t.text(3, i);
    for (int j = 1; j <= n; ++j) {
      for (int p = 1; p <= x; ++p) {
        // A stop request ends the rows of the current computed column only.
        if (p % 4096 == 0 && db::WorkStopRequested()) break;
        QStringList texts;
        for (int i = 1; i <= l; ++i) texts << t.text(p + 3, i);
        const auto e = SubstituteColumnValues(job.computedColumns[j - 1].formula, titles, texts);
        // A formula that fails to substitute or evaluate prints as 0 in the job's number format.
        const auto v = e ? EvaluateArithmetic(*e) : std::nullopt;
        t.setText(p + 3, l + j, formatPrintNumber(v.value_or(0), job.computedDecimals, job.computedThousands));
      }
    }
    t.setAlignment({4, l + 1, x, n}, MiddleCentre);
  } else {
    t.deleteColumns(t.columnCount(), 1);
  }
  if (rowNumbers) t.setAlignment({4, 1, x, 1}, MiddleCentre);

  const int cols = t.columnCount();
  const int totalsRow = x + 4;
  if (job.totals == TotalsMode::Count) {
    // Count mode writes the record count in column 1 and merges the whole totals row.
    t.setText(totalsRow, 1, QStringLiteral(" 合计共 %1 条记录").arg(x));
    t.setBold({totalsRow, 1, 1, cols}, false);
    t.merge({totalsRow, 1, 1, cols});
  } else if (job.totals == TotalsMode::Statistics) {
    QList<int> sumColumns;
    // Each chosen title selects every column whose title matches it, so all columns with an equal
    // title are summed.
    for (const QString& title : job.statisticsColumns)
      for (int c = 1; c <= cols; ++c)
        if (t.text(3, c) == title) sumColumns << c;
    t.setText(totalsRow, 1, QStringLiteral("统计"));
    // Columns that are not summed show dashes; summed cells that are not numbers add 0.
    for (int c = 2; c <= cols; ++c) t.setText(totalsRow, c, QStringLiteral("-----"));
    for (int s : sumColumns) {
      values::NumberSum sum;
      for (int r = 4; r <= x + 3; ++r) sum.add(cellNumber(t.text(r, s)).value_or(0));
      t.setText(totalsRow, s, formatPrintNumber(sum.value(), job.statisticsDecimals, job.statisticsThousands));
    }
  }

  // g is the width after computed columns. The header and footer texts are spread across it, and
  // it is returned to the caller.
  const int g = t.totalWidth();

  // Header row.
  t.merge({2, 1, 1, cols});
  t.setText(2, 1, warnedText(job.headerParts, g, QStringLiteral("页眉长度超过了列宽，页眉将会打印不完全！"), warnings));
  t.setAlignment({2, 1, 1, cols}, BottomCentre);
  t.setBold({2, 1, 1, cols}, false);
  t.setFontSize({2, 1, 1, cols}, 30);

  // Lines from the column titles down.
  const CellRange body{3, 1, t.rowCount() - 2, cols};
  // Style 1 is a full grid. Style 2 keeps the outer box and the line under the column titles,
  // because clearing the data rows' inner lines leaves row 3's bottom and row 4's top. Style 3
  // keeps only horizontal lines and style 4 only vertical ones; any other value draws none.
  switch (job.lineStyle) {
    case 1:
      t.setBorders(body, AllBorders);
      break;
    case 2:
      t.setBorders(body, AllBorders);
      t.clearBorders({3, 1, 1, cols}, InnerVertical);
      t.clearBorders({4, 1, t.rowCount() - 3, cols}, InnerHorizontal | InnerVertical);
      break;
    case 3:
      t.setBorders(body, AllBorders);
      t.clearBorders(body, InnerVertical);
      break;
    case 4:
      t.setBorders(body, AllBorders);
      t.clearBorders(body, InnerHorizontal);
      break;
    default:
      break;
  }

  // Background colours.
  const PrintColourScheme& colours = job.colours;
  // Any non-zero mode colours the title row with colour1. Mode 1 fills the data with colour2, mode
  // 2 alternates by row (odd data rows get colour2), and mode 3 alternates by column.
  if (colours.mode != 0) t.setBackground({3, 1, 1, cols}, colours.colour1);
  if (colours.mode == 1) t.setBackground({4, 1, x, cols}, colours.colour2);
  if (colours.mode == 2) {
    for (int p = 1; p <= x; ++p) t.setBackground({p + 3, 1, 1, cols}, p % 2 ? colours.colour2 : colours.colour3);
  }
  if (colours.mode == 3) {
    for (int k = 1; k <= cols; ++k) t.setBackground({4, k, x, 1}, k % 2 ? colours.colour2 : colours.colour3);
  }
  // rowCount() is still the totals row here, since no footer or remark rows exist yet.
  if (totals && colours.mode != 0) t.setBackground({t.rowCount(), 1, 1, cols}, colours.colour1);

  // Fonts and heights.
  const int c = job.bodyFontSize;
  // This range covers the column titles, the data and, when present, the totals row.
  t.setFontSize({3, 1, totals ? x + 2 : x + 1, cols}, c);
  t.setAlignment({3, 1, 1, cols}, MiddleCentre);
  t.setBold({3, 1, 1, cols}, true);
  // Heights follow the body font size: size 30 gives data rows 45 and the column-title row 51.
  for (int r = 4; r <= x + 3; ++r) t.setRowHeight(r, int(c * 1.5));
  t.setRowHeight(3, int(c * 1.7));
  // The title, header and column-title rows repeat on every page.
  t.setFixedRows(3);
  if (totals) {
    t.setBold({totalsRow, 1, 1, cols}, false);
    t.setRowHeight(totalsRow, t.rowHeight(3));
    t.setAlignment({totalsRow, 1, 1, cols}, MiddleCentre);
  }

  if (!job.footerParts.isEmpty()) {
    const QString footer =
        warnedText(job.footerParts, g, QStringLiteral("页脚长度超过了列宽，页脚将会打印不完全！"), warnings);
    // Footer rows go in after the body is formatted; the steps after this address rows only as row
    // 1 or from rowCount().
    InsertPageFooterRows(t, c, footer, job.rowsPerPage, footerPageSpace(job));
  }

  // Title row.
  const CellRange titleRow{1, 1, 1, cols};
  t.merge(titleRow);
  t.setText(1, 1, job.title);
  t.setFontFace(titleRow, job.titleFont.face);
  t.setFontColour(titleRow, job.titleFont.colour);
  t.setFontSize(titleRow, int(job.titleFont.size));
  t.setAlignment(titleRow, MiddleCentre);
  t.setBold(titleRow, job.titleFont.bold);
  // The title row is three times its font size high: size 60 gives 180.
  t.setRowHeight(1, 3 * t.cell(1, 1).fontSize);

  // Remark block: an empty row, the remark, and a tall last row that the remark runs into.
  if (!job.remark.isEmpty()) {
    t.appendRows(3);
    const int r = t.rowCount();
    t.setText(r - 1, 1, job.remark);
    t.setFontSize({r - 1, 1, 1, 1}, 30);
    t.setAlignment({r - 1, 1, 1, 1}, TopCentre);
    // The merge starts at the remark row and, clipped at the table's end, covers it and the tall
    // row below. It spans all columns but the last, or one column in a one-column table.
    t.merge({r - 1, 1, 3, std::max(cols - 1, 1)});
    t.setRowHeight(r, 150);
  }
  // g was measured before the footer and remark rows, neither of which changes the columns.
  return {std::move(t), g};
}

}  // namespace sk::lists
