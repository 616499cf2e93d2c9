#pragma once
// Rows for a report list, built apart from it and handed over in one go (ReportList::setRows
// or appendRows): a page becomes one model reset instead of a row at a time. A block of rows
// may be built on a worker (a whole result, a sort, what a delete leaves) and handed over as
// it is; the list then holds that block, and shares it read-only with work beside the window
// thread.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace sk::ui {

class ReportRows {
 public:
  explicit ReportRows(int columns = 0) : columns_(columns < 0 ? 0 : columns) {}

  int columns() const { return columns_; }
  int size() const { return int(itemData_.size()); }
  bool isEmpty() const { return itemData_.empty(); }
  void reserve(int rows);

  // A new row with empty texts; fill them through the returned cells (columns() of them,
  // valid until the next add).
  QString* add(qint64 itemData = 0, int image = 0);
  // A new row from texts; texts past the last column are dropped, missing ones stay empty.
  void add(const QStringList& texts, qint64 itemData = 0, int image = 0);

  const QString& text(int row, int column) const { return cells_[size_t(row) * size_t(columns_) + size_t(column)]; }
  qint64 itemData(int row) const { return itemData_[size_t(row)]; }
  int image(int row) const { return images_[size_t(row)]; }

  // The rows at rows, in that order (texts, item data and image together): a sort's order, or
  // the rows a delete leaves.
  ReportRows picked(const std::vector<int>& rows) const;

  // Notes, per column, the few rows whose texts look widest (by their characters, a wide one
  // counting double), so that the list measures those instead of every row of a large block.
  // Work of the order of the rows: done beside the window thread by whoever builds the block.
  void noteWidest() { widest_ = widestRows(); }
  // The same rows, found now (not kept).
  std::vector<std::vector<int>> widestRows() const;
  // The rows noted for column (empty when none were noted).
  const std::vector<int>& widest(int column) const;
  bool widestNoted() const { return !widest_.empty(); }

 private:
  friend class ReportListModel;
  int columns_;
  std::vector<QString> cells_;  // row after row
  std::vector<qint64> itemData_;
  std::vector<int> images_;
  std::vector<std::vector<int>> widest_;  // per column, when noted
};

}  // namespace sk::ui
