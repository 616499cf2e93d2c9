#include "ui/ReportListModel.h"

#include <algorithm>

namespace sk::ui {

void ReportRows::reserve(int rows) {
  cells_.reserve(size_t(rows) * size_t(columns_));
  itemData_.reserve(size_t(rows));
  images_.reserve(size_t(rows));
}

QString* ReportRows::add(qint64 itemData, int image) {
  cells_.resize(cells_.size() + size_t(columns_));
  itemData_.push_back(itemData);
  images_.push_back(image);
  return cells_.data() + (cells_.size() - size_t(columns_));
}

void ReportRows::add(const QStringList& texts, qint64 itemData, int image) {
  QString* cells = add(itemData, image);
  const int n = int(std::min<qsizetype>(texts.size(), columns_));
  for (int c = 0; c < n; ++c) cells[c] = texts[c];
}

QVariant ReportListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_) return {};
  const int r = index.row(), c = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return text(r, c);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(aligns_[size_t(c)]);
    case Qt::DecorationRole:
      if (c == 0) {
        const QIcon i = icon(images_[size_t(r)]);
        if (!i.isNull()) return i;
      }
      return {};
    case Qt::CheckStateRole:
      if (c == 0 && checkBoxes_) return checks_[size_t(r)] ? Qt::Checked : Qt::Unchecked;
      return {};
    case ItemDataRole:
      return itemData_[size_t(r)];
    case ImageRole:
      return images_[size_t(r)];
    default:
      return {};
  }
}

bool ReportListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || !checkBoxes_ || !index.isValid() || index.column() != 0) return false;
  const bool on = value.toInt() == Qt::Checked;
  if ((checks_[size_t(index.row())] != 0) == on) return true;
  setChecked(index.row(), on);
  emit checkToggled(index.row(), on);
  return true;
}

Qt::ItemFlags ReportListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  if (checkBoxes_ && index.column() == 0) f |= Qt::ItemIsUserCheckable;
  return f;
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columns_) return {};
  if (role == Qt::DisplayRole) return captions_[section];
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(aligns_[size_t(section)]);
  return {};
}

int ReportListModel::addColumn(const QString& caption, Qt::Alignment align) {
  const int n = columns_;
  beginInsertColumns({}, n, n);
  if (rows_ > 0) {
    // Rows already in take an empty text in the new column.
    std::vector<QString> cells(size_t(rows_) * size_t(n + 1));
    for (int r = 0; r < rows_; ++r)
      for (int c = 0; c < n; ++c) cells[size_t(r) * size_t(n + 1) + size_t(c)] = std::move(cells_[size_t(r) * size_t(n) + size_t(c)]);
    cells_.swap(cells);
  }
  captions_ << caption;
  aligns_.push_back(align);
  columns_ = n + 1;
  endInsertColumns();
  return n;
}

void ReportListModel::clearColumns() {
  beginResetModel();
  columns_ = rows_ = 0;
  captions_.clear();
  aligns_.clear();
  cells_.clear();
  itemData_.clear();
  images_.clear();
  checks_.clear();
  endResetModel();
}

QString ReportListModel::caption(int column) const { return column >= 0 && column < columns_ ? captions_[column] : QString(); }

void ReportListModel::setCaption(int column, const QString& caption) {
  if (column < 0 || column >= columns_) return;
  captions_[column] = caption;
  emit headerDataChanged(Qt::Horizontal, column, column);
}

Qt::Alignment ReportListModel::alignment(int column) const {
  return column >= 0 && column < columns_ ? aligns_[size_t(column)] : (Qt::AlignLeft | Qt::AlignVCenter);
}

