/*
 * Keeps a list's rows in one ReportRows block behind a shared pointer, with the row and column
 * counts, captions, alignments and check states held apart from it. Whole blocks come in through
 * take, wrapped in a model reset or a layout change by the caller. Changes in place go through
 * own(), which copies the block first when block() has shared it out. Every replaced block passes
 * through dropBlock, which frees a large one that nothing else holds on the global thread pool.
 * checks_ stays empty until a row is first checked, and each row operation keeps it in step with
 * the rows when it is not empty.
 */
#include "ui/ReportListModel.h"

#include <QThreadPool>
#include <algorithm>

namespace sk::ui {

namespace {

// A block of more cells than this is freed beside the window thread: a million rows' texts
// take longer to free than the window may stand still.
constexpr size_t kFreedBesideCells = 20000;
// Rows noted per column as the widest looking.
constexpr size_t kWidestNoted = 8;

// How wide a text looks without a font: a character of the wide scripts counts double.
int lookedWidth(const QString& t) {
  int w = 0;
  // Counts UTF-16 code units, e.g. "ab中" looks 4 wide.
  for (const QChar ch : t) w += ch.unicode() >= 0x2e80 ? 2 : 1;
  return w;
}

void dropBlock(std::shared_ptr<ReportRows> old) {
  if (!old) return;
  // Only the last owner of a large block sends it to the pool, e.g. 2000 rows by 12 columns is
  // 24000 cells. Otherwise old is released here when it goes out of scope. max(1, ...) lets a
  // block with no columns still count its rows.
  if (old.use_count() == 1 && old->size() > 0 && size_t(old->size()) * size_t(std::max(1, old->columns())) > kFreedBesideCells) {
    // The pointer is moved into the task, so its last reference drops there.
    QThreadPool::globalInstance()->start([rows = std::move(old)]() mutable { rows.reset(); });
  }
}

}  // namespace

void ReportRows::reserve(int rows) {
  cells_.reserve(size_t(rows) * size_t(columns_));
  itemData_.reserve(size_t(rows));
  images_.reserve(size_t(rows));
}

QString* ReportRows::add(qint64 itemData, int image) {
  // resize may reallocate, so the pointer returned below stays good only until the next add.
  cells_.resize(cells_.size() + size_t(columns_));
  itemData_.push_back(itemData);
  images_.push_back(image);
  // A new row can change which texts look widest.
  widest_.clear();
  return cells_.data() + (cells_.size() - size_t(columns_));
}

void ReportRows::add(const QStringList& texts, qint64 itemData, int image) {
  QString* cells = add(itemData, image);
  const int n = int(std::min<qsizetype>(texts.size(), columns_));
  for (int c = 0; c < n; ++c) cells[c] = texts[c];
}

ReportRows ReportRows::picked(const std::vector<int>& rows) const {
  ReportRows out(columns_);
  out.reserve(int(rows.size()));
  for (const int r : rows) {
    // Indices are used unchecked. A row listed twice appears twice.
    QString* cells = out.add(itemData_[size_t(r)], images_[size_t(r)]);
    const QString* from = cells_.data() + size_t(r) * size_t(columns_);
    for (int c = 0; c < columns_; ++c) cells[c] = from[c];
  }
  return out;
}

std::vector<std::vector<int>> ReportRows::widestRows() const {
  // Each column keeps at most kWidestNoted entries, sorted by looked width, widest first.
  auto best = std::vector<std::vector<std::pair<int, int>>>(size_t(columns_));  // (looked width, row), widest first
  const int n = size();
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < columns_; ++c) {
      const QString& t = text(r, c);
      if (t.isEmpty()) continue;
      auto& b = best[size_t(c)];
      const int w = lookedWidth(t);
      // When the list is full, a text no wider than its narrowest entry is skipped, so earlier
      // rows win ties.
      if (b.size() == kWidestNoted && w <= b.back().first) continue;
      // Inserted before the first strictly narrower entry, e.g. into widths 9, 5, 5 a 5 goes last.
      const auto at = std::find_if(b.begin(), b.end(), [w](const auto& e) { return w > e.first; });
      b.insert(at, {w, r});
      if (b.size() > kWidestNoted) b.pop_back();
    }
  auto widest = std::vector<std::vector<int>>(size_t(columns_));
  for (int c = 0; c < columns_; ++c)
    for (const auto& [w, r] : best[size_t(c)]) widest[size_t(c)].push_back(r);
  return widest;
}

