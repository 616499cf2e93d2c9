#include "ui/ReportList.h"

#include "ui/ReportListDelegate.h"
#include "ui/ReportListModel.h"
#include "ui/PlainText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>
#include <cmath>

namespace sk::ui {

namespace {

Qt::Alignment alignmentOf(ReportList::Align a) {
  switch (a) {
    case ReportList::Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case ReportList::Align::Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// The header measures its captions again after every reset of the rows; its height stays
// until the columns, their marks or the font change.
class ReportHeader : public QHeaderView {
 public:
  explicit ReportHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
  QSize sizeHint() const override {
    if (!hint_.isValid()) hint_ = QHeaderView::sizeHint();
    return hint_;
  }
  void forget() { hint_ = QSize(); }

 protected:
  // Qt draws an ascending column with a downward arrow; the shop's lists point it up, as Windows
  // does (and a descending one down).
  void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (option->sortIndicator == QStyleOptionHeader::SortDown) option->sortIndicator = QStyleOptionHeader::SortUp;
    else if (option->sortIndicator == QStyleOptionHeader::SortUp) option->sortIndicator = QStyleOptionHeader::SortDown;
  }

 private:
  mutable QSize hint_;
};

// The header's captions keep the room the cells keep, so that each caption stands over its
// column's texts.
class HeaderStyle : public QProxyStyle {
 public:
  explicit HeaderStyle(int margin) : margin_(margin) {}
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_HeaderMargin) return std::max(margin_, QProxyStyle::pixelMetric(metric, option, widget));
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

 private:
  int margin_;
};

// Advances of single characters, rounded up, per font; shared by every list.
std::vector<qint16>& advanceCache(const QFont& font) {
  static QHash<QString, std::vector<qint16>> caches;
  std::vector<qint16>& c = caches[font.key()];
  if (c.empty()) c.assign(0x10000, -1);
  return c;
}

}  // namespace

ReportList::ReportList(QWidget* parent) : QTreeView(parent), model_(new ReportListModel(this)) {
  setHeader(new ReportHeader(this));
  // The wider margin must not make the narrowest column wider than the style allows.
  const int narrowest = header()->minimumSectionSize();
  auto* headerStyle = new HeaderStyle(cellMargin());
  headerStyle->setParent(header());
  header()->setStyle(headerStyle);
  header()->setMinimumSectionSize(narrowest);
  setModel(model_);
  delegate_ = new ReportListDelegate(this);
  setItemDelegate(delegate_);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSortingEnabled(false);  // sorting is the program's own, on a header click
  setContextMenuPolicy(Qt::CustomContextMenu);
  header()->setSectionsClickable(true);
  header()->setSectionsMovable(false);
  header()->setStretchLastSection(false);
  header()->setSortIndicatorShown(false);

  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ReportList::reportCurrentRow);
  connect(model_, &QAbstractItemModel::modelReset, this, &ReportList::reportCurrentRow);
  connect(model_, &ReportListModel::checkToggled, this, &ReportList::checkChanged);
  connect(header(), &QHeaderView::sectionClicked, this, &ReportList::headerClicked);
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { emit rowClicked(i.row()); });
  connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { emit rowDoubleClicked(i.row()); });
  connect(this, &QAbstractItemView::activated, this, [this](const QModelIndex& i) { emit rowActivated(i.row()); });
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    const QModelIndex i = indexAt(pos);
    emit contextMenuRequested(i.isValid() ? i.row() : -1, viewport()->mapToGlobal(pos));
  });
}

// Columns.

int ReportList::addColumn(const QString& caption, int width, Align align) {
  const int n = model_->addColumn(caption, alignmentOf(align));
  setColumnWidth(n, width);
  marks_.resize(size_t(n + 1), SortMark::None);
  contentWidths_.resize(size_t(n + 1), 0);
  forgetHeaderMeasures();
  return n;
}

void ReportList::clearColumns() {
  model_->clearColumns();
  marks_.clear();
  contentWidths_.clear();
  forgetHeaderMeasures();
  widthsStale_ = false;
  header()->setSortIndicatorShown(false);
}

int ReportList::columnCount() const { return model_->columnCount(); }

void ReportList::ensureColumns(int n) {
  while (columnCount() < n) addColumn(QString(), 80);
}

QString ReportList::columnCaption(int column) const { return model_->caption(column); }

void ReportList::setColumnCaption(int column, const QString& caption) {
  model_->setCaption(column, caption);
  forgetHeaderMeasures();
}

ReportList::Align ReportList::columnAlign(int column) const {
  const Qt::Alignment a = model_->alignment(column);
  return a & Qt::AlignRight ? Align::Right : a & Qt::AlignHCenter ? Align::Centre : Align::Left;
}

// Rows.

int ReportList::addRow(const QStringList& texts, qint64 itemData, int image) {
  ReportRows one(columnCount());
  one.add(texts, itemData, image);
  appendRows(std::move(one));
  return rowCount() - 1;
}

