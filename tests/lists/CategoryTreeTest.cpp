#include "ListsFixture.h"
#include "platform/db/ColumnInfo.h"
#include "lists/CategoryTree.h"
#include "lists/TreeItems.h"

#include <QComboBox>
#include <QTreeWidget>

namespace sk::test {
namespace {

QStringList texts(const QTreeWidget& tree) {
  QStringList out;
  for (int i = 0; i < lists::treeItemCount(&tree); ++i) {
    const QTreeWidgetItem* it = lists::treeItemAt(&tree, i);
    out << QString(lists::treeLevel(it), '-') + it->text(0);
  }
  return out;
}

using CategoryTreeTest = ListsTest;

TEST_F(CategoryTreeTest, EmptyCategoryTableShowsTheTip) {
  QTreeWidget tree;
  lists::FillCategoryTree(&tree, "所有商品", "SPLB");
  EXPECT_EQ(texts(tree), QStringList{"所有商品"});
  EXPECT_FALSE(lists::treeItemAt(&tree, 0)->isExpanded());
  EXPECT_EQ(tips_, QStringList{QString::fromUtf8(lists::kNoCategoryTip)});
  EXPECT_EQ(tree.currentItem(), nullptr);
}

TEST_F(CategoryTreeTest, CategoriesInPositionOrderUnderTheRoot) {
  exec("insert into SPLB (ID, LBMC, LBWZ) values (1, '裤子', 2), (2, '上衣', 1), (3, '鞋', 2)");
  QTreeWidget tree;
  lists::FillCategoryTree(&tree, "所有商品", "SPLB");
  EXPECT_EQ(texts(tree), (QStringList{"所有商品", "-上衣", "-裤子", "-鞋"}));
  const QTreeWidgetItem* root = lists::treeItemAt(&tree, 0);
  EXPECT_TRUE(root->isExpanded());
  EXPECT_EQ(lists::treeItemData(root), 0);
  EXPECT_EQ(lists::treeItemData(lists::treeItemAt(&tree, 1)), 2);
  EXPECT_EQ(lists::treeItemImage(lists::treeItemAt(&tree, 1)), 0);
  EXPECT_EQ(lists::treeItemSelectedImage(lists::treeItemAt(&tree, 1)), 1);
  EXPECT_TRUE(tips_.isEmpty());
  // The staff departments of the blank database, under a lower-case table name.
  lists::FillCategoryTree(&tree, "所有同事", "tslb");
  EXPECT_EQ(texts(tree), (QStringList{"所有同事", "-营业员", "-店长", "-管理员"}));
}

TEST_F(CategoryTreeTest, CategoriesWithTheirMembers) {
  exec("insert into SPLB (ID, LBMC, LBWZ) values (1, '上衣', 1), (2, '裤子', 2), (3, 'O''Neil', 3)");
  exec("insert into SPSJ (TM, HH, LB) values ('A1', 'h1', '上衣'), ('B1', 'h2', '裤子'), ('A2', 'h3', '上衣'), "
       "('Q1', 'h4', 'O''Neil')");
  QTreeWidget tree;
  lists::FillCategoryItemTree(&tree, "按商品分", "SPLB", "SPSJ", "TM", "LB");
  EXPECT_EQ(texts(tree), (QStringList{"按商品分", "-上衣", "--A1", "--A2", "-裤子", "--B1", "-O'Neil", "--Q1"}));
  const QTreeWidgetItem* member = lists::treeItemAt(&tree, 2);
  EXPECT_EQ(lists::treeItemImage(member), 2);
  EXPECT_EQ(lists::treeItemData(member), 0);
  EXPECT_EQ(host_.busy, (QStringList{"show1", "hide1"}));
  // A category without members has no children.
  exec("delete from SPSJ where LB = '裤子'");
  lists::FillCategoryItemTree(&tree, "按商品分", "SPLB", "SPSJ", "TM", "LB");
  EXPECT_EQ(lists::treeItemAt(&tree, 4)->childCount(), 0);
}

TEST_F(CategoryTreeTest, DateTreeOfYearsMonthsAndDays) {
  QTreeWidget tree;
  lists::FillDateTree(&tree, "全部记录", "XSSJ", "XSRQ");
  EXPECT_EQ(texts(tree), QStringList{"全部记录"});
  EXPECT_EQ(tree.currentItem(), lists::treeItemAt(&tree, 0));

  for (const char* d : {"2018-05-17 10:00:00", "2018-05-17 11:00:00", "2017-12-01 00:00:00", "2018-11-03 09:00:00",
                        "2018-05-02 00:00:00"})
    exec("insert into XSSJ (XSRQ) values (?)", {d});
  lists::FillDateTree(&tree, "全部记录", "XSSJ", "XSRQ");
  EXPECT_EQ(texts(tree), (QStringList{"全部记录", "-2017", "--12", "---1", "-2018", "--5", "---2", "---17", "--11",
                                      "---3"}));
  EXPECT_EQ(tree.currentItem()->text(0), "3");
  EXPECT_TRUE(lists::treeItemAt(&tree, 4)->isExpanded());   // 2018
  EXPECT_FALSE(lists::treeItemAt(&tree, 1)->isExpanded());  // 2017
  EXPECT_TRUE(lists::treeItemAt(&tree, 8)->isExpanded());   // 11
  EXPECT_FALSE(lists::treeItemAt(&tree, 5)->isExpanded());  // 5
  EXPECT_EQ(lists::treeItemImage(tree.currentItem()), 4);

  // The days are read by seeks on the sale-date index; a column without an index gives the same
  // tree from one pass.
  EXPECT_TRUE(db::columnInfo(db(), "XSSJ", "XSRQ").leadsIndex);
  EXPECT_FALSE(db::columnInfo(db(), "CKSJ", "RQ").leadsIndex);
  exec("insert into CKSJ (RQ) select XSRQ from XSSJ");
  QTreeWidget stock;
  lists::FillDateTree(&stock, "全部记录", "CKSJ", "RQ");
  EXPECT_EQ(texts(stock), texts(tree));
}

TEST_F(CategoryTreeTest, ComboSelectsTheGivenCategoryElseTheFirst) {
  QComboBox combo;
  lists::FillCategoryCombo(&combo, "KHLB", "");
  EXPECT_EQ(combo.count(), 0);
  EXPECT_EQ(combo.currentIndex(), -1);

  exec("insert into KHLB (ID, LBMC, LBWZ) values (7, '普通', 2), (9, 'VIP', 1)");
  lists::FillCategoryCombo(&combo, "KHLB", "");
  ASSERT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(combo.currentText(), "VIP");
  EXPECT_EQ(combo.itemData(1).toInt(), 7);
  // An editor opening a record sees its category; a name no category has gives the first.
  struct Case {
    const char* text;
    int index;
  };
  for (const Case& c : {Case{"普通", 1}, Case{"VIP", 0}, Case{"vip", 0}, Case{"已删除的类别", 0}, Case{"普通 ", 0}}) {
    combo.setCurrentIndex(-1);
    lists::FillCategoryCombo(&combo, "KHLB", QString::fromUtf8(c.text));
    EXPECT_EQ(combo.currentIndex(), c.index) << c.text;
  }
}

TEST_F(CategoryTreeTest, SelectNodeByDataPicksTheLaterItem) {
  QTreeWidget tree;
  QTreeWidgetItem* root = lists::addTreeItem(&tree, nullptr, "r", 0, 1, 0);
  QTreeWidgetItem* a = lists::addTreeItem(&tree, root, "a", 0, 1, 5);
  QTreeWidgetItem* b = lists::addTreeItem(&tree, a, "b", 0, 1, 5);
  lists::addTreeItem(&tree, root, "c", 0, 1, 6);
  lists::SelectTreeNodeByData(&tree, 5, false);
  EXPECT_EQ(tree.currentItem(), nullptr);
  lists::SelectTreeNodeByData(&tree, 5, true);
  EXPECT_EQ(tree.currentItem(), b);
  lists::SelectTreeNodeByData(&tree, 99, true);
  EXPECT_EQ(tree.currentItem(), b);
}

}  // namespace
}  // namespace sk::test