const std::vector<int>& ReportRows::widest(int column) const {
  // A static empty vector gives a lasting reference for columns that were never noted or are out
  // of range.
  static const std::vector<int> none;
  return column >= 0 && size_t(column) < widest_.size() ? widest_[size_t(column)] : none;
}

// The last block goes through dropBlock too, so a large one is freed on the pool.
ReportListModel::~ReportListModel() { dropBlock(std::move(block_)); }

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
        const QIcon i = icon(image(r));
        if (!i.isNull()) return i;
      }
      return {};
    case Qt::CheckStateRole:
      // With check boxes off, no check state is reported even for rows that were checked.
      if (c == 0 && checkBoxes_) return isChecked(r) ? Qt::Checked : Qt::Unchecked;
      return {};
    case ItemDataRole:
      return itemData(r);
    case ImageRole:
      return image(r);
    default:
      return {};
  }
}

bool ReportListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Only the check state of column 0 can be set, and only while check boxes are shown.
  if (role != Qt::CheckStateRole || !checkBoxes_ || !index.isValid() || index.column() != 0) return false;
  const bool on = value.toInt() == Qt::Checked;
  // Setting the state a row already has succeeds without a signal, so checkToggled reports real
  // changes only.
  if (isChecked(index.row()) == on) return true;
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
  // Rows already in take an empty text in the new column.
  auto wider = std::make_shared<ReportRows>(n + 1);
  wider->reserve(rows_);
  for (int r = 0; r < rows_; ++r) {
    QString* cells = wider->add(block_->itemData(r), block_->image(r));
    for (int c = 0; c < n; ++c) cells[c] = block_->text(r, c);
  }
  // The new block goes in before columns_ grows, and both before endInsertColumns, so the view
  // finds them consistent.
  dropBlock(std::exchange(block_, wider));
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
  // The fresh block has zero columns, matching columns_.
  dropBlock(std::exchange(block_, std::make_shared<ReportRows>()));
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

ReportRows& ReportListModel::own() {
  // A block shared out through block() is never written. The caller gets a private copy instead,
  // and readers keep the old one.
  if (block_.use_count() > 1) block_ = std::make_shared<ReportRows>(*block_);
  // Callers change rows next, so any noted widest rows would be stale.
  block_->widest_.clear();
  return *block_;
}

void ReportListModel::take(std::shared_ptr<ReportRows> rows) {
  // A null block becomes an empty one with the list's columns.
  if (!rows) rows = std::make_shared<ReportRows>(columns_);
  if (rows->columns() != columns_) {
    // A batch narrower or wider than the list: its texts laid out in the list's columns.
    auto laid = std::make_shared<ReportRows>(columns_);
    laid->reserve(rows->size());
    // Surplus columns are dropped and missing ones left empty, e.g. a 3-column batch in a 5-column
    // list leaves columns 3 and 4 empty.
    const int copy = std::min(rows->columns(), columns_);
    for (int r = 0; r < rows->size(); ++r) {
      QString* cells = laid->add(rows->itemData(r), rows->image(r));
      for (int c = 0; c < copy; ++c) cells[c] = rows->text(r, c);
    }
    rows = laid;
  }
  rows_ = rows->size();
  // take sends no model signals itself; callers wrap it in a reset.
  checks_.clear();
  dropBlock(std::exchange(block_, std::move(rows)));
}

void ReportListModel::setRows(ReportRows&& rows) { setBlock(std::make_shared<ReportRows>(std::move(rows))); }

void ReportListModel::setBlock(std::shared_ptr<ReportRows> rows) {
  beginResetModel();
  take(std::move(rows));
  endResetModel();
}

void ReportListModel::appendRows(ReportRows&& rows) {
  if (rows.isEmpty()) return;
  const int n = rows.size();
  // The rows land after the current ones, e.g. 5 rows after 10 occupy rows 10 to 14.
  beginInsertRows({}, rows_, rows_ + n - 1);
  ReportRows& b = own();
  const int copy = std::min(rows.columns(), columns_);
  for (int r = 0; r < n; ++r) {
    QString* cells = b.add(rows.itemData(r), rows.image(r));
    // Texts are moved out of the batch rather than copied; the batch is reset to empty below.
    for (int c = 0; c < copy; ++c) cells[c] = std::move(rows.cells_[size_t(r) * size_t(rows.columns()) + size_t(c)]);
  }
  rows_ += n;
  // New rows start unchecked, but only when checks_ is in use.
  if (!checks_.empty()) checks_.resize(size_t(rows_), 0);
  rows = ReportRows(rows.columns());
  endInsertRows();
}

