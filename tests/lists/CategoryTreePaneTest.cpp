// The category tree of the list windows, on the goods categories: add, rename with the goods
// in one transaction, refusal of a name in use, delete, and moves.
#include "ListsFixture.h"
#include "lists/CategoryTreePane.h"
#include "lists/TreeItems.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/RefusalChecks.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <memory>

namespace sk::test {
namespace {

class CategoryTreePaneTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    exec("insert into SPLB (ID, LBMC, LBWZ) values (1, '上衣', 1), (2, '裤子', 2), (3, '鞋', 3)");
    exec("insert into SPSJ (TM, HH, LB) values ('A1', 'h1', '上衣'), ('A2', 'h2', '上衣'), ('B1', 'h3', '裤子')");
    window = std::make_unique<QWidget>();
    window->resize(200, 300);
    pane = new lists::CategoryTreePane(window.get(), {"SPLB", "所有商品", "SPSJ", "LB"});
    pane->tree()->setGeometry(0, 0, 200, 300);
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    pane->fill();
  }
  void TearDown() override {
    window.reset();
    ListsTest::TearDown();
  }

  QStringList treeTexts() const {
    QStringList out;
    for (int i = 0; i < lists::treeItemCount(pane->tree()); ++i) out << lists::treeItemAt(pane->tree(), i)->text(0);
    return out;
  }
  QStringList column(const QString& sql) { return firstColumn(db(), sql); }
  // The open label editor of tree (a closed one may linger until its deferred delete).
  static QLineEdit* labelOf(QTreeWidget* tree) {
    for (QLineEdit* e : tree->findChildren<QLineEdit*>())
      if (e->isVisible()) return e;
    return nullptr;
  }
  QLineEdit* label() const { return labelOf(pane->tree()); }

  // The trees of the list windows: categories and the table of their members.
  struct TreeTables {
    const char* table;
    const char* members;
    const char* column;
  };
  static constexpr TreeTables kTrees[] = {
      {"SPLB", "SPSJ", "LB"}, {"GYSLB", "GYSSJ", "BM"}, {"KHLB", "KHSJ", "FL"}, {"TSLB", "TSSJ", "BM"}};
  // A category tree of t shown in the window in place of the goods categories.
  struct OtherTree {
    OtherTree(QWidget* window, const TreeTables& t)
        : pane(window, {t.table, "全部", t.members, t.column}), view(pane.tree()) {
      view->setGeometry(0, 0, 200, 300);
      view->show();
      pane.fill();
    }
    QLineEdit* label() const { return labelOf(view.get()); }
    lists::CategoryTreePane pane;
    std::unique_ptr<QTreeWidget> view;
  };
  // Types name into the open label editor (pastes it when it holds a line break) and presses
  // Enter.
  void typeLabel(const QString& name) {
    QApplication::processEvents();
    QLineEdit* editor = label();
    ASSERT_NE(editor, nullptr);
    if (name.contains('\n')) PasteInto(editor, name);
    else editor->setText(name);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
  }
  void ctrl(Qt::Key key) {
    pane->tree()->setFocus();
    QTest::keyClick(pane->tree(), key, Qt::ControlModifier);
  }

  prompts::ScriptedPrompts scripted;
  prompts::ScopedPrompts installed{&scripted};
  std::unique_ptr<QWidget> window;
  lists::CategoryTreePane* pane = nullptr;
};

TEST_F(CategoryTreePaneTest, RenameCarriesTheNewNameToTheGoods) {
  pane->selectIndex(1);
  QSignalSpy changed(pane, &lists::CategoryTreePane::selectionChanged);
  pane->renameCategory();
  ASSERT_TRUE(pane->isEditing());
  typeLabel("T恤");
  EXPECT_EQ(treeTexts(), (QStringList{"所有商品", "T恤", "裤子", "鞋"}));
  EXPECT_EQ(column("select LBMC from SPLB order by ID"), (QStringList{"T恤", "裤子", "鞋"}));
  EXPECT_EQ(column("select LB from SPSJ order by ID"), (QStringList{"T恤", "T恤", "裤子"}));
  EXPECT_EQ(pane->selectedIndex(), 1);
  EXPECT_EQ(changed.size(), 1);  // the list follows the new name
  // The same name again changes nothing; an apostrophe is just a character.
  pane->renameCategory();
  typeLabel("T恤");
  pane->renameCategory();
  typeLabel("O'Neil");
  EXPECT_EQ(column("select LB from SPSJ order by ID"), (QStringList{"O'Neil", "O'Neil", "裤子"}));
  EXPECT_TRUE(scripted.records.empty());
}

