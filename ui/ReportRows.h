#pragma once
// Rows for a report list, built apart from it and handed over in one go (ReportList::setRows
// or appendRows): a page becomes one model reset instead of a row at a time.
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

 private:
  friend class ReportListModel;
  int columns_;
  std::vector<QString> cells_;  // row after row
  std::vector<qint64> itemData_;
  std::vector<int> images_;
};

}  // namespace sk::ui
