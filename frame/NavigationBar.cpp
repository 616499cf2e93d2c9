/*
 * Builds the left-hand bar from groups, each a checkable header button above an icon list. Only
 * the current group's list is shown, and only its header is checked. Clicks on enabled items are
 * passed on as itemClicked(group, row); clicks on disabled items go nowhere. One picture size is
 * shared by all lists and flips on a double-click, and each list's cells are refitted to its
 * viewport width when that viewport is resized.
 */
#include "frame/NavigationBar.h"

#include "frame/CommandIcons.h"

#include <QEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("卷帘式菜单1"));
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral(
      "sk--NavigationBar { background: #f4f8fd; border: 1px solid #9db5d8; }"
      "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #eef4fc, stop:1 #c9dbf2);"
      " border: none; border-bottom: 1px solid #9db5d8; color: #1b3f72; padding: 4px 0px; font-weight: bold; }"
      "QPushButton:checked { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff6d2, stop:1 #ffd877); }"
      "QListWidget { background: #f4f8fd; border: none; }"
      "QListWidget::item { color: #1b1b1b; }"
      "QListWidget::item:disabled { color: #9a9a9a; }"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(1, 1, 1, 1);
  layout_->setSpacing(0);
}

void NavigationBar::addGroup(const QString& title, const QStringList& items) {
  // The group's index is the count before it is appended, so the header lambda and the item signal
  // both carry a fixed index.
  const int group = int(lists_.size());
  auto* header = new QPushButton(title, this);
  header->setObjectName(title + QStringLiteral("_标题"));
  header->setCheckable(true);
  header->setFocusPolicy(Qt::NoFocus);
  connect(header, &QPushButton::clicked, this, [this, group] { setCurrentIndex(group); });

  auto* list = new QListWidget(this);
  list->setObjectName(title);
  list->setViewMode(QListView::IconMode);
  list->setFlow(QListView::TopToBottom);
  list->setWrapping(false);
  list->setMovement(QListView::Static);
  list->setResizeMode(QListView::Adjust);
  list->setWordWrap(true);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setFocusPolicy(Qt::NoFocus);
  for (const QString& caption : items) {
    auto* item = new QListWidgetItem(CommandIcon(caption), caption, list);
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
  }
  connect(list, &QListWidget::itemClicked, this, [this, list, group](QListWidgetItem* item) {
    // The list reports clicks on disabled items too, so the enabled flag is checked here before
    // the click is passed on.
    if (item->flags() & Qt::ItemIsEnabled) emit itemClicked(group, list->row(item));
  });
  // The filter on the viewport catches double-clicks for the size toggle and resizes for refitting
  // the cells.
  list->viewport()->installEventFilter(this);

  layout_->addWidget(header);
  layout_->addWidget(list, 1);
  headers_.append(header);
  lists_.append(list);
  // Applies the shared picture size to every list, the new one included, and fits its cells.
  setLargeIcons(largeIcons_);
  // The first group added becomes current, since current_ starts at -1. Later groups keep the
  // current one, but the call still hides the newly added list.
  setCurrentIndex(current_ < 0 ? 0 : current_);
}

QString NavigationBar::itemText(int group) const {
  return group >= 0 && group < headers_.size() ? headers_[group]->text() : QString();
}

QListWidget* NavigationBar::group(int index) const { return index >= 0 && index < lists_.size() ? lists_[index] : nullptr; }

void NavigationBar::setCurrentIndex(int group) {
  // An out-of-range index is ignored, and the current group stays as it was.
  if (group < 0 || group >= lists_.size()) return;
  current_ = group;
  for (int i = 0; i < lists_.size(); ++i) {
    lists_[i]->setVisible(i == group);
    headers_[i]->setChecked(i == group);
  }
}

void NavigationBar::setItemEnabled(int group, int item, bool enabled) {
  QListWidget* list = this->group(group);
  if (!list || !list->item(item)) return;
  QListWidgetItem* it = list->item(item);
  it->setFlags(enabled ? (it->flags() | Qt::ItemIsEnabled) : (it->flags() & ~Qt::ItemIsEnabled));
}

bool NavigationBar::isItemEnabled(int group, int item) const {
  QListWidget* list = this->group(group);
  return list && list->item(item) && (list->item(item)->flags() & Qt::ItemIsEnabled);
}

void NavigationBar::setLargeIcons(bool large) {
  largeIcons_ = large;
  for (QListWidget* list : lists_) {
    list->setIconSize(large ? QSize(32, 32) : QSize(20, 20));
    fitItems(list);
  }
}

// Each item spans the list's visible width, so its picture and caption stand in the middle
// whether or not the list shows a scroll bar.
void NavigationBar::fitItems(QListWidget* list) {
  // The width is at least 40 and the height depends on the picture size. For example, a
  // 150-pixel-wide viewport with large pictures gives 150×56 cells.
  const QSize cell(qMax(list->viewport()->width(), 40), largeIcons_ ? 56 : 42);
  // An unchanged grid returns early, so repeated resizes do not reset every item's size hint.
  if (list->gridSize() == cell) return;
  list->setGridSize(cell);
  for (int i = 0; i < list->count(); ++i) list->item(i)->setSizeHint(cell);
}

bool NavigationBar::eventFilter(QObject* watched, QEvent* event) {
  // Only list viewports are watched, so a double-click on any list flips the picture size of all
  // lists.
  if (event->type() == QEvent::MouseButtonDblClick) setLargeIcons(!largeIcons_);
  if (event->type() == QEvent::Resize)
    for (QListWidget* list : lists_)
      if (watched == list->viewport()) fitItems(list);
  return QWidget::eventFilter(watched, event);
}

}  // namespace sk
