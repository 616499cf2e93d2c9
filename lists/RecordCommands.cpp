/*
 * Turns a table of RecordCommand rows into pop-up or menu bar menus, toolbars and key routing for
 * one window. The rvalue builder methods adjust rows taken from shared ones. Menu items are kept
 * in items_ by pane and caption and toolbars in bars_ by pane, so setEnabled and isEnabled can
 * reach both. Keys, Del, menu items and buttons all end in run(), and the row is looked up again
 * each time by key or slot and pane; the first row that matches wins.
 */
#include "lists/RecordCommands.h"

#include "lists/CategoryTreePane.h"
#include "lists/ListPane.h"
#include "ui/VirtualKeys.h"
#include "ui/WindowShortcuts.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QPointer>
#include <algorithm>

namespace sk::lists {

// Each builder sets one field and moves the row out, so calls chain on a temporary:
// row().onRelease().withoutKey().
RecordCommand RecordCommand::onRelease() && {
  edge = KeyEdge::Release;
  return std::move(*this);
}

RecordCommand RecordCommand::separatedAbove() && {
  separated = true;
  return std::move(*this);
}

RecordCommand RecordCommand::withButton(ToolButtonSpec b) && {
  button = std::move(b);
  return std::move(*this);
}

RecordCommand RecordCommand::withoutButton() && {
  button = {0, {}, {}};
  return std::move(*this);
}

RecordCommand RecordCommand::withoutKey() && {
  key = 0;
  return std::move(*this);
}

RecordCommands::RecordCommands(QWidget* window, QList<RecordCommand> table)
    : QObject(window), window_(window), table_(std::move(table)) {}

RecordCommands* RecordCommands::ForWindow(QWidget* window, QList<RecordCommand> table,
                                          const CommandSurfaces& surfaces) {
  auto* commands = new RecordCommands(window, std::move(table));
  // A bar only when the list pane has a button; otherwise toolBar() stays null.
  if (!commands->buttons(CommandPane::List).isEmpty()) {
    QToolBar* bar = commands->makeToolBar(window);
    if (surfaces.captionsUnder) {
      bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
      bar->setIconSize(QSize(20, 20));
    }
  }
  // Only the list surface gets a menu, titled and named by surfaces.menu.
  if (surfaces.list) commands->menu_ = commands->attachMenu(*surfaces.list, surfaces.menu);
  if (surfaces.tree) commands->followFocus(CommandPane::Tree, surfaces.tree);
  if (surfaces.detail) commands->followFocus(CommandPane::Detail, surfaces.detail);
  // Always last, so Esc closes the window even when it has no function keys.
  commands->bindKeys();
  return commands;
}

QString RecordCommands::itemKey(CommandPane pane, const QString& caption) {
  // Tree and "新增" give "1/新增", the enum's value before the caption.
  return QString::number(int(pane)) + QLatin1Char('/') + caption;
}

QMenu* RecordCommands::makeMenu(const QString& name, CommandPane pane, QWidget* parent, const QString& itemPrefix) {
  auto* menu = new QMenu(name, parent);
  menu->setObjectName(name);
  for (const RecordCommand& c : std::as_const(table_)) {
    // Rows of other panes, or without a caption, get no item; a caption repeated in one pane keeps
    // only its later item in items_.
    if (c.pane != pane || c.caption.isEmpty()) continue;
    if (c.separated) menu->addSeparator();
    QAction* a = menu->addAction(c.caption);
    a->setObjectName(itemPrefix.isEmpty() ? c.caption : itemPrefix + QLatin1Char('_') + c.caption);
    // An item without a routine is shown but disabled and never connected.
    a->setEnabled(bool(c.run));
    if (c.run) connect(a, &QAction::triggered, this, c.run);
    items_.insert(itemKey(pane, c.caption), a);
  }
  return menu;
}

QMenu* RecordCommands::addMenu(QMenuBar* bar, const QString& title, const QString& name, CommandPane pane) {
  // The title first serves as objectName and name as the item prefix; the next line then replaces
  // the objectName.
  QMenu* menu = makeMenu(title, pane, bar, name);
  menu->setObjectName(name);
  bar->addMenu(menu);
  return menu;
}

QMenu* RecordCommands::attachMenu(ListPane& list, const QString& name, CommandPane pane) {
  QMenu* menu = makeMenu(name, pane, window_);
  connect(&list, &ListPane::contextMenuRequested, menu, [menu](const QPoint& at) { menu->popup(at); });
  // Del is connected only when the pane has a row keyed Del; at each press that row is looked up
  // again.
  if (find(ui::vk::Delete, pane))
    connect(&list, &ListPane::deletePressed, this, [this, pane] { run(find(ui::vk::Delete, pane)); });
  return menu;
}

QList<ToolButtonSpec> RecordCommands::buttons(CommandPane pane) const {
  QList<ToolButtonSpec> out;
  for (const RecordCommand& c : table_)
    if (c.pane == pane && c.button.index > 0) out << c.button;
  // Buttons come in slot order, whatever their order in the table.
  std::sort(out.begin(), out.end(), [](const ToolButtonSpec& a, const ToolButtonSpec& b) { return a.index < b.index; });
  return out;
}

QToolBar* RecordCommands::makeToolBar(QWidget* parent, const QString& name, CommandPane pane, bool withText) {
  QToolBar* bar = MakeListToolBar(parent, name, buttons(pane), [this, pane](int slot) { runButton(slot, pane); },
                                  withText);
  adoptToolBar(bar, pane);
  // Under the window's other controls, as if made first: a pager may stand over its end.
  bar->lower();
  return bar;
}

void RecordCommands::adoptToolBar(QToolBar* bar, CommandPane pane) {
  bars_.append({pane, bar});
  // Only buttons with no routine are disabled here; the others keep the state MakeListToolBar gave
  // them.
  for (const RecordCommand& c : std::as_const(table_))
    if (c.pane == pane && c.button.index > 0 && !c.run)
      if (QAction* a = ListToolBarButton(bar, c.button.index)) a->setEnabled(false);
}

void RecordCommands::runButton(int slot, CommandPane pane) { run(findButton(slot, pane)); }

QAction* RecordCommands::button(int slot, CommandPane pane) const {
  for (const auto& [p, bar] : bars_)
    if (p == pane)
      if (QAction* a = ListToolBarButton(bar, slot)) return a;
  return nullptr;
}

QAction* RecordCommands::menuItem(const QString& caption, std::optional<CommandPane> pane) const {
  // With a pane, only that pane is searched; without one, List, then Tree, then Detail.
  if (pane) return items_.value(itemKey(*pane, caption));
  for (CommandPane p : {CommandPane::List, CommandPane::Tree, CommandPane::Detail})
    if (QAction* a = items_.value(itemKey(p, caption))) return a;
  return nullptr;
}

void RecordCommands::setEnabled(const QString& caption, bool on, std::optional<CommandPane> pane) {
  for (const RecordCommand& c : std::as_const(table_)) {
    // Every row with that caption is changed, in each pane unless a pane is given.
    if (c.caption != caption || (pane && c.pane != *pane)) continue;
    if (QAction* a = items_.value(itemKey(c.pane, caption))) a->setEnabled(on);
    if (c.button.index > 0)
      if (QAction* a = button(c.button.index, c.pane)) a->setEnabled(on);
  }
}

bool RecordCommands::isEnabled(const QString& caption, CommandPane pane) const {
  for (const RecordCommand& c : table_) {
    // A row matches by its menu caption or its button's caption; the first such row decides, its
    // button over its menu item, and no matching row gives false.
    if (c.pane != pane || (c.caption != caption && c.button.caption != caption)) continue;
    if (c.button.index > 0)
      if (QAction* a = button(c.button.index, c.pane)) return a->isEnabled();
    if (QAction* a = items_.value(itemKey(c.pane, c.caption))) return a->isEnabled();
  }
  return false;
}

void RecordCommands::bindKeys() {
  QList<int> keys;
  for (const RecordCommand& c : std::as_const(table_))
    if (c.key != 0 && c.key != ui::vk::Delete && !keys.contains(c.key)) keys << c.key;
  std::sort(keys.begin(), keys.end());
  if (!keys.isEmpty())
    ui::BindWindowShortcuts(window_, keys, [this](const QString& name, int state) { runKey(name, state); });
  ui::CloseOnEscape(window_);
}

void RecordCommands::bindHotkeys() {
  QList<ui::WindowHotkeys::Key> keys;
  QList<int> seen;
  for (const RecordCommand& c : std::as_const(table_)) {
    if (c.key == 0 || c.key == ui::vk::Delete || seen.contains(c.key)) continue;
    seen << c.key;
    const int key = c.key;
    // Through a QPointer, a key pressed after the commands are gone does nothing.
    QPointer<RecordCommands> self(this);
    keys.append({key, [self, key] {
                   if (!self) return;
                   // Looked up when the key is pressed: the first row with that key, in any pane.
                   for (const RecordCommand& k : std::as_const(self->table_))
                     if (k.key == key) return run(&k);
                 }});
  }
  hotkeys_.bind(window_, std::move(keys));
  ui::CloseOnEscape(window_);
}

namespace {
// Del in a widget, handed to a routine.
class DeleteKey : public QObject {
 public:
  // A child of the widget, so the filter goes with it.
  DeleteKey(QWidget* widget, std::function<void()> routine) : QObject(widget), routine_(std::move(routine)) {
    widget->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Delete) return false;
    routine_();
    // Del is swallowed; every other event goes on to the widget.
    return true;
  }

