// A record window's commands made from one table: the menu, the toolbar, the keys acting on
// the press or the release and on the pane that has the focus, disabled commands; and the one
// editor a window keeps open.
#include "ListsFixture.h"
#include "lists/CategoryTreePane.h"
#include "lists/ListPane.h"
#include "lists/RecordCommands.h"
#include "lists/RecordKeeper.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "ui/HotkeyRegistry.h"
#include "ui/ReportList.h"
#include "ui/ShortcutRegistry.h"
#include "ui/VirtualKeys.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <memory>

namespace sk::test {
namespace {

using lists::CommandPane;
using lists::KeyEdge;
using lists::RecordCommand;

class RecordCommandsTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    // Called both before and after each test, so the shortcut entries checked in the focus test
    // come from that test alone.
    ui::RemoveShortcut({}, 0);
    window = std::make_unique<QWidget>();
    list = new lists::ListPane(window.get());
    detail = new lists::ListPane(window.get(), {}, lists::ListPane::Kind::Detail);
    tree = new lists::CategoryTreePane(window.get(), {"SPLB", "所有商品", "SPSJ", "LB"});
  }
  void TearDown() override {
    // The window owns the panes, so it goes before the base teardown and before ran and the
    // scripted prompts are destroyed.
    window.reset();
    ui::RemoveShortcut({}, 0);
    ListsTest::TearDown();
  }

  std::function<void()> log(const QString& what) {
    // The closure captures this, so a command run after the fixture is gone would write to a dead
    // list.
    return [this, what] { ran << what; };
  }

  QList<RecordCommand> table() {
    // Entries share F3 and F5 across panes; entries without a caption stay out of the menu, the
    // one without run is disabled, and button numbers leave gaps at 2, 4, 6 and 8.
    return {
        {.caption = "添加(F3)", .key = ui::vk::F3, .button = {1, "添加"}, .run = log("add")},
        {.key = ui::vk::F3, .pane = CommandPane::Tree, .run = log("tree add")},
        {.key = ui::vk::F3, .pane = CommandPane::Detail, .run = log("detail add")},
        {.caption = "刷新(F5)", .key = ui::vk::F5, .edge = KeyEdge::Release, .button = {5, "刷新"},
         .separated = true, .run = log("refresh")},
        {.key = ui::vk::F5, .pane = CommandPane::Detail, .run = log("detail refresh")},
        {.caption = "删除(Del)", .key = ui::vk::Delete, .button = {3, "删除"}, .run = log("delete")},
        {.button = {7, "只在工具条", "提示"}, .run = log("button only")},
        {.caption = "关着的", .button = {9, "关"}},
        {.caption = "退出(Esc)", .separated = true, .run = log("exit")},
        {.caption = "树的", .pane = CommandPane::Tree, .run = log("tree menu")},
    };
  }

  lists::RecordCommands* make() {
    return lists::RecordCommands::ForWindow(window.get(), table(), {.list = list, .tree = tree, .detail = detail});
  }

  std::unique_ptr<QWidget> window;
  lists::ListPane* list = nullptr;
  lists::ListPane* detail = nullptr;
  lists::CategoryTreePane* tree = nullptr;
  QStringList ran;
  prompts::ScriptedPrompts scripted;
  prompts::ScopedPrompts installed{&scripted};
};