// A label being edited stops at the 50 characters a category name may have: more pasted is
// refused there, saying so; 50 fit, a character outside the basic plane counting one, and rename
// the category and its goods.
TEST_F(CategoryTreePaneTest, ANameStopsAtItsColumnsLength) {
  pane->selectIndex(1);
  pane->renameCategory();
  QApplication::processEvents();
  auto* editor = pane->tree()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  PasteInto(editor, QString(10000, QChar(0x886B)));
  QApplication::processEvents();
  EXPECT_EQ(editor->text(), "上衣");
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"类别名称最多50个字"});
  EXPECT_EQ(scripted.records[0].anchor, editor);
  scripted.records.clear();
  const QString name = QString(49, QChar(0x886B)) + QStringLiteral("\U00020000");
  typeLabel(name);
  EXPECT_TRUE(scripted.records.empty());
  EXPECT_EQ(column("select LBMC from SPLB order by ID").first(), name);
  EXPECT_EQ(column("select LB from SPSJ order by ID").first(), name);
}

TEST_F(CategoryTreePaneTest, AFailedRenameChangesNeitherTable) {
  exec("create trigger SPSJ_NO before update on SPSJ begin select raise(abort, '商品表只读'); end");
  pane->selectIndex(1);
  pane->renameCategory();
  typeLabel("T恤");
  ASSERT_EQ(scripted.messageTexts().size(), 1);
  EXPECT_TRUE(scripted.messageTexts()[0].contains("商品表只读"));
  EXPECT_EQ(scripted.records[0].title, "出错信息：");
  EXPECT_EQ(column("select LBMC from SPLB order by ID"), (QStringList{"上衣", "裤子", "鞋"}));
  EXPECT_EQ(column("select LB from SPSJ order by ID"), (QStringList{"上衣", "上衣", "裤子"}));
  EXPECT_EQ(treeTexts(), (QStringList{"所有商品", "上衣", "裤子", "鞋"}));
  EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_F(CategoryTreePaneTest, ANameInUseIsRefusedAndTheEditStartsAgain) {
  pane->selectIndex(3);
  pane->renameCategory();
  typeLabel("裤子");
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"【裤子】这个类别名已经存在，类别名不能相同，所以此操作无效，请纠正！"});
  EXPECT_EQ(treeTexts(), (QStringList{"所有商品", "上衣", "裤子", "鞋"}));
  QApplication::processEvents();
  EXPECT_TRUE(pane->isEditing());
  typeLabel("靴子");
  EXPECT_EQ(column("select LBMC from SPLB order by ID"), (QStringList{"上衣", "裤子", "靴子"}));
  // The root has no name to change, and nothing selected is no category.
  pane->selectIndex(0);
  pane->renameCategory();
  EXPECT_FALSE(pane->isEditing());
  EXPECT_EQ(scripted.balloonTexts().last(), "您还没有选中要修改的项目，请先在这里选中你要修改的项目！！");
}

