#pragma once
// The list print table as data: a grid of formatted text cells with merges, borders, colours,
// column widths, row heights, heading rows and page ends, built without a printer and painted
// afterwards. Rows and columns count from 1. Lengths (widths, heights, font sizes) are tenths
// of a millimetre; colours are Windows colour values (red in the low byte).
#include <QString>
#include <optional>
#include <vector>

namespace sk::lists {

// First row, first column, number of rows, number of columns.
struct CellRange {
  int row = 1, column = 1, rows = 1, columns = 1;
  int lastRow() const { return row + rows - 1; }
  int lastColumn() const { return column + columns - 1; }
  bool contains(int r, int c) const { return r >= row && r <= lastRow() && c >= column && c <= lastColumn(); }
  bool operator==(const CellRange&) const = default;
};

// Border bits of a range.
enum BorderBits {
  LeftEdge = 1,
  TopEdge = 2,
  RightEdge = 4,
  BottomEdge = 8,
  InnerHorizontal = 16,
  InnerVertical = 32,
  AllBorders = 63,
};

// Alignment code = 4 × vertical (0 top, 1 middle, 2 bottom) + horizontal (0 left, 1 centre, 2 right).
enum AlignCode { TopCentre = 1, MiddleCentre = 5, BottomCentre = 9 };

struct PrintCell {
  QString text;
  QString fontFace;
  int fontSize = 30;
  int fontColour = 0;
  bool bold = false;
  int align = 0;
  int background = -1;  // none
  int edges = 0;        // LeftEdge | TopEdge | RightEdge | BottomEdge of this cell
};

class PrintTable {
 public:
  // The template every build starts from: 3 rows, 2 columns, 宋体 about 9 points.
  static PrintTable fromTemplate();
  static const QString TemplateFace;
  static constexpr int TemplateFontSize = 30;
  static constexpr int DefaultRowHeight = 50;
  static constexpr int DefaultColumnWidth = 200;

  PrintTable() = default;

  int rowCount() const { return int(rows_.size()); }
  int columnCount() const { return int(widths_.size()); }

  // New rows and columns take the template's font and no other format.
  void insertColumns(int before, int count);
  void deleteColumns(int first, int count);
  void appendRows(int count);
  void insertRow(int before);  // past the end: nothing
  // Inserts new rows in one pass so that they stand at rows (ascending, as numbered
  // afterwards); a merge they fall inside grows over them. A table of many rows with many page
  // footers is not moved once per footer.
  void insertRowsAt(const std::vector<int>& rows);

  QString text(int row, int column) const;
  void setText(int row, int column, const QString& text);
  const PrintCell& cell(int row, int column) const;

  int columnWidth(int column) const;
  void setColumnWidth(int column, int width);
  int totalWidth() const;
  int rowHeight(int row) const;
  void setRowHeight(int row, int height);

  // A range acts on its part inside the table; one wholly outside does nothing.
  void merge(const CellRange& range);
  const std::vector<CellRange>& merges() const { return merges_; }
  // The merged range that holds the cell, if any (a look through every merge: MergeIndex
  // answers for a whole table).
  std::optional<CellRange> mergeAt(int row, int column) const;

  void setFontFace(const CellRange& range, const QString& face);
  void setFontSize(const CellRange& range, int size);
  void setFontColour(const CellRange& range, int colour);
  void setBold(const CellRange& range, bool bold);
  void setAlignment(const CellRange& range, int code);
  void setBackground(const CellRange& range, int colour);
  void setBorders(const CellRange& range, int bits);
  void clearBorders(const CellRange& range, int bits);

  // The first rows repeat at the top of every page.
  int fixedRows() const { return fixedRows_; }
  void setFixedRows(int n) { fixedRows_ = n; }

  // A row after which a new page begins (page footer rows).
  bool endsPage(int row) const;
  void setEndsPage(int row, bool on);

 private:
  struct Row {
    std::vector<PrintCell> cells;
    int height = DefaultRowHeight;
    bool endsPage = false;
  };
  PrintCell& at(int row, int column) { return rows_[size_t(row - 1)].cells[size_t(column - 1)]; }
  std::optional<CellRange> clip(const CellRange& range) const;
  template <typename F>
  void forEach(const CellRange& range, F f);
  void applyBorders(const CellRange& range, int bits, bool on);

  std::vector<Row> rows_;
  std::vector<int> widths_;
  std::vector<CellRange> merges_;
  int fixedRows_ = 0;
};

// The merges of a table by row, for walks over every cell of a table with many merges (a page
// footer per page). Made from the table as it is; it does not follow later changes.
class MergeIndex {
 public:
  explicit MergeIndex(const PrintTable& table);
  // The merged range that holds the cell, if any.
  std::optional<CellRange> at(int row, int column) const;
  // The last row of the merges that begin in row (row itself when none reaches past it).
  int lastRowJoined(int row) const;

 private:
  const std::vector<CellRange>* merges_;
  std::vector<std::vector<int>> byRow_;  // per row (from 1), the merges that cover it
  std::vector<int> lastJoined_;          // per row, lastRowJoined
};

}  // namespace sk::lists