 private:
  std::function<void()> routine_;
};
}  // namespace

void RecordCommands::bindDeleteKey(QWidget* list, CommandPane pane) {
  QPointer<RecordCommands> self(this);
  new DeleteKey(list, [self, pane] {
    // If the commands are gone, Del does nothing.
    if (self) run(self->find(ui::vk::Delete, pane));
  });
}

void RecordCommands::runKey(const QString& name, int state) {
  int key = 0;
  for (const RecordCommand& c : std::as_const(table_))
    if (c.key != 0 && ui::ShortcutName(c.key) == name) key = c.key;
  if (key == 0) return;
  // The list's command says when the key acts, whichever pane it then acts on.
  const RecordCommand* own = find(key, CommandPane::List);
  const RecordCommand* edgeOf = own ? own : find(key, focus_);
  // A list row for F5 marked onRelease: the press (state 1) is ignored and the release runs it;
  // when the list has no row for the key, the focused pane's row decides.
  if (!edgeOf || (state == 1) != (edgeOf->edge == KeyEdge::Press)) return;
  const RecordCommand* target = focus_ != CommandPane::List ? find(key, focus_) : nullptr;
  // With the tree focused and holding a row for the key, the tree's row runs; without one, the
  // list's; with neither, run gets null and does nothing.
  run(target ? target : own);
}

QString RecordCommands::focusName() const {
  switch (focus_) {
    case CommandPane::Tree: return QStringLiteral("类别");
    case CommandPane::Detail: return QStringLiteral("销售");
    default: return {};
  }
}

const RecordCommand* RecordCommands::find(int key, CommandPane pane) const {
  for (const RecordCommand& c : table_)
    if (c.key == key && c.pane == pane) return &c;
  return nullptr;
}

const RecordCommand* RecordCommands::findButton(int slot, CommandPane pane) const {
  for (const RecordCommand& c : table_)
    if (c.button.index == slot && c.pane == pane) return &c;
  return nullptr;
}

void RecordCommands::run(const RecordCommand* command) {
  // A missing row or an empty routine does nothing.
  if (!command || !command->run) return;
  // A copy: what it runs may change the table's owner.
  const std::function<void()> f = command->run;
  f();
}

}  // namespace sk::lists