// Every category tree (goods, suppliers, customers, staff departments): a name is taken without
// the blanks around it and up to a pasted line break, and an empty or blank one (invisible
// characters such as the zero-width space included) is refused with the category's own balloon,
// the edit starting again and nothing written.
TEST_F(CategoryTreePaneTest, EmptyAndBlankNamesAreRefusedInEveryTree) {
  exec("delete from TSLB");
  exec("insert into GYSLB (ID, LBMC, LBWZ) values (1, '上衣', 1)");
  exec("insert into KHLB (ID, LBMC, LBWZ) values (1, '上衣', 1)");
  exec("insert into TSLB (ID, LBMC, LBWZ) values (1, '上衣', 1)");
  exec("insert into GYSSJ (XM, BM) values ('华纺', '上衣')");
  exec("insert into KHSJ (ID, XM, FL) values (1, '王芳', '上衣')");
  exec("insert into TSSJ (ID, XM, BM) values (7, '李四', '上衣')");
  const struct {
    QString typed;
    QString stored;  // empty: refused
  } names[] = {{"", ""},         {"   ", ""},          {"\u3000\u3000", ""},       {" \u3000 ", ""},
               {" 上衣 ", "上衣"}, {"\u3000外套 ", "外套"}, {"大衣\n长款", "大衣"}, {"\n上衣", ""},
               {"\u200B", ""},   {"\u200B\u3000\uFEFF\u2060", ""}};
  for (const auto& t : kTrees) {
    pane->tree()->hide();
    OtherTree other(window.get(), t);
    lists::CategoryTreePane& tree = other.pane;
    QTreeWidget* view = other.view.get();
    auto label = [&other] { return other.label(); };
    // Category 1 under its name, and how many members hold that name.
    auto stored = [&] {
      const QString name = db().query(QString("select LBMC from %1 where ID = 1").arg(t.table)).scalar().toString();
      const int members =
          db().query(QString("select count(*) from %1 where %2 = ?").arg(t.members, t.column), {name}).scalar().toInt();
      return name + "|" + QString::number(members);
    };
    const QString members = "|" + stored().section('|', 1);
    for (const auto& n : names) {
      SCOPED_TRACE(std::string(t.table) + " [" + n.typed.toStdString() + "]");
      scripted.records.clear();
      const QString before = stored();
      tree.selectIndex(1);
      tree.renameCategory();
      QApplication::processEvents();
      ASSERT_NE(label(), nullptr);
      if (n.typed.contains('\n')) PasteInto(label(), n.typed);
      else label()->setText(n.typed);
      QTest::keyClick(label(), Qt::Key_Return);
      QApplication::processEvents();
      if (n.stored.isEmpty()) {
        EXPECT_EQ(scripted.balloonTexts(), QStringList{"类别名不能为空，所以此操作无效，请重新输入类别名！"});
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(lists::treeItemAt(view, 1)->text(0), before.section('|', 0, 0));
        QApplication::processEvents();  // the edit starts again once the closing editor is gone
        ASSERT_TRUE(tree.isEditing());
        ASSERT_NE(label(), nullptr);
        QTest::keyClick(label(), Qt::Key_Escape);
        QApplication::processEvents();
      } else {
        EXPECT_TRUE(scripted.records.empty()) << scripted.balloonTexts().join('\n').toStdString();
        EXPECT_EQ(stored(), n.stored + members);
        EXPECT_EQ(lists::treeItemAt(view, 1)->text(0), n.stored);
      }
      EXPECT_FALSE(tree.isEditing());
    }
  }
}

TEST_F(CategoryTreePaneTest, AddPlacesItLastAndDeleteAsksNothing) {
  pane->addCategory();
  EXPECT_EQ(column("select count(*) from SPLB"), QStringList{"3"});  // nothing until it is named
  EXPECT_EQ(pane->selectedIndex(), 4);
  ASSERT_TRUE(pane->isEditing());
  typeLabel("帽子\r\n围巾");  // a pasted second line is no part of the name
  EXPECT_EQ(column("select LBMC || '@' || LBWZ from SPLB where ID = 4"), QStringList{"帽子@4"});
  EXPECT_EQ(treeTexts().last(), "帽子");
  EXPECT_EQ(lists::treeItemData(lists::treeItemAt(pane->tree(), 4)), 4);

  pane->selectIndex(1);
  pane->deleteCategory();
  EXPECT_TRUE(scripted.messageTexts().isEmpty());
  EXPECT_EQ(treeTexts(), (QStringList{"所有商品", "裤子", "鞋", "帽子"}));
  EXPECT_EQ(column("select LB from SPSJ order by ID"), (QStringList{"上衣", "上衣", "裤子"}));  // goods keep it
  pane->selectIndex(0);
  pane->deleteCategory();
  EXPECT_EQ(scripted.balloonTexts().last(), "您还没有选中要删除的项目，请先在这里选中你要删除的项目！！");
  EXPECT_EQ(column("select count(*) from SPLB"), QStringList{"3"});
}

