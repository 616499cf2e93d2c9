/*
 * Tests for the tree and combo fillers in lists: category trees, categories with their members,
 * year/month/day date trees, value trees and the category combo, each filled from tables in the
 * fixture's database via exec. texts() flattens a tree into level-prefixed strings so one
 * comparison checks both order and nesting. Some fills do their reading beside the window thread
 * under ui::Busy. Those tests use WorkEndsLater, waitUntil and waitIdle to let queued work finish,
 * and a worker hook that holds each piece until its stop is asked. Tips land in the fixture's
 * tips_, and busy show/hide calls land in host_.busy.
 */
#include "ListsFixture.h"
#include "platform/db/BesideWork.h"
#include "platform/db/ColumnInfo.h"
#include "lists/CategoryTree.h"
#include "lists/TreeItems.h"
#include "tests/support/BusyWork.h"
#include "tests/support/QueuedInput.h"
#include "ui/Busy.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <atomic>
#include <functional>

namespace sk::test {
namespace {

// Walks items in treeItemAt index order, which the expectations show is parent before children.
// Each text gets one '-' per treeLevel, with the root at level 0. So day 17 under month 5 of 2018
// reads "---17".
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
  // With SPLB empty, only the root appears, collapsed with no current item, and kNoCategoryTip is
  // shown once.
  lists::FillCategoryTree(&tree, "所有商品", "SPLB");
  EXPECT_EQ(texts(tree), QStringList{"所有商品"});
  EXPECT_FALSE(lists::treeItemAt(&tree, 0)->isExpanded());
  EXPECT_EQ(tips_, QStringList{QString::fromUtf8(lists::kNoCategoryTip)});
  EXPECT_EQ(tree.currentItem(), nullptr);
}

TEST_F(CategoryTreeTest, CategoriesInPositionOrderUnderTheRoot) {
  // LBWZ orders the categories. The tie at position 2 keeps 裤子 (ID 1) ahead of 鞋 (ID 3).
  exec("insert into SPLB (ID, LBMC, LBWZ) values (1, '裤子', 2), (2, '上衣', 1), (3, '鞋', 2)");
  QTreeWidget tree;
  lists::FillCategoryTree(&tree, "所有商品", "SPLB");
  EXPECT_EQ(texts(tree), (QStringList{"所有商品", "-上衣", "-裤子", "-鞋"}));
  const QTreeWidgetItem* root = lists::treeItemAt(&tree, 0);
  EXPECT_TRUE(root->isExpanded());
  // The root carries data 0, and each category carries its ID: 上衣 sits at index 1 with ID 2, image
  // 0 and selected image 1.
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
  // 'O''Neil' puts a quote in a category name, and its member Q1 must still be found. Members
  // match categories by LB equal to LBMC and follow their category in insert order.
  exec("insert into SPLB (ID, LBMC, LBWZ) values (1, '上衣', 1), (2, '裤子', 2), (3, 'O''Neil', 3)");
  exec("insert into SPSJ (TM, HH, LB) values ('A1', 'h1', '上衣'), ('B1', 'h2', '裤子'), ('A2', 'h3', '上衣'), "
       "('Q1', 'h4', 'O''Neil')");
  QTreeWidget tree;
  lists::FillCategoryItemTree(&tree, "按商品分", "SPLB", "SPSJ", "TM", "LB");
  EXPECT_EQ(texts(tree), (QStringList{"按商品分", "-上衣", "--A1", "--A2", "-裤子", "--B1", "-O'Neil", "--Q1"}));
  const QTreeWidgetItem* member = lists::treeItemAt(&tree, 2);
  EXPECT_EQ(lists::treeItemImage(member), 2);
  EXPECT_EQ(lists::treeItemData(member), 0);
  // One member fill shows the busy picture once and hides it once.
  EXPECT_EQ(host_.busy, (QStringList{"show1", "hide1"}));
  // A category without members has no children.
  exec("delete from SPSJ where LB = '裤子'");
  lists::FillCategoryItemTree(&tree, "按商品分", "SPLB", "SPSJ", "TM", "LB");
  // After the delete, index 4 is 裤子 (root, 上衣, A1, A2, 裤子), now with no children.
  EXPECT_EQ(lists::treeItemAt(&tree, 4)->childCount(), 0);
}

TEST_F(CategoryTreeTest, DateTreeOfYearsMonthsAndDays) {
  QTreeWidget tree;
  lists::FillDateTree(&tree, "全部记录", "XSSJ", "XSRQ");
  EXPECT_EQ(texts(tree), QStringList{"全部记录"});
  // An empty sale table still makes the root current.
  EXPECT_EQ(tree.currentItem(), lists::treeItemAt(&tree, 0));

  // Two times on 2018-05-17 give a single day node. Years, months and days sort ascending and
  // print without leading zeros ("5", not "05"). The last day, 2018-11-03, becomes current, with
  // only its year and month opened.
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
  // CKSJ.RQ has no index and holds the same dates, so the one-pass path must produce texts
  // identical to the indexed path.
  EXPECT_EQ(texts(stock), texts(tree));
}

// A tree of a large shop's members or days is built apart from the window thread and goes in
// with one insert whatever its size, the tree it replaces leaving with one removal: the window
// thread's share does not grow with the rows.
TEST_F(CategoryTreeTest, ALargeTreeGoesInWithOneInsertAndTheOldOneLeavesWithOneRemoval) {
  exec("insert into SPLB (ID, LBMC, LBWZ) values (1, '上衣', 1), (2, '裤子', 2)");
  // 20000 members split evenly between the two categories: 2 root children and 1 + 2 + 20000 =
  // 20003 items.
  exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) insert into SPSJ (TM, HH, LB) "
       "select printf('69%011d', i), printf('%06d', i), case i % 2 when 0 then '上衣' else '裤子' end from n");
  // 3000 days from 2015-01-01 span 2015 to 2023 (9 years) and 8 * 12 + 3 = 99 months, ending on
  // 2023-03-19.
  exec("with recursive n(i) as (select 0 union all select i + 1 from n where i < 2999) insert into XSSJ (XSRQ) "
       "select date('2015-01-01', '+' || i || ' days') || ' 10:00:00' from n");
  QTreeWidget tree;
  // Each case replaces the tree left by the one before. This starting tree makes even the first
  // case have something to remove.
  lists::FillValueTree(&tree, "旧", QStringList{"甲", "乙"});
  const struct {
    const char* what;
    std::function<void()> fill;
    int children;  // of the root
    int items;
  } cases[] = {
      {"categories and members", [&] { lists::FillCategoryItemTree(&tree, "按商品分", "SPLB", "SPSJ", "TM", "LB"); }, 2,
       20003},
      {"days", [&] { lists::FillDateTree(&tree, "全部记录", "XSSJ", "XSRQ"); }, 9, 1 + 9 + 99 + 3000},
      {"values", [&] { lists::FillValueTree(&tree, "所有商品", "select TM from SPSJ order by TM", {}); }, 20000, 20001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Spies made per case count only this fill. Exactly one insert and one removal show the whole
    // tree swapped in a single step.
    QSignalSpy inserted(tree.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(tree.model(), &QAbstractItemModel::rowsRemoved);
    c.fill();
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(removed.count(), 1);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), c.children);
    EXPECT_EQ(lists::treeItemCount(&tree), c.items);
  }
  // The last day of the date tree is current, its month and year open.
  lists::FillDateTree(&tree, "全部记录", "XSSJ", "XSRQ");
  ASSERT_NE(tree.currentItem(), nullptr);
  EXPECT_EQ(lists::treePath(tree.currentItem()), (QStringList{"2023", "3", "19"}));
  EXPECT_TRUE(tree.currentItem()->parent()->isExpanded());
  EXPECT_TRUE(tree.currentItem()->parent()->parent()->isExpanded());
}

