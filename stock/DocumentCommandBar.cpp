/*
 * Builds a window's tool bar and a 【功能菜单】 menu from one command list, both of which call run with
 * the command's index. actions_ keeps the button and the menu item of each index, so enabling an
 * index covers both.
 */
#include "stock/DocumentCommandBar.h"

#include "lists/ListToolBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace sk::stock {

DocumentCommandBar::DocumentCommandBar(QWidget* window, QMenuBar* menuBar, const QList<DocumentCommand>& commands,
                                       std::function<void(int)> run)
    : QObject(window), commands_(commands) {
  QList<lists::ToolButtonSpec> buttons;
  for (const DocumentCommand& c : commands) buttons.append({c.index, QString::fromUtf8(c.caption), {}});
  toolBar_ = lists::MakeListToolBar(window, QStringLiteral("工具条1"), buttons, run);
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

  menu_ = menuBar->addMenu(QStringLiteral("【功能菜单】"));
  menu_->setObjectName(QStringLiteral("功能菜单"));
  int previous = 0;
  for (const DocumentCommand& c : commands) {
    // A gap in the indices starts a new group: indices 1, 2, 3, 5 put a separator before 5.
    if (previous > 0 && c.index > previous + 1) menu_->addSeparator();
    previous = c.index;
    QAction* item = menu_->addAction(QString::fromUtf8(c.menuText));
    item->setObjectName(QStringLiteral("菜单_") + QString::fromUtf8(c.caption));
    const int index = c.index;
    connect(item, &QAction::triggered, this, [run, index] { run(index); });
    actions_[c.index] << lists::ListToolBarButton(toolBar_, c.index) << item;
  }
}

void DocumentCommandBar::setEnabled(int index, bool on) {
  // Null entries are skipped, and an index not in the list changes nothing.
  for (QAction* a : actions_.value(index))
    if (a) a->setEnabled(on);
}

bool DocumentCommandBar::isEnabled(const QString& caption) const {
  for (const DocumentCommand& c : commands_)
    if (QString::fromUtf8(c.caption) == caption) {
      const QList<QAction*> actions = actions_.value(c.index);
      // The state is read from the first action, the tool-bar button; an unknown caption gives
      // false.
      return !actions.isEmpty() && actions.first() && actions.first()->isEnabled();
    }
  return false;
}

void DocumentCommandBar::setNavigation(int firstIndex, qint64 current, qint64 first, qint64 last) {
  const bool atFirst = current <= first;
  // The four commands from firstIndex go together: the first two follow atFirst and the other two
  // follow atLast. With first 3, last 7 and current 7, the first pair is on and the second is off.
  const bool atLast = !atFirst && current >= last;
  setEnabled(firstIndex, !atFirst);
  setEnabled(firstIndex + 1, !atFirst);
  setEnabled(firstIndex + 2, !atLast);
  setEnabled(firstIndex + 3, !atLast);
}

}  // namespace sk::stock
