#include "frame/NavigationBar.h"

#include "frame/CommandIcons.h"

#include <QEvent>
#include <QListWidget>

namespace sk {

NavigationBar::NavigationBar(QWidget* parent) : QToolBox(parent) {
  setObjectName(QStringLiteral("卷帘式菜单1"));
  setStyleSheet(QStringLiteral(
      "QToolBox::tab { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e8f0fb, stop:1 #c7d8f0);"
      " border: 1px solid #9db5d8; border-radius: 2px; color: #1b3f72; padding: 0px 1px; }"
      "QToolBox::tab:selected { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff3c4, stop:1 #ffd66b); }"
      "QListWidget { background: #f4f8fd; border: none; }"));
}

void NavigationBar::addGroup(const QString& title, const QStringList& items) {
  auto* list = new QListWidget(this);
  list->setObjectName(title);
  list->setViewMode(QListView::IconMode);
  list->setFlow(QListView::TopToBottom);
  list->setWrapping(false);
  list->setMovement(QListView::Static);
  list->setResizeMode(QListView::Adjust);
  list->setWordWrap(true);
  list->setSpacing(2);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setFocusPolicy(Qt::NoFocus);
  for (const QString& caption : items) {
    auto* item = new QListWidgetItem(CommandIcon(caption), caption, list);
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
  }
  const int group = int(lists_.size());
  connect(list, &QListWidget::itemClicked, this, [this, list, group](QListWidgetItem* item) {
    if (item->flags() & Qt::ItemIsEnabled) emit itemClicked(group, list->row(item));
  });
  list->viewport()->installEventFilter(this);
  lists_.append(list);
  addItem(list, title);
  setLargeIcons(largeIcons_);
}

QListWidget* NavigationBar::group(int index) const { return index >= 0 && index < lists_.size() ? lists_[index] : nullptr; }

int NavigationBar::groupCount() const { return int(lists_.size()); }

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
    list->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
    list->setGridSize(large ? QSize(74, 58) : QSize(74, 40));
  }
}

bool NavigationBar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) setLargeIcons(!largeIcons_);
  return QToolBox::eventFilter(watched, event);
}

}  // namespace sk
