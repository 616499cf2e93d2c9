// The category tree of the list windows, on the goods categories: add, rename with the goods
// in one transaction, refusal of a name in use, delete, and moves.
#include "ListsFixture.h"
#include "lists/CategoryTreePane.h"
#include "lists/TreeItems.h"
#include "platform/prompts/ScriptedPrompts.h"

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
  // Types name into the open label editor and presses Enter.
  void typeLabel(const QString& name) {
    QApplication::processEvents();
    auto* editor = pane->tree()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(name);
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

// A label being edited stops at the 50 characters a category name may have, so a long one
// renames the category and its goods.
TEST_F(CategoryTreePaneTest, ANameStopsAtItsColumnsLength) {
  pane->selectIndex(1);
  pane->renameCategory();
  typeLabel(QString(10000, QChar(0x886B)));
  EXPECT_TRUE(scripted.records.empty());
  EXPECT_EQ(column("select LBMC from SPLB order by ID").first(), QString(50, QChar(0x886B)));
  EXPECT_EQ(column("select LB from SPSJ order by ID").first(), QString(50, QChar(0x886B)));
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

TEST_F(CategoryTreePaneTest, AddPlacesItLastAndDeleteAsksNothing) {
  pane->addCategory();
  EXPECT_EQ(column("select LBMC || '@' || LBWZ from SPLB where ID = 4"), QStringList{"类别名称@4"});
  EXPECT_EQ(pane->selectedIndex(), 4);
  ASSERT_TRUE(pane->isEditing());
  typeLabel("帽子");
  EXPECT_EQ(column("select LBMC from SPLB where ID = 4"), QStringList{"帽子"});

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
