#pragma once
// The commands of a record window, declared once as a table. A row gives a command's item in
// its pane's pop-up menu (the caption with its key), its function key and whether that acts on
// the press or the release, its toolbar button, the pane it belongs to and what it runs. From
// the table RecordCommands makes the menus, the toolbar buttons (one QAction for each item and
// each button, named after its caption and after its bar and slot) and the key routing: a key
// runs the command of the pane that has the focus, or the list's command for that key when the
// focused pane has none.
//
// A document window (the till, the stock document) shows the same table as the menus of its
// menu bar and its toolbars, and takes its keys as hotkeys while it is in front: a key runs its
// command wherever the focus is in the window.
#include "lists/ListToolBar.h"
#include "ui/WindowHotkeys.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace sk::lists {

class CategoryTreePane;
class ListPane;

// The panes of a record window that have commands of their own.
enum class CommandPane { List, Tree, Detail };
enum class KeyEdge { Press, Release };

struct RecordCommand {
  QString caption;                        // the menu item; empty: none
  int key = 0;                            // ui::vk; vk::Delete is Del in the pane's list
  KeyEdge edge = KeyEdge::Press;          // the list's command decides for its key
  ToolButtonSpec button{0, {}, {}};       // slot 0: no button
  CommandPane pane = CommandPane::List;
  bool separated = false;                 // a separator above the menu item
  std::function<void()> run;              // empty: the item and button are shown disabled

  // For building rows from the common ones (CommonCommands.h).
  RecordCommand onRelease() &&;
  RecordCommand separatedAbove() &&;
  RecordCommand withButton(ToolButtonSpec b) &&;
  RecordCommand withoutButton() &&;
  RecordCommand withoutKey() &&;
};

// Where a record window shows its commands.
struct CommandSurfaces {
  ListPane* list = nullptr;  // the menu on its right click, Del there
  QString menu = QStringLiteral("【数据操作】");
  CategoryTreePane* tree = nullptr;  // the keys run the tree's commands while it has the focus
  ListPane* detail = nullptr;        // and the detail pane's while its list has it
  bool captionsUnder = false;        // the toolbar's captions under 20-pixel pictures
};

class RecordCommands : public QObject {
  Q_OBJECT
 public:
  // window: the record window; its keys act while it is the active one.
  RecordCommands(QWidget* window, QList<RecordCommand> table);

  // The window's commands on their surfaces: the toolbar 工具条1 of the list's buttons (none
  // without buttons), the list's menu, the keys following the focus, and Esc closing it.
  static RecordCommands* ForWindow(QWidget* window, QList<RecordCommand> table, const CommandSurfaces& surfaces);
  QToolBar* toolBar() const { return bars_.isEmpty() ? nullptr : bars_.front().second; }
  QMenu* menu() const { return menu_; }

  // The pop-up menu of the pane's commands (title and objectName name), shown by a right click
  // in list; Del in list runs the pane's command keyed Del.
  QMenu* attachMenu(ListPane& list, const QString& name, CommandPane pane = CommandPane::List);
  // The menu alone, for a control that shows it itself. Its items are named after their
  // captions, or itemPrefix, "_" and the caption when a prefix is given.
  QMenu* makeMenu(const QString& name, CommandPane pane, QWidget* parent, const QString& itemPrefix = {});
  // The pane's commands as a menu of a window's menu bar: title shown, name its objectName and
  // the prefix of its items' names.
  QMenu* addMenu(QMenuBar* bar, const QString& title, const QString& name, CommandPane pane);
  // The toolbar of the pane's buttons (MakeListToolBar: gaps between slots are separators).
  QToolBar* makeToolBar(QWidget* parent, const QString& name = QStringLiteral("工具条1"),
                        CommandPane pane = CommandPane::List, bool withText = true);
  // For a bar made elsewhere (the detail pane's): its buttons, what a click runs, and the bar
  // taken in so that its buttons follow the commands.
  QList<ToolButtonSpec> buttons(CommandPane pane) const;
  void runButton(int slot, CommandPane pane = CommandPane::List);
  void adoptToolBar(QToolBar* bar, CommandPane pane);

  // Registers the function keys of the table while the window is active (ShortcutRegistry) and
  // lets Esc close it.
  void bindKeys();
  // For a document window: the table's keys as hotkeys while the window is active, taken
  // wherever the focus is; each runs the first command keyed so. Esc closes the window.
  void bindHotkeys();
  // Del in list (a line list of a document window) runs the pane's command keyed Del.
  void bindDeleteKey(QWidget* list, CommandPane pane);
  // The ShortcutRegistry routine: state 1 pressed, 0 released.
  void runKey(const QString& name, int state);

  // The pane whose commands the keys run while source (a ListPane or CategoryTreePane) has the
  // focus; elsewhere the list's.
  template <class Source>
  void followFocus(CommandPane pane, Source* source) {
    connect(source, &Source::focusEntered, this, [this, pane] { focus_ = pane; });
    connect(source, &Source::focusLeft, this, [this] { focus_ = CommandPane::List; });
  }
  // The focus as the windows name it: "类别" the tree, "销售" the detail pane's lines, else "".
  QString focusName() const;

  // The item of the caption in the pane's menu; without a pane, the list's, else the first pane's
  // that has one.
  QAction* menuItem(const QString& caption, std::optional<CommandPane> pane = std::nullopt) const;
  QAction* button(int slot, CommandPane pane = CommandPane::List) const;
  // The command's menu item and button (of the pane given, else of every pane); its key still
  // reaches it (it checks what it needs).
  void setEnabled(const QString& caption, bool on, std::optional<CommandPane> pane = std::nullopt);
  // Whether the command's button, else its menu item, can be chosen.
  bool isEnabled(const QString& caption, CommandPane pane = CommandPane::List) const;

 private:
  const RecordCommand* find(int key, CommandPane pane) const;
  const RecordCommand* findButton(int slot, CommandPane pane) const;
  static void run(const RecordCommand* command);
  static QString itemKey(CommandPane pane, const QString& caption);

  QWidget* window_;
  QList<RecordCommand> table_;
  QHash<QString, QAction*> items_;  // by pane and caption
  ui::WindowHotkeys hotkeys_;
  QMenu* menu_ = nullptr;
  QList<QPair<CommandPane, QToolBar*>> bars_;
  CommandPane focus_ = CommandPane::List;
};

}  // namespace sk::lists