void ReportList::setRows(ReportRows&& rows) { setRowBlock(std::make_shared<ReportRows>(std::move(rows))); }

void ReportList::setRowBlock(std::shared_ptr<ReportRows> rows) {
  if (!rows) rows = std::make_shared<ReportRows>(columnCount());
  std::fill(contentWidths_.begin(), contentWidths_.end(), 0);
  widthsStale_ = false;
  measure(*rows);
  model_->setBlock(std::move(rows));
  // Laid out now rather than inside the next paint, whose layout would ask for a second
  // full paint of the page.
  executeDelayedItemsLayout();
}

std::shared_ptr<const ReportRows> ReportList::rowBlock() const { return model_->block(); }

void ReportList::appendRows(ReportRows&& rows) {
  measure(rows);
  model_->appendRows(std::move(rows));
}

void ReportList::clearRows() { setRows(newRows()); }

int ReportList::rowCount() const { return model_->rowCount(); }

QString ReportList::text(int row, int column) const {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
  return model_->text(row, column);
}

void ReportList::setText(int row, int column, const QString& text) {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
  if (column > 0 && !widthsStale_) {
    const int was = textWidth(model_->text(row, column));
    const int now = textWidth(text);
    int& widest = contentWidths_[size_t(column)];
    if (now >= widest) widest = now;
    else if (was >= widest) widthsStale_ = true;  // the widest may have gone
  }
  model_->setText(row, column, text);
}

qint64 ReportList::itemData(int row) const { return row >= 0 && row < rowCount() ? model_->itemData(row) : 0; }

void ReportList::setItemData(int row, qint64 data) {
  if (row >= 0 && row < rowCount()) model_->setItemData(row, data);
}

int ReportList::rowImage(int row) const { return row >= 0 && row < rowCount() ? model_->image(row) : -1; }

void ReportList::setRowImage(int row, int image) {
  if (row >= 0 && row < rowCount()) model_->setImage(row, image);
}

bool ReportList::isChecked(int row) const { return row >= 0 && row < rowCount() && model_->isChecked(row); }

void ReportList::setChecked(int row, bool checked) {
  if (row >= 0 && row < rowCount()) model_->setChecked(row, checked);
}

void ReportList::setCheckBoxes(bool on) { model_->setCheckBoxes(on); }
bool ReportList::hasCheckBoxes() const { return model_->checkBoxes(); }

int ReportList::currentRow() const {
  // The row with the focus when it is selected; else the first selected one.
  const QModelIndex focus = currentIndex();
  if (focus.isValid() && selectionModel()->isRowSelected(focus.row(), {})) return focus.row();
  const QList<int> rows = selectedRows();
  return rows.isEmpty() ? -1 : rows.first();
}

void ReportList::selectRow(int row) {
  if (row < 0 || row >= rowCount()) {
    selectionModel()->clear();
    return;
  }
  const QModelIndex i = model_->index(row, 0);
  selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(i);
}

void ReportList::reorderRows(const std::vector<int>& order) {
  if (int(order.size()) != rowCount()) return;
  std::vector<int> newRowOf(order.size(), 0);
  for (size_t i = 0; i < order.size(); ++i) newRowOf[size_t(order[i])] = int(i);
  reorderRows(std::make_shared<ReportRows>(rowBlock()->picked(order)), newRowOf);
}

void ReportList::reorderRows(std::shared_ptr<ReportRows> sorted, const std::vector<int>& newRowOf) {
  if (!sorted || sorted->size() != rowCount() || int(newRowOf.size()) != rowCount()) return;
  quiet_ = true;
  model_->reorder(std::move(sorted), newRowOf);
  quiet_ = false;
  reportedRow_ = currentRow();
  const QModelIndex current = currentIndex();
  if (current.isValid()) scrollTo(current);
}

