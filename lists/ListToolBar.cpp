/*
 * Builds a list window's toolbar from button specs and finds its buttons again by name.
 * MakeListToolBar adds one action per spec in the given order, with a separator wherever an index
 * skips ahead, and names each action so that ListToolBarButton can look it up with findChild. Each
 * action calls the given callback with its spec's index, if there is a callback. Icons come from a
 * per-caption cache that all bars share.
 */
#include "lists/ListToolBar.h"

#include "frame/CommandIcons.h"

#include <QAction>
#include <QHash>
#include <QLayout>
#include <QToolBar>

namespace sk::lists {

namespace {
// Drawing a button's picture costs more than the rest of the bar: once per caption.
QIcon iconFor(const QString& caption) {
  // Static, so it lasts for the whole program and is never cleared.
  static QHash<QString, QIcon> icons;
  auto it = icons.constFind(caption);
  if (it == icons.constEnd()) it = icons.insert(caption, CommandIcon(caption));
  return *it;
}
}  // namespace

QToolBar* MakeListToolBar(QWidget* parent, const QString& name, const QList<ToolButtonSpec>& buttons,
                          std::function<void(int)> clicked, bool withText) {
  auto* bar = new QToolBar(name, parent);
  bar->setObjectName(name);
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setIconSize(QSize(16, 16));
  bar->setStyleSheet(QStringLiteral("QToolButton { padding: 1px 0px; margin: 0px; }"));
  bar->setContentsMargins(0, 0, 0, 0);
  if (QLayout* l = bar->layout()) l->setSpacing(1);
  bar->setToolButtonStyle(withText ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
  int next = 1;  // index 0 would be a separator at the very start: no use
  for (const ToolButtonSpec& b : buttons) {
    // For indexes 1, 2 and 5, next is 3 after index 2, so only button 5 gets a separator. A first
    // index above 1 also gets one.
    if (b.index > next) bar->addSeparator();
    next = b.index + 1;
    QAction* a = bar->addAction(iconFor(b.caption), b.caption);
    a->setObjectName(name + QLatin1Char('_') + QString::number(b.index));
    a->setToolTip(b.toolTip.isEmpty() ? b.caption : b.toolTip);
    const int index = b.index;
    QObject::connect(a, &QAction::triggered, bar, [clicked, index] {
      if (clicked) clicked(index);
    });
  }
  return bar;
}

QAction* ListToolBarButton(const QToolBar* bar, int index) {
  if (!bar) return nullptr;
  return bar->findChild<QAction*>(bar->objectName() + QLatin1Char('_') + QString::number(index));
}

}  // namespace sk::lists