void ReportListModel::clearRows() { setRows(ReportRows(columns_)); }

void ReportListModel::deleteRow(int row) {
  if (row < 0 || row >= rows_) return;
  beginRemoveRows({}, row, row);
  ReportRows& b = own();
  const auto first = b.cells_.begin() + qsizetype(row) * columns_;
  b.cells_.erase(first, first + columns_);
  b.itemData_.erase(b.itemData_.begin() + row);
  b.images_.erase(b.images_.begin() + row);
  // checks_ may be empty, and then there is nothing to erase.
  if (size_t(row) < checks_.size()) checks_.erase(checks_.begin() + row);
  --rows_;
  endRemoveRows();
}

void ReportListModel::removeRows(const std::vector<int>& rows) {
  if (rows.empty()) return;
  std::vector<int> kept;
  kept.reserve(size_t(rows_));
  std::vector<char> checks;
  size_t next = 0;
  for (int r = 0; r < rows_; ++r) {
    while (next < rows.size() && rows[next] < r) ++next;
    if (next < rows.size() && rows[next] == r) continue;
    kept.push_back(r);
    if (!checks_.empty()) checks.push_back(checks_[size_t(r)]);
  }
  beginResetModel();
  // take clears checks_, so the kept states are set after it.
  take(std::make_shared<ReportRows>(block_->picked(kept)));
  checks_ = std::move(checks);
  endResetModel();
}

void ReportListModel::setText(int row, int column, const QString& text) {
  own().cells_[size_t(row) * size_t(columns_) + size_t(column)] = text;
  const QModelIndex i = index(row, column);
  emit dataChanged(i, i, {Qt::DisplayRole});
}

// No dataChanged here, since data() shows item data only through ItemDataRole.
void ReportListModel::setItemData(int row, qint64 data) { own().itemData_[size_t(row)] = data; }

void ReportListModel::setImage(int row, int image) {
  own().images_[size_t(row)] = image;
  const QModelIndex i = index(row, 0);
  emit dataChanged(i, i, {Qt::DecorationRole, ImageRole});
}

void ReportListModel::setChecked(int row, bool checked) {
  if (checks_.empty()) {
    // Clearing a check when none was ever set changes nothing and emits nothing.
    if (!checked) return;
    checks_.assign(size_t(rows_), 0);
  }
  checks_[size_t(row)] = checked ? 1 : 0;
  const QModelIndex i = index(row, 0);
  emit dataChanged(i, i, {Qt::CheckStateRole});
}

void ReportListModel::reorder(const std::vector<int>& order) {
  if (int(order.size()) != rows_) return;
  std::vector<int> newRowOf(size_t(rows_), 0);
  // Inverts order, e.g. order {2, 0, 1} gives newRowOf[2] = 0, newRowOf[0] = 1 and newRowOf[1] =
  // 2.
  for (int i = 0; i < rows_; ++i) newRowOf[size_t(order[size_t(i)])] = i;
  reorder(std::make_shared<ReportRows>(block_->picked(order)), newRowOf);
}

void ReportListModel::reorder(std::shared_ptr<ReportRows> sorted, const std::vector<int>& newRowOf) {
  // Mismatched sizes are ignored without any signal.
  if (!sorted || sorted->size() != rows_ || int(newRowOf.size()) != rows_) return;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  if (!checks_.empty()) {
    std::vector<char> checks(checks_.size());
    for (int r = 0; r < rows_; ++r) checks[size_t(newRowOf[size_t(r)])] = checks_[size_t(r)];
    checks_.swap(checks);
  }
  // The block is swapped between layoutAboutToBeChanged and layoutChanged, as a layout change
  // needs.
  dropBlock(std::exchange(block_, std::move(sorted)));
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
  // Tells the view every column 0 cell's check state changed, so boxes appear or vanish.
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, 0), {Qt::CheckStateRole});
}

void ReportListModel::setImages(const QList<QIcon>& images) {
  icons_ = images;
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, 0), {Qt::DecorationRole});
}

}  // namespace sk::ui