void ReportList::setMultiSelect(bool on) {
  setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<int> ReportList::selectedRows() const {
  // Read off the selection's ranges (whole rows): asking row by row whether it is selected
  // costs the rows times the ranges.
  QList<int> rows;
  const QItemSelection ranges = selectionModel()->selection();
  for (const QItemSelectionRange& r : ranges) {
    if (r.parent().isValid()) continue;
    for (int row = r.top(); row <= r.bottom(); ++row) rows.append(row);
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

void ReportList::removeRow(int row) {
  if (row < 0 || row >= rowCount()) return;
  widthsStale_ = true;
  model_->deleteRow(row);
}

void ReportList::removeRows(const std::vector<int>& rows) {
  if (rows.empty()) return;
  widthsStale_ = true;
  model_->removeRows(rows);
}

void ReportList::reportCurrentRow() {
  if (quiet_) return;
  const int row = currentRow();
  if (row == reportedRow_) return;
  reportedRow_ = row;
  emit currentRowChanged(row);
}

void ReportList::setImageList(const QList<QIcon>& images) { model_->setImages(images); }

// Header marks.

ReportList::SortMark ReportList::sortMark(int column) const {
  return column >= 0 && size_t(column) < marks_.size() ? marks_[size_t(column)] : SortMark::None;
}

void ReportList::setSortMark(int column, SortMark mark) {
  if (column < 0 || column >= columnCount()) return;
  if (marks_.size() < size_t(columnCount())) marks_.resize(size_t(columnCount()), SortMark::None);
  marks_[size_t(column)] = mark;
  showMarks();
}

void ReportList::forgetHeaderMeasures() {
  headerHints_.clear();
  static_cast<ReportHeader*>(header())->forget();
  updateGeometries();
}

void ReportList::showMarks() {
  // The header draws one arrow; show the last column that carries a mark.
  int shown = -1;
  for (int c = int(marks_.size()) - 1; c >= 0 && shown < 0; --c)
    if (marks_[size_t(c)] != SortMark::None) shown = c;
  if (shown >= 0)
    header()->setSortIndicator(shown, marks_[size_t(shown)] == SortMark::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  header()->setSortIndicatorShown(shown >= 0);
  forgetHeaderMeasures();  // a section with the arrow measures wider
}

// Widths.

int ReportList::textWidth(const QString& t) const {
  // Shaping is the cost: texts of plain characters (ASCII, CJK ideographs and punctuation)
  // add up cached advances, rounded up so never narrower than the shaped text; any other
  // text is shaped.
  if (!advances_) advances_ = &advanceCache(font());
  std::vector<qint16>& advance = *advances_;
  int w = 0;
  for (QChar ch : t) {
    const ushort u = ch.unicode();
    if (!isPlainChar(u)) return fontMetrics().horizontalAdvance(t);
    qint16& a = advance[u];
    if (a < 0) a = qint16(std::ceil(QFontMetricsF(font()).horizontalAdvance(ch)));
    w += a;
  }
  return w;
}

int ReportList::cellMargin() const {
  return std::max(6, style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
}

namespace {
// Up to this many rows every text is measured; of a larger block only those that look widest.
constexpr int kMeasuredWhole = 5000;
}  // namespace

void ReportList::measureRow(const ReportRows& rows, int r, int cols) {
  for (int c = 1; c < cols; ++c) {
    const QString& t = rows.text(r, c);
    if (!t.isEmpty()) contentWidths_[size_t(c)] = std::max(contentWidths_[size_t(c)], textWidth(t));
  }
}

void ReportList::measure(const ReportRows& rows) {
  const int cols = std::min(rows.columns(), columnCount());
  if (rows.size() <= kMeasuredWhole) {
    for (int r = 0; r < rows.size(); ++r) measureRow(rows, r, cols);
    return;
  }
  // A large block that nobody noted for beside the window thread is looked through here.
  const std::vector<std::vector<int>> found = rows.widestNoted() ? std::vector<std::vector<int>>() : rows.widestRows();
  for (int c = 1; c < cols; ++c)
    for (const int r : rows.widestNoted() ? rows.widest(c) : found[size_t(c)]) {
      const QString& t = rows.text(r, c);
      if (!t.isEmpty()) contentWidths_[size_t(c)] = std::max(contentWidths_[size_t(c)], textWidth(t));
    }
}

void ReportList::remeasure() {
  std::fill(contentWidths_.begin(), contentWidths_.end(), 0);
  measure(*model_->block());
  widthsStale_ = false;
}

void ReportList::autoSizeColumns() {
  const int cols = columnCount();
  if (cols < 2) return;
  if (firstColumnFits_) {
    // The picture and the text as the delegate lays them out, rows on view only.
    const int need = sizeHintForColumn(0);
    if (need > columnWidth(0)) setColumnWidth(0, need);
  }
  if (widthsStale_) remeasure();
  const int margin = 2 * cellMargin() + 2;
  const bool empty = rowCount() == 0;
  // The header's own measure shapes its caption each time: kept until captions, marks or
  // the font change.
  if (headerHints_.size() != size_t(cols)) {
    headerHints_.assign(size_t(cols), -1);
  }
  for (int c = 1; c < cols; ++c) {
    int& hint = headerHints_[size_t(c)];
    if (hint < 0) hint = header()->sectionSizeHint(c);
    const int content = contentWidths_[size_t(c)];
    const int w = std::max(hint, content > 0 ? content + margin : 0);
    if (columnWidth(c) != w && !(empty && w < columnWidth(c))) setColumnWidth(c, w);
  }
}

void ReportList::changeEvent(QEvent* event) {
  QTreeView::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    widthsStale_ = true;
    advances_ = nullptr;
    delegate_->clearCache();
    forgetHeaderMeasures();
  }
}

}  // namespace sk::ui