// A category is stored only once its name is accepted: Esc, a blank name, a pasted line break
// alone, or a name another category has (in any letter case) leave no row, however often tried;
// a name taken makes exactly one, and the label shown as it stands is a name like any other.
TEST_F(CategoryTreePaneTest, AnAddStoresNothingUntilANameIsAccepted) {
  exec("insert into SPLB (ID, LBMC, LBWZ) values (4, 'Shirt', 4)");
  pane->fill();
  pane->selectIndex(2);
  const QStringList before = column("select ID || LBMC || LBWZ from SPLB order by ID");
  const QStringList texts = treeTexts();
  QSignalSpy changed(pane, &lists::CategoryTreePane::selectionChanged);
  const auto escape = [this] {
    QLineEdit* editor = label();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
  };
  const QString blank = lists::emptyCategoryText();
  const std::pair<QString, QString> refused[] = {
      {"", blank},  {"   ", blank}, {"\n帽子", blank}, {"裤子", lists::duplicateCategoryText("裤子")},
      {" 鞋 ", lists::duplicateCategoryText("鞋")}, {"SHIRT", lists::duplicateCategoryText("SHIRT")}};
  for (const auto& [typed, refusal] : refused) {
    SCOPED_TRACE(typed.toStdString());
    scripted.records.clear();
    pane->addCategory();
    ASSERT_TRUE(pane->isEditing());
    EXPECT_EQ(treeTexts().last(), "类别名称");
    typeLabel(typed);
    EXPECT_EQ(scripted.balloonTexts(), QStringList{refusal});
    EXPECT_EQ(column("select ID || LBMC || LBWZ from SPLB order by ID"), before);
    QApplication::processEvents();
    ASSERT_TRUE(pane->isEditing());  // the edit starts again on the new item
    EXPECT_EQ(treeTexts().last(), "类别名称");
    escape();
    EXPECT_FALSE(pane->isEditing());
    EXPECT_EQ(treeTexts(), texts);
    EXPECT_EQ(pane->selectedIndex(), 2);
  }
  // Esc at once, twice over.
  for (int i = 0; i < 2; ++i) {
    pane->addCategory();
    escape();
  }
  EXPECT_EQ(treeTexts(), texts);
  EXPECT_EQ(column("select ID || LBMC || LBWZ from SPLB order by ID"), before);
  EXPECT_EQ(changed.size(), 0);  // the list was never asked to show a category that is not there

  // A name accepted: one row, placed last, selected.
  pane->addCategory();
  typeLabel("帽子");
  EXPECT_EQ(column("select LBMC || '@' || LBWZ from SPLB where ID > 4"), QStringList{"帽子@5"});
  EXPECT_EQ(treeTexts().last(), "帽子");
  EXPECT_EQ(pane->selectedIndex(), 5);
  EXPECT_EQ(changed.size(), 1);
  // Enter on the label as it stands: the placeholder is no name, also when typed.
  for (const bool typed : {false, true}) {
    scripted.records.clear();
    pane->addCategory();
    QApplication::processEvents();
    if (typed) label()->setText("类别名称");
    QTest::keyClick(label(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(scripted.balloonTexts(), QStringList{blank});
    QApplication::processEvents();  // the edit starts again once the closing editor is gone
    ASSERT_TRUE(pane->isEditing());
    escape();
  }
  EXPECT_EQ(column("select LBMC from SPLB where ID > 4 order by ID"), QStringList{"帽子"});
  EXPECT_EQ(treeTexts().mid(5), QStringList{"帽子"});

  // A category may change the case of its own name.
  pane->selectIndex(4);
  pane->renameCategory();
  typeLabel("SHIRT");
  EXPECT_EQ(column("select LBMC from SPLB where ID = 4"), QStringList{"SHIRT"});
}

// Every category tree: a new category's edit left by a click elsewhere or Tab (after Enter
// refused a name, with the placeholder untouched, or with a name refused on the way out) leaves
// no row and keeps the focus where the click put it; only a name accepted makes one. A name
// accepted on leaving (a new one or a rename) closes the editor for good: what is typed next
// changes nothing, and the tree shows what is stored.
TEST_F(CategoryTreePaneTest, ANewCategoryLeftWithoutAnAcceptedNameLeavesNoRowInEveryTree) {
  exec("delete from TSLB");
  exec("insert into SPLB (ID, LBMC, LBWZ) values (4, 'Cotton', 4)");
  for (const char* table : {"GYSLB", "KHLB", "TSLB"})
    exec(QString("insert into %1 (ID, LBMC, LBWZ) values (1, 'Cotton', 1)").arg(table));
  enum Leave { Click, Tab };
  const struct {
    QString pasted;  // null: nothing typed
    bool enter;      // Enter pressed first (and refused)
    Leave leave;
    QString stored;  // empty: no row (a rename: the name stays)
    QStringList balloons;
    bool rename = false;  // the first category renamed instead of one added
  } cases[] = {
      {"COTTON", true, Click, "", {lists::duplicateCategoryText("COTTON")}},
      {"cotton ", true, Tab, "", {lists::duplicateCategoryText("cotton")}},
      {"", true, Click, "", {lists::emptyCategoryText()}},
      {QString(), false, Click, "", {}},
      {QString(), false, Tab, "", {}},
      {"COTTON", false, Click, "", {lists::duplicateCategoryText("COTTON")}},
      {"帽子", false, Click, "帽子", {}},
      {"围巾", false, Tab, "围巾", {}},
      {"外套", false, Tab, "外套", {}, true},
      {"上装", false, Click, "上装", {}, true},
      {"帽子", false, Tab, "", {lists::duplicateCategoryText("帽子")}, true},
  };
  auto* elsewhere = new QLineEdit(window.get());
  elsewhere->setGeometry(0, 310, 100, 20);
  elsewhere->show();
  window->resize(200, 340);
  for (const auto& t : kTrees) {
    pane->tree()->hide();
    OtherTree other(window.get(), t);
    lists::CategoryTreePane& tree = other.pane;
    QTreeWidget* view = other.view.get();
    auto label = [&other] { return other.label(); };
    auto rows = [&] { return column(QString("select LBMC from %1 order by LBWZ, ID").arg(t.table)); };
    auto shown = [&] {
      QStringList out;
      for (int i = 1; i < lists::treeItemCount(view); ++i) out << lists::treeItemAt(view, i)->text(0);
      return out;
    };
    QStringList expected = rows();
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(t.table) + " [" + c.pasted.toStdString() + "] " + (c.enter ? "Enter" : "") +
                   (c.leave == Click ? "Click" : "Tab") + (c.rename ? " rename" : ""));
      scripted.records.clear();
      tree.selectIndex(1);
      view->setFocus();
      if (c.rename) tree.renameCategory();
      else tree.addCategory();
      QApplication::processEvents();
      ASSERT_NE(label(), nullptr);
      if (!c.pasted.isNull()) PasteInto(label(), c.pasted.isEmpty() ? QString("\n") : c.pasted);
      if (c.enter) {
        QTest::keyClick(label(), Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();  // the edit starts again once the closing editor is gone
        ASSERT_TRUE(tree.isEditing());
        ASSERT_NE(label(), nullptr);
        EXPECT_EQ(label()->text(), "类别名称");
      }
      if (c.leave == Click) QTest::mouseClick(elsewhere, Qt::LeftButton);
      else QTest::keyClick(label(), Qt::Key_Tab);
      QApplication::processEvents();
      QApplication::processEvents();
      EXPECT_FALSE(tree.isEditing());
      EXPECT_EQ(label(), nullptr);
      EXPECT_EQ(scripted.balloonTexts(), c.balloons);
      if (c.leave == Click) EXPECT_EQ(QApplication::focusWidget(), elsewhere);
      else EXPECT_EQ(QApplication::focusWidget(), view);
      if (!c.stored.isEmpty()) {
        if (c.rename) expected[0] = c.stored;
        else expected << c.stored;
        // The category just named stays the selected one.
        EXPECT_EQ(tree.selectedIndex(), c.rename ? 1 : expected.size());
      }
      // What is typed next goes where the focus is, never into a label.
      QTest::keyClicks(QApplication::focusWidget(), "x9");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QApplication::processEvents();
      EXPECT_EQ(rows(), expected);
      EXPECT_EQ(shown(), expected);
      elsewhere->clear();
    }
  }
}

TEST_F(CategoryTreePaneTest, MovesStoreBothPositionsAndTheEndsWriteNothing) {
  pane->selectIndex(3);
  ctrl(Qt::Key_Up);
  EXPECT_EQ(treeTexts(), (QStringList{"所有商品", "上衣", "鞋", "裤子"}));
  EXPECT_EQ(pane->selectedIndex(), 2);
  EXPECT_EQ(column("select LBMC || LBWZ from SPLB order by ID"), (QStringList{"上衣1", "裤子3", "鞋2"}));
  pane->fill();
  EXPECT_EQ(treeTexts(), (QStringList{"所有商品", "上衣", "鞋", "裤子"}));

  pane->selectIndex(1);
  ctrl(Qt::Key_Up);
  pane->selectIndex(3);
  ctrl(Qt::Key_Down);
  pane->selectIndex(0);
  ctrl(Qt::Key_Up);
  EXPECT_EQ(column("select LBMC || LBWZ from SPLB order by ID"), (QStringList{"上衣1", "裤子3", "鞋2"}));

  // Equal positions (a delete, then an add) are told apart by ID.
  exec("update SPLB set LBWZ = 1");
  pane->fill();
  EXPECT_EQ(treeTexts(), (QStringList{"所有商品", "上衣", "裤子", "鞋"}));
  // A rights check may refuse every write.
  pane->setRightsCheck([](lists::CategoryTreePane::Write) { return false; });
  pane->selectIndex(2);
  ctrl(Qt::Key_Down);
  pane->addCategory();
  pane->deleteCategory();
  EXPECT_EQ(column("select LBMC || LBWZ from SPLB order by ID"), (QStringList{"上衣1", "裤子1", "鞋1"}));
}

}  // namespace
}  // namespace sk::test