TEST_F(RecordCommandsTest, TheMenuAndTheToolBarComeFromTheTable) {
  lists::RecordCommands* c = make();
  QStringList items;
  for (QAction* a : c->menu()->actions()) items << (a->isSeparator() ? "-" : a->objectName());
  // The menu holds only the list's captioned entries in table order, each separated entry getting
  // a separator before it.
  EXPECT_EQ(items, (QStringList{"添加(F3)", "-", "刷新(F5)", "删除(Del)", "关着的", "-", "退出(Esc)"}));
  EXPECT_EQ(c->menu()->objectName(), "【数据操作】");
  EXPECT_FALSE(c->menuItem("关着的")->isEnabled());
  EXPECT_EQ(c->menuItem("树的"), nullptr);  // the tree's items are not the list's

  QStringList buttons;
  for (QAction* a : c->toolBar()->actions())
    buttons << (a->isSeparator() ? "-" : a->objectName() + ":" + a->text() + ":" + a->toolTip());
  // Buttons are ordered by number rather than by table order, a separator follows each, and the
  // tooltip falls back to the button text when no third part is given.
  EXPECT_EQ(buttons, (QStringList{"工具条1_1:添加:添加", "-", "工具条1_3:删除:删除", "-", "工具条1_5:刷新:刷新", "-",
                                  "工具条1_7:只在工具条:提示", "-", "工具条1_9:关:关"}));
  EXPECT_FALSE(c->button(9)->isEnabled());

  // Button 9 is disabled, so triggering it runs nothing, and runButton(4) hits a gap; only three
  // commands run.
  c->button(7)->trigger();
  c->button(9)->trigger();
  c->menuItem("刷新(F5)")->trigger();
  c->runButton(4);  // a gap: nothing
  QTest::keyClick(list->list(), Qt::Key_Delete);
  EXPECT_EQ(ran, (QStringList{"button only", "refresh", "delete"}));

  // Switched off, the item and the button refuse; the key still reaches the command.
  c->setEnabled("添加(F3)", false);
  EXPECT_FALSE(c->menuItem("添加(F3)")->isEnabled());
  EXPECT_FALSE(c->button(1)->isEnabled());
  ran.clear();
  // State 1 is the press edge, on which F3 acts.
  c->runKey("F3", 1);
  EXPECT_EQ(ran, QStringList{"add"});

  // Only the tree's captioned entry goes into this menu.
  auto* treeMenu = c->makeMenu("【类别操作】", CommandPane::Tree, tree->tree());
  ASSERT_EQ(treeMenu->actions().size(), 1);
  treeMenu->actions().front()->trigger();
  EXPECT_EQ(ran.last(), "tree menu");
}

TEST_F(RecordCommandsTest, AKeyActsOnItsEdgeOnThePaneThatHasTheFocus) {
  lists::RecordCommands* c = make();
  struct Case {
    const char* focus;  // "" the list, "tree", "detail"
    const char* key;
    int state;
    const char* runs;  // "" nothing
  };
  // F3 acts on the press and F5 on the release; a pane without its own entry for a key falls back
  // to the list's entry.
  const Case cases[] = {
      {"", "F3", 1, "add"},
      {"", "F3", 0, ""},
      {"", "F5", 1, ""},
      {"", "F5", 0, "refresh"},
      {"", "F9", 1, ""},
      {"tree", "F3", 1, "tree add"},
      {"tree", "F5", 0, "refresh"},  // nothing of the tree's: the list's
      {"detail", "F3", 1, "detail add"},
      {"detail", "F5", 1, ""},  // the list's F5 acts on the release, wherever the focus
      {"detail", "F5", 0, "detail refresh"},
  };
  for (const Case& k : cases) {
    if (QString(k.focus) == "tree") emit tree->focusEntered();
    else if (QString(k.focus) == "detail") emit detail->focusEntered();
    ran.clear();
    c->runKey(k.key, k.state);
    EXPECT_EQ(ran.join(""), QString(k.runs)) << k.focus << " " << k.key << " " << k.state;
    EXPECT_EQ(c->focusName(), QString(k.focus) == "tree" ? "类别" : QString(k.focus) == "detail" ? "销售" : "");
    // Both panes are told the focus left so that the next case starts from the list.
    emit tree->focusLeft();
    emit detail->focusLeft();
  }

  // The function keys are registered while the window is active; Del is the list's own.
  window->show();
  window->activateWindow();
  QApplication::setActiveWindow(window.get());
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  QStringList names;
  for (const ui::ShortcutEntry& e : ui::ShortcutRegistry::instance().entries()) names << e.name;
  // Only F3 and F5 are registered; Del reaches the list through its own key binding.
  EXPECT_EQ(names, (QStringList{"F3", "F5"}));
}

