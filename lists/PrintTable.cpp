/*
 * Keeps the print grid as plain vectors: rows_ holds each row's cells, height and page-end flag,
 * widths_ holds the column widths, and merges_ holds the merged ranges, so columnCount() is the
 * width count and every row carries that many cells. Inserting or deleting rows and columns moves
 * or resizes the merges so they keep covering the same cells. The formatting setters clip their
 * range to the table and change each cell inside it. merge() keeps merges from overlapping, and
 * MergeIndex files them by row so that cell-by-cell walks need not scan every merge.
 */
#include "lists/PrintTable.h"

#include <algorithm>

namespace sk::lists {

const QString PrintTable::TemplateFace = QStringLiteral("宋体");

namespace {

// Every new cell starts from this: the template face and size, with everything else at PrintCell's
// defaults (no text, not bold, no background, no edges).
PrintCell templateCell() {
  PrintCell c;
  c.fontFace = PrintTable::TemplateFace;
  c.fontSize = PrintTable::TemplateFontSize;
  return c;
}

}  // namespace

PrintTable PrintTable::fromTemplate() {
  PrintTable t;
  // The columns are set first so that appendRows gives each of the three rows two cells.
  t.widths_.assign(2, DefaultColumnWidth);
  t.appendRows(3);
  return t;
}

void PrintTable::insertColumns(int before, int count) {
  if (count <= 0) return;
  // A position past the end appends: with 4 columns, before 9 becomes 5.
  before = std::clamp(before, 1, columnCount() + 1);
  widths_.insert(widths_.begin() + (before - 1), size_t(count), DefaultColumnWidth);
  for (Row& r : rows_) r.cells.insert(r.cells.begin() + (before - 1), size_t(count), templateCell());
  // A merge at or right of the insertion moves over, and one that starts left of it and reaches it
  // widens. For example, a merge on columns 2–4 with 2 columns inserted before 3 becomes 2–6.
  for (CellRange& m : merges_) {
    if (m.column >= before) m.column += count;
    else if (m.lastColumn() >= before) m.columns += count;
  }
}

void PrintTable::deleteColumns(int first, int count) {
  // last is capped before first is raised to 1, so first 0 with count 2 deletes only column 1.
  const int last = std::min(first + count - 1, columnCount());
  first = std::max(first, 1);
  if (last < first) return;
  const int n = last - first + 1;
  widths_.erase(widths_.begin() + (first - 1), widths_.begin() + last);
  for (Row& r : rows_) r.cells.erase(r.cells.begin() + (first - 1), r.cells.begin() + last);
  std::vector<CellRange> kept;
  for (CellRange m : merges_) {
    // Each merge keeps its columns left of first and right of last. Merge 2–6 with 3–4 deleted
    // gives keepLeft 1 and keepRight 2, so it becomes 2–4. Merge 3–6 keeps 2 columns and its start
    // moves to first, so it becomes 3–4.
    const int keepLeft = std::max(0, std::min(m.lastColumn(), first - 1) - m.column + 1);
    const int keepRight = std::max(0, m.lastColumn() - std::max(m.column, last + 1) + 1);
    m.columns = keepLeft + keepRight;
    if (m.column > last) m.column -= n;
    else if (m.column >= first) m.column = first;
    // A merge left with one cell, or none, is dropped.
    if (m.columns * m.rows > 1) kept.push_back(m);
  }
  merges_ = std::move(kept);
}

void PrintTable::appendRows(int count) {
  for (int i = 0; i < count; ++i) {
    Row r;
    // Each row gets one template cell per column, so rows stay as wide as widths_; a count of zero
    // or less adds nothing.
    r.cells.assign(widths_.size(), templateCell());
    rows_.push_back(std::move(r));
  }
}

void PrintTable::insertRow(int before) {
  // A merge starting at or below the new row moves down, and one spanning it grows by one row.
  if (before < 1 || before > rowCount()) return;
  Row r;
  r.cells.assign(widths_.size(), templateCell());
  rows_.insert(rows_.begin() + (before - 1), std::move(r));
  for (CellRange& m : merges_) {
    if (m.row >= before) ++m.row;
    else if (m.lastRow() >= before) ++m.rows;
  }
}

void PrintTable::insertRowsAt(const std::vector<int>& rows) {
  if (rows.empty()) return;
  // rows holds positions in the final numbering, ascending, because the loop consumes an entry
  // only when it equals r. rowCount() still reads the old rows until rows_ is replaced at the end.
  const int total = rowCount() + int(rows.size());
  std::vector<Row> grown;
  grown.reserve(size_t(total));
  std::vector<int> moved(size_t(rowCount()) + 1, 0);  // old row -> new row
  auto next = rows.begin();
  int old = 1;
  // With 3 old rows and rows {2}: old 1 goes to 1, a blank goes to 2, old 2 goes to 3 and old 3
  // goes to 4.
  for (int r = 1; r <= total; ++r) {
    if (next != rows.end() && *next == r) {
      ++next;
      Row blank;
      blank.cells.assign(widths_.size(), templateCell());
      grown.push_back(std::move(blank));
    } else if (old <= rowCount()) {
      moved[size_t(old)] = r;
      grown.push_back(std::move(rows_[size_t(old - 1)]));
      ++old;
    }
  }
  rows_ = std::move(grown);
  for (CellRange& m : merges_) {
    // Merge ends are remapped through moved, so a merge over old rows 1–2 becomes 1–3 when a row
    // goes in at 2, and a merge wholly below the insertion just shifts. Every merge must lie
    // inside the old rows, since moved has entries only for those.
    const int first = moved[size_t(m.row)], last = moved[size_t(m.lastRow())];
    m.row = first;
    m.rows = last - first + 1;
  }
}

QString PrintTable::text(int row, int column) const {
  // Out of range gives an empty string; cell() below has no such check and needs a valid row and
  // column.
  if (row < 1 || row > rowCount() || column < 1 || column > columnCount()) return {};
  return rows_[size_t(row - 1)].cells[size_t(column - 1)].text;
}

void PrintTable::setText(int row, int column, const QString& text) {
  if (row < 1 || row > rowCount() || column < 1 || column > columnCount()) return;
  at(row, column).text = text;
}

const PrintCell& PrintTable::cell(int row, int column) const {
  return rows_[size_t(row - 1)].cells[size_t(column - 1)];
}

int PrintTable::columnWidth(int column) const {
  return column >= 1 && column <= columnCount() ? widths_[size_t(column - 1)] : 0;
}

void PrintTable::setColumnWidth(int column, int width) {
  // Negative widths become 0, and columns out of range are ignored; row heights below follow the
  // same rule.
  if (column >= 1 && column <= columnCount()) widths_[size_t(column - 1)] = std::max(0, width);
}

int PrintTable::totalWidth() const {
  int g = 0;
  for (int w : widths_) g += w;
  return g;
}

int PrintTable::rowHeight(int row) const { return row >= 1 && row <= rowCount() ? rows_[size_t(row - 1)].height : 0; }

void PrintTable::setRowHeight(int row, int height) {
  if (row >= 1 && row <= rowCount()) rows_[size_t(row - 1)].height = std::max(0, height);
}

bool PrintTable::endsPage(int row) const { return row >= 1 && row <= rowCount() && rows_[size_t(row - 1)].endsPage; }

void PrintTable::setEndsPage(int row, bool on) {
  if (row >= 1 && row <= rowCount()) rows_[size_t(row - 1)].endsPage = on;
}

std::optional<CellRange> PrintTable::clip(const CellRange& range) const {
  const int r0 = std::max(range.row, 1), c0 = std::max(range.column, 1);
  // The result is the intersection with the table. Example: {0,2,5,9} in a 3-row, 4-column table
  // gives rows 1–3 and columns 2–4, that is {1,2,3,3}.
  const int r1 = std::min(range.lastRow(), rowCount()), c1 = std::min(range.lastColumn(), columnCount());
  if (r1 < r0 || c1 < c0) return std::nullopt;
  return CellRange{r0, c0, r1 - r0 + 1, c1 - c0 + 1};
}

template <typename F>
void PrintTable::forEach(const CellRange& range, F f) {
  const auto r = clip(range);
  if (!r) return;
  for (int row = r->row; row <= r->lastRow(); ++row)
    for (int col = r->column; col <= r->lastColumn(); ++col) f(at(row, col));
}

void PrintTable::merge(const CellRange& range) {
  const auto r = clip(range);
  // A range of fewer than two cells after clipping makes no merge.
  if (!r || r->rows * r->columns < 2) return;
  // A new merge takes the place of the ones it overlaps.
  std::erase_if(merges_, [&](const CellRange& m) {
    // Two ranges overlap when they overlap in both rows and columns. Dropping every such merge
    // keeps merges_ free of overlaps, so mergeAt and MergeIndex find at most one merge per cell.
    return m.row <= r->lastRow() && r->row <= m.lastRow() && m.column <= r->lastColumn() && r->column <= m.lastColumn();
  });
  merges_.push_back(*r);
}

std::optional<CellRange> PrintTable::mergeAt(int row, int column) const {
  // A linear scan over every merge.
  for (const CellRange& m : merges_)
    if (m.contains(row, column)) return m;
  return std::nullopt;
}

MergeIndex::MergeIndex(const PrintTable& table)
    : merges_(&table.merges()), byRow_(size_t(table.rowCount()) + 1), lastJoined_(size_t(table.rowCount()) + 1, 0) {
  for (size_t i = 0; i < merges_->size(); ++i) {
    const CellRange& m = (*merges_)[i];
    // A merge is listed in every row it covers, up to the table's last row. lastJoined_ keeps, for
    // the row a merge starts on, the furthest lastRow of the merges starting there.
    for (int r = m.row; r <= std::min(m.lastRow(), table.rowCount()); ++r) byRow_[size_t(r)].push_back(int(i));
    if (m.row >= 1 && m.row <= table.rowCount())
      lastJoined_[size_t(m.row)] = std::max(lastJoined_[size_t(m.row)], m.lastRow());
  }
}

std::optional<CellRange> MergeIndex::at(int row, int column) const {
  if (row < 1 || size_t(row) >= byRow_.size()) return std::nullopt;
  for (int i : byRow_[size_t(row)])
    if ((*merges_)[size_t(i)].contains(row, column)) return (*merges_)[size_t(i)];
  return std::nullopt;
}

int MergeIndex::lastRowJoined(int row) const {
  // Rows out of range, and rows where no merge starts (the slot holds 0), give the row itself.
  return row >= 1 && size_t(row) < lastJoined_.size() ? std::max(row, lastJoined_[size_t(row)]) : row;
}

void PrintTable::setFontFace(const CellRange& range, const QString& face) {
  forEach(range, [&](PrintCell& c) { c.fontFace = face; });
}
void PrintTable::setFontSize(const CellRange& range, int size) {
  forEach(range, [&](PrintCell& c) { c.fontSize = size; });
}
void PrintTable::setFontColour(const CellRange& range, int colour) {
  forEach(range, [&](PrintCell& c) { c.fontColour = colour; });
}
void PrintTable::setBold(const CellRange& range, bool bold) {
  forEach(range, [&](PrintCell& c) { c.bold = bold; });
}
void PrintTable::setAlignment(const CellRange& range, int code) {
  forEach(range, [&](PrintCell& c) { c.align = code; });
}
void PrintTable::setBackground(const CellRange& range, int colour) {
  forEach(range, [&](PrintCell& c) { c.background = colour; });
}

// Outer bits mark only the cells on the range's border: LeftEdge on the first column of each row,
// BottomEdge on the last row, and so on.
void PrintTable::applyBorders(const CellRange& range, int bits, bool on) {
  const auto r = clip(range);
  if (!r) return;
  auto edge = [&](int row, int col, int e) {
    PrintCell& c = at(row, col);
    // on ORs the edge in and off masks it out; the cell's other edges stay as they are.
    c.edges = on ? (c.edges | e) : (c.edges & ~e);
  };
  for (int row = r->row; row <= r->lastRow(); ++row) {
    if (bits & LeftEdge) edge(row, r->column, LeftEdge);
    if (bits & RightEdge) edge(row, r->lastColumn(), RightEdge);
  }
  for (int col = r->column; col <= r->lastColumn(); ++col) {
    if (bits & TopEdge) edge(r->row, col, TopEdge);
    if (bits & BottomEdge) edge(r->lastRow(), col, BottomEdge);
  }
  // An inner line belongs to the cells on both of its sides.
  if (bits & InnerHorizontal)
    for (int row = r->row; row < r->lastRow(); ++row)
      for (int col = r->column; col <= r->lastColumn(); ++col) {
        // Each inner line sets or clears the edge on both neighbours. Clearing InnerVertical on a
        // 2×2 range takes RightEdge from column 1 and LeftEdge from column 2, so no line is left
        // whichever cell draws it.
        edge(row, col, BottomEdge);
        edge(row + 1, col, TopEdge);
      }
  if (bits & InnerVertical)
    for (int row = r->row; row <= r->lastRow(); ++row)
      for (int col = r->column; col < r->lastColumn(); ++col) {
        edge(row, col, RightEdge);
        edge(row, col + 1, LeftEdge);
      }
}

void PrintTable::setBorders(const CellRange& range, int bits) { applyBorders(range, bits, true); }
void PrintTable::clearBorders(const CellRange& range, int bits) { applyBorders(range, bits, false); }

}  // namespace sk::lists