void ReportListModel::take(ReportRows& rows, int at) {
  const int n = rows.size();
  if (at == 0 && rows.columns_ == columns_) {
    cells_ = std::move(rows.cells_);
    itemData_ = std::move(rows.itemData_);
    images_ = std::move(rows.images_);
  } else {
    cells_.resize(size_t(at) * size_t(columns_));  // rows after `at` go, new cells start empty
    cells_.resize(size_t(at + n) * size_t(columns_));
    const int copy = std::min(rows.columns_, columns_);
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < copy; ++c)
        cells_[size_t(at + r) * size_t(columns_) + size_t(c)] = std::move(rows.cells_[size_t(r) * size_t(rows.columns_) + size_t(c)]);
    itemData_.resize(size_t(at));
    itemData_.insert(itemData_.end(), rows.itemData_.begin(), rows.itemData_.end());
    images_.resize(size_t(at));
    images_.insert(images_.end(), rows.images_.begin(), rows.images_.end());
  }
  checks_.resize(size_t(at));
  checks_.resize(size_t(at + n), 0);
  rows_ = at + n;
  rows = ReportRows(rows.columns_);
}

void ReportListModel::setRows(ReportRows&& rows) {
  beginResetModel();
  take(rows, 0);
  endResetModel();
}

void ReportListModel::appendRows(ReportRows&& rows) {
  if (rows.isEmpty()) return;
  beginInsertRows({}, rows_, rows_ + rows.size() - 1);
  take(rows, rows_);
  endInsertRows();
}

void ReportListModel::clearRows() {
  ReportRows none(columns_);
  setRows(std::move(none));
}

void ReportListModel::deleteRow(int row) {
  if (row < 0 || row >= rows_) return;
  beginRemoveRows({}, row, row);
  const auto first = cells_.begin() + qsizetype(row) * columns_;
  cells_.erase(first, first + columns_);
  itemData_.erase(itemData_.begin() + row);
  images_.erase(images_.begin() + row);
  checks_.erase(checks_.begin() + row);
  --rows_;
  endRemoveRows();
}

void ReportListModel::setText(int row, int column, const QString& text) {
  cells_[size_t(row) * size_t(columns_) + size_t(column)] = text;
  const QModelIndex i = index(row, column);
  emit dataChanged(i, i, {Qt::DisplayRole});
}

void ReportListModel::setImage(int row, int image) {
  images_[size_t(row)] = image;
  const QModelIndex i = index(row, 0);
  emit dataChanged(i, i, {Qt::DecorationRole, ImageRole});
}

void ReportListModel::setChecked(int row, bool checked) {
  checks_[size_t(row)] = checked ? 1 : 0;
  const QModelIndex i = index(row, 0);
  emit dataChanged(i, i, {Qt::CheckStateRole});
}

void ReportListModel::reorder(const std::vector<int>& order) {
  if (int(order.size()) != rows_) return;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<QString> cells(cells_.size());
  std::vector<qint64> data(itemData_.size());
  std::vector<int> images(images_.size());
  std::vector<char> checks(checks_.size());
  std::vector<int> newRowOf(size_t(rows_), 0);
  for (int i = 0; i < rows_; ++i) {
    const int from = order[size_t(i)];
    newRowOf[size_t(from)] = i;
    for (int c = 0; c < columns_; ++c)
      cells[size_t(i) * size_t(columns_) + size_t(c)] = std::move(cells_[size_t(from) * size_t(columns_) + size_t(c)]);
    data[size_t(i)] = itemData_[size_t(from)];
    images[size_t(i)] = images_[size_t(from)];
    checks[size_t(i)] = checks_[size_t(from)];
  }
  cells_.swap(cells);
  itemData_.swap(data);
  images_.swap(images);
  checks_.swap(checks);
  // Selection and current row are persistent indexes: they follow their rows.
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& i : before) after << index(newRowOf[size_t(i.row())], i.column());
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ReportListModel::setCheckBoxes(bool on) {
  if (checkBoxes_ == on) return;
  checkBoxes_ = on;
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, 0), {Qt::CheckStateRole});
}

void ReportListModel::setImages(const QList<QIcon>& images) {
  icons_ = images;
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, 0), {Qt::DecorationRole});
}

}  // namespace sk::ui