// A document window: the table's panes as the menus of its menu bar, its keys taken as hotkeys
// wherever the focus is, Del in its line list, and captions shared by two menus kept apart.
TEST_F(RecordCommandsTest, ADocumentWindowTakesItsKeysWhereverTheFocusIs) {
  auto* menuBar = new QMenuBar(window.get());
  auto* box = new QLineEdit(window.get());
  auto* lines = new ui::ReportList(window.get());
  // Two entries share the caption for delete, one for the list and one for the detail pane, so
  // menu item names must tell them apart.
  auto* c = new lists::RecordCommands(
      window.get(), {{.caption = "新建", .key = ui::vk::F3, .button = {1, "新建"}, .run = log("new")},
                     {.caption = "删除", .button = {3, "删除"}, .run = log("delete document")},
                     {.caption = "首张", .key = ui::vk::Home, .button = {12, "首张"}, .separated = true,
                      .run = log("first")},
                     {.key = ui::vk::F1, .run = log("help")},
                     {.caption = "添加", .key = ui::vk::F4, .pane = CommandPane::Detail, .run = log("add line")},
                     {.caption = "删除", .key = ui::vk::Delete, .pane = CommandPane::Detail, .run = log("delete line")}});
  c->makeToolBar(window.get());
  c->addMenu(menuBar, "【功能菜单】", "功能菜单", CommandPane::List);
  c->addMenu(menuBar, "销售信息", "销售信息", CommandPane::Detail);
  c->bindHotkeys();
  c->bindDeleteKey(lines, CommandPane::Detail);

  QStringList items;
  for (QAction* a : menuBar->findChild<QMenu*>("功能菜单")->actions()) items << (a->isSeparator() ? "|" : a->objectName());
  // Menu item names carry the menu's name as a prefix, and the separator marks the separated
  // entry.
  EXPECT_EQ(items, (QStringList{"功能菜单_新建", "功能菜单_删除", "|", "功能菜单_首张"}));
  menuBar->findChild<QAction*>("销售信息_删除")->trigger();
  menuBar->findChild<QAction*>("功能菜单_删除")->trigger();
  // The two delete items run different commands because each menu takes its entries from its own
  // pane.
  EXPECT_EQ(ran, (QStringList{"delete line", "delete document"}));

  // Disabling by caption and pane leaves the detail pane's entry of the same caption enabled.
  c->setEnabled("删除", false, CommandPane::List);
  EXPECT_FALSE(c->isEnabled("删除"));
  EXPECT_TRUE(c->isEnabled("删除", CommandPane::Detail));

  window->show();
  QApplication::setActiveWindow(window.get());
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  struct Case {
    QWidget* focus;
    Qt::Key key;
    const char* runs;
  };
  // Hotkeys act with the focus in either widget, but Del is bound only to the line list, so in the
  // line edit it runs nothing.
  const Case cases[] = {{box, Qt::Key_F3, "new"},   {lines, Qt::Key_F3, "new"},      {box, Qt::Key_Home, "first"},
                        {lines, Qt::Key_F1, "help"}, {box, Qt::Key_F4, "add line"}, {lines, Qt::Key_Delete, "delete line"},
                        {box, Qt::Key_Delete, ""}};
  for (const Case& k : cases) {
    k.focus->setFocus();
    ran.clear();
    QTest::keyClick(k.focus, k.key);
    QApplication::processEvents();
    EXPECT_EQ(ran.join(""), QString(k.runs)) << k.focus->metaObject()->className() << " " << k.key;
  }
  // Hotkeys bound by bindHotkeys are cleared here so that they do not outlive this window.
  ui::ClearGlobalHotkeys();
}

TEST_F(RecordCommandsTest, OneEditorAtATime) {
  int made = 0;
  QStringList opened;
  lists::RecordKeeper keeper;
  keeper.setSpec({.list = list, .noun = "商品", .make = [&](const QString& mode, qint64 id) -> QWidget* {
                    ++made;
                    opened << QStringLiteral("%1 %2").arg(mode).arg(id);
                    auto* editor = new QWidget(window.get(), Qt::Window);
                    // Deleting on close is what lets the keeper see the editor gone and allow
                    // another.
                    editor->setAttribute(Qt::WA_DeleteOnClose);
                    return editor;
                  }});
  keeper.add();
  QWidget* first = keeper.editor();
  ASSERT_NE(first, nullptr);
  keeper.add();
  // With one editor open a second add makes nothing, and modify with no selected row shows the
  // balloon instead.
  keeper.modify();  // no row: the balloon
  EXPECT_EQ(made, 1);
  EXPECT_EQ(keeper.editor(), first);
  EXPECT_EQ(scripted.balloonTexts(),
            QStringList{"您还没选中您要修改的商品数据！请先选中再按修改按钮！（你可以直接按F4键操作）"});

  // Once it closes another may open.
  first->close();
  EXPECT_EQ(keeper.editor(), nullptr);
  keeper.add();
  EXPECT_EQ(made, 2);
  // Both opens are adds with id 0.
  EXPECT_EQ(opened, (QStringList{"添加 0", "添加 0"}));

  // A refusing rights check opens nothing.
  keeper.editor()->close();
  // With allowed returning false, neither add nor modify reaches make, so made stays 2.
  keeper.setSpec({.list = list, .allowed = [] { return false; }, .make = [&](const QString&, qint64) -> QWidget* {
                    ++made;
                    return nullptr;
                  }});
  keeper.add();
  keeper.modify();
  EXPECT_EQ(made, 2);
}

}  // namespace
}  // namespace sk::test