// Closing the tree's window while the tree is read stops the reading: the tree stays as it was,
// what was to follow the fill never runs, the busy picture goes and the window closes.
TEST_F(CategoryTreeTest, ClosingTheWindowWhileItsTreeIsReadLeavesTheTreeAsItWas) {
  exec("insert into SPLB (ID, LBMC, LBWZ) values (1, '上衣', 1)");
  exec("insert into SPSJ (TM, HH, LB) values ('A1', 'h1', '上衣')");
  exec("insert into XSSJ (XSRQ) values ('2024-05-06 10:00:00')");
  // Kept alive for the whole test so the fill's work ends later through the event loop, leaving
  // room for the close to land first.
  const WorkEndsLater later;
  // Each piece is held on its worker until its stop has been asked.
  std::atomic<bool> began = false;
  // Runs on the worker. It flags that reading began, then blocks until a stop is requested, so the
  // window close always falls mid-read. It is cleared at the end so later tests are not held.
  ui::Busy::setWorkerHook([&](db::Connection&) {
    began = true;
    waitOnWorker([] { return db::WorkStopRequested(); });
  });
  using Fill = std::function<void(QTreeWidget*, lists::TreeFilled)>;
  const struct {
    const char* what;
    Fill fill;
  } cases[] = {
      {"categories and members",
       [](QTreeWidget* t, lists::TreeFilled then) {
         lists::FillCategoryItemTree(t, "按商品分", "SPLB", "SPSJ", "TM", "LB", std::move(then));
       }},
      {"days", [](QTreeWidget* t, lists::TreeFilled then) { lists::FillDateTree(t, "全部记录", "XSSJ", "XSRQ", std::move(then)); }},
      {"values",
       [](QTreeWidget* t, lists::TreeFilled then) { lists::FillValueTree(t, "所有商品", "select TM from SPSJ", std::move(then)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    auto* tree = new QTreeWidget(&window);
    (new QVBoxLayout(&window))->addWidget(tree);
    window.show();
    // A known old tree to compare against afterwards. host_.busy is cleared so only this fill's
    // show/hide is counted.
    lists::FillValueTree(tree, "旧", QStringList{"甲"});
    host_.busy.clear();
    began = false;
    bool followed = false;
    c.fill(tree, [&] { followed = true; });
    // Busy straight after the call shows the fill returned before its reading ended.
    EXPECT_TRUE(ui::Busy::busy(tree));
    // Waits for the worker to start before asking to close; otherwise the close could precede the
    // read.
    ASSERT_TRUE(waitUntil([&] { return began.load(); }));
    queued::closeRequest(&window);
    ASSERT_TRUE(waitUntil([&] { return !window.isVisible(); }));
    // Drains queued work, so a late TreeFilled callback would already have set followed.
    ASSERT_TRUE(waitIdle());
    EXPECT_FALSE(followed);
    EXPECT_EQ(texts(*tree), (QStringList{"旧", "-甲"}));
    EXPECT_EQ(host_.busy, (QStringList{"show1", "hide1"}));
  }
  ui::Busy::setWorkerHook({});
}

TEST_F(CategoryTreeTest, ComboSelectsTheGivenCategoryElseTheFirst) {
  QComboBox combo;
  // An empty table leaves no items and index -1, even with no name asked for.
  lists::FillCategoryCombo(&combo, "KHLB", "");
  EXPECT_EQ(combo.count(), 0);
  EXPECT_EQ(combo.currentIndex(), -1);

  // VIP's position 1 puts it first. Item data is the ID, so 普通 at index 1 gives 7.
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
  // Matching is exact: a case change, a trailing space or an unknown name falls back to index 0.
  // Resetting to -1 first stops a stale selection from passing.
  for (const Case& c : {Case{"普通", 1}, Case{"VIP", 0}, Case{"vip", 0}, Case{"已删除的类别", 0}, Case{"普通 ", 0}}) {
    combo.setCurrentIndex(-1);
    lists::FillCategoryCombo(&combo, "KHLB", QString::fromUtf8(c.text));
    EXPECT_EQ(combo.currentIndex(), c.index) << c.text;
  }
}

TEST_F(CategoryTreeTest, SelectNodeByDataPicksTheLaterItem) {
  QTreeWidget tree;
  // Both a and its child b carry data 5; c carries 6.
  QTreeWidgetItem* root = lists::addTreeItem(&tree, nullptr, "r", 0, 1, 0);
  QTreeWidgetItem* a = lists::addTreeItem(&tree, root, "a", 0, 1, 5);
  QTreeWidgetItem* b = lists::addTreeItem(&tree, a, "b", 0, 1, 5);
  lists::addTreeItem(&tree, root, "c", 0, 1, 6);
  // With false, no item becomes current. With true, the later of the two matches in tree order, b,
  // is chosen. Data 99 matches nothing and leaves b current.
  lists::SelectTreeNodeByData(&tree, 5, false);
  EXPECT_EQ(tree.currentItem(), nullptr);
  lists::SelectTreeNodeByData(&tree, 5, true);
  EXPECT_EQ(tree.currentItem(), b);
  lists::SelectTreeNodeByData(&tree, 99, true);
  EXPECT_EQ(tree.currentItem(), b);
}

}  // namespace
}  // namespace sk::test
