#include "ui/ReportList.h"

#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace sk::ui {

ReportList::ReportList(QWidget* parent) : QTreeWidget(parent) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSortingEnabled(false);  // sorting is the program's own, on a header click
  header()->setSectionsClickable(true);
  header()->setStretchLastSection(false);
  header()->setSortIndicatorShown(false);
  setColumnCount(0);
  setHeaderLabels({});
}

int ReportList::addColumn(const QString& caption, int width, Align align) {
  const int n = columnCount();
  setColumnCount(n + 1);
  QTreeWidgetItem* h = headerItem();
  h->setText(n, caption);
  const Qt::Alignment a = align == Align::Right    ? (Qt::AlignRight | Qt::AlignVCenter)
                          : align == Align::Centre ? (Qt::AlignHCenter | Qt::AlignVCenter)
                                                   : (Qt::AlignLeft | Qt::AlignVCenter);
  h->setData(n, Qt::UserRole, int(align));
  h->setTextAlignment(n, a);
  setColumnWidth(n, width);
  marks_.resize(size_t(n + 1), SortMark::None);
  aligns_.resize(size_t(n + 1), Align::Left);
  aligns_[size_t(n)] = align;
  return n;
}

void ReportList::clearColumns() {
  clear();
  for (int c = columnCount() - 1; c >= 0; --c) headerItem()->setText(c, QString());
  setColumnCount(0);
  marks_.clear();
  aligns_.clear();
  header()->setSortIndicatorShown(false);
}

void ReportList::ensureColumns(int n) {
  while (columnCount() < n) addColumn(QString(), 80);
}

QString ReportList::columnCaption(int column) const { return headerItem()->text(column); }

ReportList::Align ReportList::columnAlign(int column) const {
  return Align(headerItem()->data(column, Qt::UserRole).toInt());
}

void ReportList::applyImage(QTreeWidgetItem* item, int image) const {
  item->setData(0, ImageRole, image);
  const QIcon icon = image >= 0 && image < images_.size() ? images_[image] : QIcon();
  if (!icon.isNull() || !item->data(0, Qt::DecorationRole).isNull()) item->setIcon(0, icon);
}

int ReportList::addRow(const QStringList& texts, qint64 itemData, int image) {
  addTopLevelItem(makeRow(texts, itemData, image));
  return topLevelItemCount() - 1;
}

void ReportList::addRows(const QList<QTreeWidgetItem*>& rows) {
  if (!rows.isEmpty()) addTopLevelItems(rows);
}

QTreeWidgetItem* ReportList::makeRow(const QStringList& texts, qint64 itemData, int image) const {
  auto* item = new QTreeWidgetItem;
  // The last column first: the item's cell storage then grows once, not once per column.
  for (int c = int(std::min<qsizetype>(texts.size(), columnCount())) - 1; c >= 0; --c) {
    item->setText(c, texts[c]);
    const Align a = c < int(aligns_.size()) ? aligns_[size_t(c)] : Align::Left;
    if (a != Align::Left)
      item->setTextAlignment(c, a == Align::Right ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignCenter);
  }
  item->setData(0, ItemDataRole, itemData);
  applyImage(item, image);
  if (checkBoxes_) item->setCheckState(0, Qt::Unchecked);
  return item;
}

void ReportList::clearRows() { clear(); }

QString ReportList::text(int row, int column) const {
  const QTreeWidgetItem* it = topLevelItem(row);
  return it ? it->text(column) : QString();
}

void ReportList::setText(int row, int column, const QString& text) {
  if (QTreeWidgetItem* it = topLevelItem(row)) it->setText(column, text);
}

qint64 ReportList::itemData(int row) const {
  const QTreeWidgetItem* it = topLevelItem(row);
  return it ? it->data(0, ItemDataRole).toLongLong() : 0;
}

void ReportList::setItemData(int row, qint64 data) {
  if (QTreeWidgetItem* it = topLevelItem(row)) it->setData(0, ItemDataRole, data);
}

int ReportList::rowImage(int row) const {
  const QTreeWidgetItem* it = topLevelItem(row);
  return it ? it->data(0, ImageRole).toInt() : -1;
}

void ReportList::setRowImage(int row, int image) {
  if (QTreeWidgetItem* it = topLevelItem(row)) applyImage(it, image);
}

bool ReportList::isChecked(int row) const {
  const QTreeWidgetItem* it = topLevelItem(row);
  return it && it->checkState(0) == Qt::Checked;
}

void ReportList::setChecked(int row, bool checked) {
  if (QTreeWidgetItem* it = topLevelItem(row)) it->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

int ReportList::currentRow() const {
  const QList<QTreeWidgetItem*> sel = selectedItems();
  if (sel.isEmpty()) return -1;
  return indexOfTopLevelItem(sel.first());
}

void ReportList::selectRow(int row) {
  QTreeWidgetItem* it = topLevelItem(row);
  if (!it) {
    clearSelection();
    return;
  }
  setCurrentItem(it);
  it->setSelected(true);
  scrollToItem(it);
}

void ReportList::setMultiSelect(bool on) {
  setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<int> ReportList::selectedRows() const {
  QList<int> rows;
  for (QTreeWidgetItem* it : selectedItems()) rows.append(indexOfTopLevelItem(it));
  std::sort(rows.begin(), rows.end());
  return rows;
}

void ReportList::removeRow(int row) { delete takeTopLevelItem(row); }

ReportList::SortMark ReportList::sortMark(int column) const {
  return column >= 0 && size_t(column) < marks_.size() ? marks_[size_t(column)] : SortMark::None;
}

void ReportList::setSortMark(int column, SortMark mark) {
  if (column < 0 || column >= columnCount()) return;
  if (marks_.size() < size_t(columnCount())) marks_.resize(size_t(columnCount()), SortMark::None);
  marks_[size_t(column)] = mark;
  showMarks();
}

void ReportList::showMarks() {
  // The header draws one arrow; show the last column that carries a mark.
  for (int c = int(marks_.size()) - 1; c >= 0; --c) {
    if (marks_[size_t(c)] != SortMark::None) {
      header()->setSortIndicator(c, marks_[size_t(c)] == SortMark::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
      header()->setSortIndicatorShown(true);
      return;
    }
  }
  header()->setSortIndicatorShown(false);
}

namespace {

// Characters whose shaped width is the sum of their own advances: no joining, no marks.
bool simpleChar(ushort u) {
  return (u >= 0x20 && u < 0x7f) || (u >= 0xa0 && u <= 0xff) || (u >= 0x3000 && u <= 0x303f) ||
         (u >= 0x3400 && u <= 0x4dbf) || (u >= 0x4e00 && u <= 0x9fff) || (u >= 0xff01 && u <= 0xff60);
}

// Advances of single characters, rounded up, per font; shared by every list.
std::vector<qint16>& advanceCache(const QFont& font) {
  static QHash<QString, std::vector<qint16>> caches;
  std::vector<qint16>& c = caches[font.key()];
  if (c.empty()) c.assign(0x10000, -1);
  return c;
}

}  // namespace

void ReportList::autoSizeColumns() {
  // Measured with the font directly: asking the delegate for every cell's size hint costs
  // several milliseconds a page.
  const int cols = columnCount();
  if (cols < 2) return;
  const QFont f = font();
  const QFontMetrics fm(f);
  const QFontMetricsF fmf(f);
  const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
  std::vector<int> widths(size_t(cols), 0);
  for (int c = 1; c < cols; ++c) widths[size_t(c)] = header()->sectionSizeHint(c);
  // Shaping is the cost: texts of plain characters (ASCII, CJK ideographs and punctuation)
  // add up cached advances, rounded up so never narrower than the shaped text; any other
  // text is shaped once.
  std::vector<qint16>& advance = advanceCache(f);
  QHash<QString, int> shaped;
  auto width = [&](const QString& t) {
    int w = 0;
    for (QChar ch : t) {
      const ushort u = ch.unicode();
      if (!simpleChar(u)) {
        auto found = shaped.constFind(t);
        if (found == shaped.constEnd()) found = shaped.insert(t, fm.horizontalAdvance(t));
        return *found;
      }
      qint16& a = advance[u];
      if (a < 0) a = qint16(std::ceil(fmf.horizontalAdvance(ch)));
      w += a;
    }
    return w;
  };
  const int rows = topLevelItemCount();
  for (int r = 0; r < rows; ++r) {
    const QTreeWidgetItem* it = topLevelItem(r);
    for (int c = 1; c < cols; ++c) {
      const QString t = it->text(c);
      if (!t.isEmpty()) widths[size_t(c)] = std::max(widths[size_t(c)], width(t) + margin);
    }
  }
  for (int c = 1; c < cols; ++c) setColumnWidth(c, widths[size_t(c)]);
}

}  // namespace sk::ui
