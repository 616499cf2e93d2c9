// The customer list window driven offscreen: the three groupings, the quick search and paging,
// deleting, the category commands, the keys, the picker, the rights and the detail pane.
#include "tests/sales/CustomerFixture.h"

#include "frame/RecordFolder.h"
#include "lists/CategoryTreePane.h"
#include "lists/DetailTabs.h"
#include "lists/ListPane.h"
#include "lists/SidePane.h"
#include "lists/TreeItems.h"
#include "sales/CustomerCommands.h"
#include "sales/CustomerDetailPane.h"
#include "sales/CustomerEditWindow.h"
#include "sales/CustomerListWindow.h"
#include "tests/support/ListSelection.h"
#include "tests/support/RefusalChecks.h"
#include "ui/ReportList.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTreeWidget>

namespace sk::test {
namespace {

using sales::CustomerListWindow;

// Fixture for the customer list tests. It adds helpers that open the window and read its list,
// category tree and quick-search controls, and it runs on CustomerFixture's database with the
// clock fixed on today.
class CustomerList : public CustomerFixture {
 protected:
  // An empty request opens the window the way the menu does, which the clerk test's second half
  // relies on. A request with a mark and a box opens it as a picker. The window has no parent and
  // goes through activate before any test touches it.
  CustomerListWindow* open(const lists::PickRequest& request = {}) { return activate(new CustomerListWindow(nullptr, request)); }
  static ui::ReportList* list(CustomerListWindow* w) { return w->listPane()->list(); }
  // Reads each row's name through the window's nameOf, so the tests compare names in the order the
  // list shows them.
  static QStringList names(CustomerListWindow* w) {
    QStringList out;
    for (int r = 0; r < list(w)->rowCount(); ++r) out << w->nameOf(r);
    return out;
  }
  static void select(CustomerListWindow* w, std::initializer_list<int> rows) { selectRows(list(w), rows); }
  // The tree item whose text is text.
  static int node(CustomerListWindow* w, const QString& text) {
    QTreeWidget* tree = w->categories()->tree();
    for (int i = 0; i < lists::treeItemCount(tree); ++i)
      if (lists::treeItemAt(tree, i)->text(0) == text) return i;
    ADD_FAILURE() << "no node " << qPrintable(text);
    return -1;
  }
  static void selectNode(CustomerListWindow* w, const QString& text) { w->selectCategory(node(w, text)); }
  // Sets the radio button before the click so that the click runs the search in the chosen mode:
  // 单选框1 for exact, 单选框2 for part of a column.
  void search(CustomerListWindow* w, const QString& text, bool exact) {
    w->findChild<QRadioButton*>(exact ? "单选框1" : "单选框2")->setChecked(true);
    w->findChild<QLineEdit*>("查询框1")->setText(text);
    QTest::mouseClick(w->findChild<QPushButton*>("查询按钮1"), Qt::LeftButton);
  }
  // Settles after setFocus so the focus change has been handled before CustomerListFocus or a
  // shortcut reads which pane holds it.
  static void focusOn(QWidget* widget) {
    widget->setFocus();
    settle();
  }
};

// Starts in the category grouping, then walks the goods grouping (index 1) and the staff grouping
// (index 2). The quote in O'Brien会员 checks that a category name holding an apostrophe still
// selects its customers and titles the list.
TEST_F(CustomerList, TheThreeGroupingsNarrowTheList) {
  addCustomerCategory("普通会员", 1);
  addCustomerCategory("O'Brien会员", 2);
  addCustomer(1, "张三", "普通会员", "女");
  addCustomer(2, "李四", "O'Brien会员");
  addCustomer(3, "王五", "普通会员");
  addCustomer(4, "赵六");
  addCategory("上衣", 1);
  addCategory("裤子", 2);
  addGoods("T1", "衬衫", "上衣");
  addGoods("T2", "夹克", "上衣");
  // Only 店员甲 becomes a staff member, of department 营业员. 店员乙 sells but is left out, so the
  // department node picks up only 店员甲's three lines.
  exec("insert into TSSJ (ID, XM, BM) values (2, '店员甲', '营业员')");
  // One line per ticket 1 to 3. The sales groupings list a row per line, so 张三 appears three
  // times.
  for (int t = 1; t <= 3; ++t) addLine("张三", "T1", t, 100, "店员甲");
  addLine("李四", "T2", 4, 100, "店员乙");

  CustomerListWindow* w = open();
  EXPECT_EQ(w->windowTitle(), "客户管理");
  EXPECT_EQ(names(w), (QStringList{"张三", "李四", "王五", "赵六"}));
  EXPECT_EQ(list(w)->rowImage(0), 1);  // women carry the second picture
  EXPECT_EQ(list(w)->rowImage(1), 0);
  EXPECT_EQ(w->CustomerListTitle(), "所有客户");
  selectNode(w, "普通会员");
  EXPECT_EQ(names(w), (QStringList{"张三", "王五"}));
  selectNode(w, "O'Brien会员");
  EXPECT_EQ(names(w), QStringList{"李四"});
  EXPECT_EQ(w->CustomerListTitle(), "O'Brien会员");

  // One case is a grouping index, a node text of that grouping's tree, and the names expected in
  // list order.
  struct Case {
    int grouping;
    QString node;
    QStringList names;
  };
  const Case cases[] = {
      {1, "所有购买过商品的客户", {"张三", "张三", "张三", "李四"}},  // one row per sales line
      {1, "上衣", {"张三", "张三", "张三", "李四"}},                 // a goods category
      {1, "T1", {"张三", "张三", "张三"}},                           // goods, by barcode
      {1, "裤子", {}},                                               // a category without goods
      {2, "所有销售员经手客户", {"张三", "张三", "张三", "李四"}},
      {2, "营业员", {"张三", "张三", "张三"}},  // a department (店员乙 is no staff member)
      {2, "店员甲", {"张三", "张三", "张三"}},
  };
  // The grouping is set before the node is selected because the node texts come from the tree that
  // grouping builds.
  for (const Case& c : cases) {
    w->groupingBox()->setCurrentIndex(c.grouping);
    selectNode(w, c.node);
    EXPECT_EQ(names(w), c.names) << qPrintable(c.node);
  }
  // After the loop the staff grouping is still chosen, and its tree's first item is its root.
  EXPECT_EQ(lists::treeItemAt(w->categories()->tree(), 0)->text(0), "所有销售员经手客户");
}

TEST_F(CustomerList, QuickSearchPagingAndRefresh) {
  addCustomerCategory("普通会员", 1);
  addCustomer(1, "张三", "普通会员", "男", "13800001111");
  addCustomer(2, "李四", "", "男", "2");
  addCustomer(3, "王五", "普通会员");
  addCustomer(12, "O'Neil", "", "女", "13800002222");
  // 张三 gets the code ZS for the case-blind exact search. His note also holds 138, so he matches on
  // two columns but must still be listed once.
  exec("update KHSJ set ZJ = 'ZS', BZ = '老客户 138' where ID = 1");
  CustomerListWindow* w = open();
  // The search starts from the 普通会员 node, yet its results include 李四 and O'Neil, who are not in
  // that category. The search covers every customer, not the node.
  selectNode(w, "普通会员");

  search(w, "138", false);  // anywhere in any of the columns
  EXPECT_EQ(names(w), (QStringList{"张三", "O'Neil"}));
  EXPECT_EQ(w->CustomerListTitle(), "查询结果");
  // Only 李四 matches the exact "2", by his phone and his ID. A search by part would also have
  // matched O'Neil's ID 12 and phone.
  search(w, "2", true);  // the ID, or a column that is exactly the text
  EXPECT_EQ(names(w), QStringList{"李四"});
  search(w, " zs ", true);  // outer blanks trimmed, letters in either case
  EXPECT_EQ(names(w), QStringList{"张三"});
  search(w, "O'N", false);
  EXPECT_EQ(names(w), QStringList{"O'Neil"});
  // An empty search lists all four customers and leaves the focus in the search box.
  search(w, "", false);
  EXPECT_EQ(names(w).size(), 4);
  EXPECT_EQ(QApplication::focusWidget(), w->findChild<QLineEdit*>("查询框1"));

  // Paged: the pager pages through the search result, F5 (on release) shows the tree's again.
  app->PageSize = 2;
  // Three matches with two per page give two pages. 李四's phone "2" holds no 3.
  search(w, "3", false);  // 张三's phone, 王五's ID, O'Neil's phone
  EXPECT_EQ(names(w), (QStringList{"张三", "王五"}));
  EXPECT_TRUE(w->listPane()->kept().sql.contains("like"));  // F6 now exports the search
  w->listPane()->nextPage();
  EXPECT_EQ(names(w), QStringList{"O'Neil"});
  // In CustomerListShortcut the second argument is 1 for a press and 0 for a release. A press of
  // F5 on the list changes nothing. The release reruns the 普通会员 node's query from its first page,
  // so the kept SQL no longer holds the search's like.
  focusOn(list(w));
  w->CustomerListShortcut("F5", 1);
  EXPECT_EQ(names(w), QStringList{"O'Neil"});
  w->CustomerListShortcut("F5", 0);
  EXPECT_EQ(names(w), (QStringList{"张三", "王五"}));
  EXPECT_FALSE(w->listPane()->kept().sql.contains("like"));
}

// With nothing selected the call still asks, answered Yes, and the nothing-selected balloon is
// recorded too. The question defaults to its second button.
TEST_F(CustomerList, DeleteAsksFirstThenRemovesTheCustomersAndTheirFolders) {
  for (int i = 1; i <= 4; ++i) {
    addCustomer(i, QStringLiteral("顾客%1").arg(i));
    // Each customer gets a record folder, so the test can check that only the deleted customers'
    // folders go.
    ASSERT_TRUE(QDir().mkpath(RecordFolderPath(CustomerKindFolder, i)));
  }
  // The sales line and the points journal name 顾客1. After the deletion both rows remain.
  addLine("顾客1", "T1", 1);
  addJournal("顾客1", 10);
  CustomerListWindow* w = open();
  list(w)->clearSelection();
  scripted.answers = {prompts::Answer::Yes};
  w->DeleteCustomers();
  EXPECT_EQ(scripted.messageTexts(), QStringList{"是否真的要删除您所选中的客户数据，删除后将永远不可恢复！"});
  EXPECT_EQ(scripted.balloonTexts(),
            QStringList{"您还没选中您要删除的客户数据！请先选中再按删除键！（你可以直接按Del键操作）"});
  EXPECT_EQ(scripted.records.front().defaultButton, prompts::DefaultButton::Second);

  // Rows 0 and 2 are 顾客1 and 顾客3. The Del key on the list deletes them like DeleteCustomers.
  select(w, {0, 2});
  scripted.answers = {prompts::Answer::Yes};
  QTest::keyClick(list(w), Qt::Key_Delete);
  EXPECT_EQ(names(w), (QStringList{"顾客2", "顾客4"}));
  EXPECT_EQ(column("select XM from KHSJ order by ID"), (QStringList{"顾客2", "顾客4"}));
  EXPECT_FALSE(QFileInfo::exists(RecordFolderPath(CustomerKindFolder, 1)));
  EXPECT_TRUE(QFileInfo::exists(RecordFolderPath(CustomerKindFolder, 2)));
  EXPECT_FALSE(QFileInfo::exists(RecordFolderPath(CustomerKindFolder, 3)));
  // His sales lines and points keep his name.
  EXPECT_EQ(count("XSSJ"), 1);
  EXPECT_EQ(count("JFGL"), 1);
}

// Five customers at two per page make three pages. Deleting 顾客4 on page 2 leaves four customers,
// so the window goes back to page 1 of 2 and keeps the current row at 1.
TEST_F(CustomerList, DeletingOnALongListShowsItsFirstPageAgain) {
  app->PageSize = 2;
  for (int i = 1; i <= 5; ++i) addCustomer(i, QStringLiteral("顾客%1").arg(i));
  CustomerListWindow* w = open();
  w->listPane()->nextPage();
  ASSERT_EQ(names(w), (QStringList{"顾客3", "顾客4"}));
  select(w, {1});
  scripted.answers = {prompts::Answer::Yes};
  w->DeleteCustomers();
  EXPECT_EQ(names(w), (QStringList{"顾客1", "顾客2"}));
  EXPECT_EQ(w->findChild<QLineEdit*>("编辑框1")->text(), "1/2页");
  EXPECT_EQ(list(w)->currentRow(), 1);
}

TEST_F(CustomerList, CategoryCommandsOnlyInTheCategoryGrouping) {
  addCustomerCategory("普通会员", 1);
  addCustomerCategory("金卡会员", 2);
  addCustomer(1, "张三", "普通会员");
  CustomerListWindow* w = open();
  QTreeWidget* tree = w->categories()->tree();

  // Goods grouping with its root selected. F3, F4 and Del on the tree each give their refusal
  // balloon, anchored at the grouping box. Ctrl+Up and the context menu do nothing either, so both
  // positions stay as stored.
  w->groupingBox()->setCurrentIndex(1);
  w->selectCategory(0);
  focusOn(tree);
  EXPECT_EQ(w->CustomerListFocus(), "类别");
  w->CustomerListShortcut("F3", 1);
  w->CustomerListShortcut("F4", 1);
  QTest::keyClick(tree, Qt::Key_Delete);
  const QString head = "只有选中【按客户类别划分】的时候才可以对类别进行";
  EXPECT_EQ(scripted.balloonTexts(),
            (QStringList{head + "添加操作，其他类别都是自动生成的！", head + "修改操作，其他类别都是自动生成，没法修改！",
                         head + "删除操作，其他类别都是自动生成，没法删除！"}));
  EXPECT_EQ(scripted.records.back().anchor, w->groupingBox());
  QTest::keyClick(tree, Qt::Key_Up, Qt::ControlModifier);
  emit tree->customContextMenuRequested(QPoint(5, 5));
  settle();
  EXPECT_FALSE(w->categories()->menu()->isVisible());
  EXPECT_EQ(column("select LBMC || LBWZ from KHLB order by ID"), (QStringList{"普通会员1", "金卡会员2"}));

  // In the category grouping: add (with the tip on moving), move, and a rename carried to the
  // customers.
  w->groupingBox()->setCurrentIndex(0);
  // Ctrl+Up on 金卡会员 swaps the two LBWZ positions, from 2 and 1 to 1 and 2.
  selectNode(w, "金卡会员");
  focusOn(tree);
  QTest::keyClick(tree, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(column("select LBMC || LBWZ from KHLB order by ID"), (QStringList{"普通会员2", "金卡会员1"}));
  // F3 puts a new node in edit and posts the moving tip to the status bar. Esc on the unnamed node
  // stores nothing, so the count stays 2.
  w->CustomerListShortcut("F3", 1);
  EXPECT_EQ(host.status.last(), "2:★提示：按住Ctrl键加再按光标上(↑)下(↓)键可移动类别位置！(Ctrl＋↑)");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(count("KHLB"), 2);  // not named: not stored
  // A name another category has is refused at the edit; Esc then leaves no row either.
  focusOn(tree);
  // The duplicate name is refused with a balloon and the edit stays open. Only Esc ends it, still
  // without a row.
  w->CustomerListShortcut("F3", 1);
  settle();
  auto* added = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(added, nullptr);
  added->setText("金卡会员");
  QTest::keyClick(added, Qt::Key_Return);
  settle();
  EXPECT_EQ(scripted.balloonTexts().last(), "【金卡会员】这个类别名已经存在，类别名不能相同，所以此操作无效，请纠正！");
  ASSERT_TRUE(w->categories()->isEditing());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  settle();
  EXPECT_EQ(column("select LBMC from KHLB order by ID"), (QStringList{"普通会员", "金卡会员"}));
  // The same refusal followed by a click on the list: no row, the focus on the list.
  exec("insert into KHLB (LBMC, LBWZ) values ('VIP', 3)");
  w->FillCustomerTree();
  focusOn(tree);
  w->CustomerListShortcut("F3", 1);
  settle();
  ASSERT_TRUE(w->categories()->isEditing());
  PasteInto(QApplication::focusWidget(), "vip");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  EXPECT_EQ(scripted.balloonTexts().last(), lists::duplicateCategoryText("vip"));
  ASSERT_TRUE(w->categories()->isEditing());
  // A click on the list ends the refused edit without storing anything and moves the focus to the
  // list.
  QTest::mouseClick(list(w)->viewport(), Qt::LeftButton);
  settle();
  EXPECT_FALSE(w->categories()->isEditing());
  EXPECT_EQ(QApplication::focusWidget(), list(w));
  EXPECT_EQ(column("select LBMC from KHLB order by ID"), (QStringList{"普通会员", "金卡会员", "VIP"}));
  EXPECT_EQ(lists::treeItemCount(tree), 4);  // the root and three categories
  exec("delete from KHLB where LBMC = 'VIP'");
  w->FillCustomerTree();
  selectNode(w, "普通会员");
  focusOn(tree);
  // F4 renames 普通会员 to 银卡会员. The customer's FL column follows, and the renamed node still lists
  // 张三.
  w->CustomerListShortcut("F4", 1);
  settle();
  ASSERT_TRUE(w->categories()->isEditing());
  auto* label = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(label, nullptr);
  label->setText("银卡会员");
  QTest::keyClick(label, Qt::Key_Return);
  settle();
  EXPECT_EQ(column("select FL from KHSJ"), QStringList{"银卡会员"});
  EXPECT_EQ(names(w), QStringList{"张三"});
}

TEST_F(CustomerList, TheFunctionKeysActOnThePaneThatHasTheFocus) {
  addCustomerCategory("普通会员", 1);
  addCustomer(1, "张三", "普通会员");
  CustomerListWindow* w = open();
  QTreeWidget* tree = w->categories()->tree();
  focusOn(tree);
  // With 0 meaning release, F3 opens no edit. The press (1) does.
  w->CustomerListShortcut("F3", 0);  // F3 acts when pressed
  EXPECT_FALSE(w->categories()->isEditing());
  w->CustomerListShortcut("F3", 1);
  ASSERT_TRUE(w->categories()->isEditing());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(count("KHLB"), 1);
  // The category is inserted behind the window, so only the tree reload that F5's release triggers
  // shows it.
  exec("insert into KHLB (LBMC, LBWZ) values ('后加的', 9)");
  focusOn(tree);
  w->CustomerListShortcut("F5", 0);  // F5 when released: the tree again
  EXPECT_GE(node(w, "后加的"), 0);

  // Root selected and a row current, with the focus on the list, so CustomerListFocus is empty. F4
  // then opens the editor to change the customer and F3 opens it to add one.
  w->selectCategory(0);
  list(w)->selectRow(0);
  focusOn(list(w));
  EXPECT_EQ(w->CustomerListFocus(), "");
  w->CustomerListShortcut("F4", 1);
  ASSERT_TRUE(w->editor());
  EXPECT_EQ(w->editor()->mode(), "修改");
  // The editor is deleted between the keys so each check sees the editor that the next key opens.
  delete w->editor();
  w->CustomerListShortcut("F3", 1);
  ASSERT_TRUE(w->editor());
  EXPECT_EQ(w->editor()->mode(), "添加");
  delete w->editor();
  // Without a row there is nothing to change.
  list(w)->selectRow(-1);
  w->ModifyCustomer();
  EXPECT_EQ(scripted.balloonTexts().last(), "您还没选中您要修改的客户数据！请先选中再按修改按钮！（你可以直接按F4键操作）");
}

TEST_F(CustomerList, AfterASaveTheSavedCustomerIsSelectedById) {
  addCustomer(1, "甲");
  addCustomer(2, "乙");
  addCustomer(3, "丙");
  CustomerListWindow* w = open();
  list(w)->selectRow(1);
  w->ModifyCustomer();
  ASSERT_TRUE(w->editor());
  type(w->editor()->findChild<QLineEdit*>("姓名框"), "乙二");
  // 甲's ID changes to 0 while the editor is open. The list that is read again afterwards still
  // shows 甲 first.
  exec("update KHSJ set ID = 0 where ID = 1");  // another row comes before him meanwhile
  click(w->editor(), "确定按钮客户");
  settle();
  EXPECT_EQ(names(w), (QStringList{"甲", "乙二", "丙"}));
  // The saved customer is current by ID 2. The detail pane's row 1, column 2 shows the new name,
  // so it was refilled for that customer.
  EXPECT_EQ(w->listPane()->currentId(), 2);
  EXPECT_EQ(w->detailPane()->tabs()->fields()->text(1, 2), "乙二");
}

TEST_F(CustomerList, ThePickerFillsEachRequestingBoxAndCloses) {
  addCustomer(1, "张三");
  addCustomer(2, "李四");
  // Every picker mark gets a fresh requester with a box and a drop-down frame. The window is its
  // child and tagged with the mark. Return on row 1 fills the box with 李四, tags it with his ID 2,
  // hides the drop-down, emits customerPicked once and closes the window.
  for (const char* mark : {"销售单窗口", "积分转账窗口1", "积分转账窗口2", "积分兑换", "积分管理"}) {
    QWidget requester;
    auto* box = new QLineEdit(&requester);
    auto* dropDown = new QFrame(&requester);
    requester.show();
    QPointer<CustomerListWindow> w = sales::OpenCustomerList(&requester, {mark, box, dropDown});
    settle();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->parentWidget(), &requester);
    EXPECT_EQ(w->tag(), QString::fromUtf8(mark));
    QSignalSpy picked(w.data(), &CustomerListWindow::customerPicked);
    list(w)->selectRow(1);
    QTest::keyClick(list(w), Qt::Key_Return);
    settle();
    EXPECT_EQ(box->text(), "李四") << mark;
    EXPECT_EQ(lists::boxTag(box), "2") << mark;
    EXPECT_FALSE(dropDown->isVisible()) << mark;
    EXPECT_EQ(picked.count(), 1) << mark;
    EXPECT_TRUE(w.isNull()) << mark;
  }

  // A requester gone meanwhile gets nothing, and the list stays as it was.
  auto* requester = new QWidget;
  auto* box = new QLineEdit(requester);
  // The window has no parent here, so it outlives the requester deleted below. Return then neither
  // fills anything nor closes the window nor opens the editor.
  QPointer<CustomerListWindow> w = sales::OpenCustomerList(nullptr, {"积分兑换", box, nullptr});
  settle();
  delete requester;
  list(w)->selectRow(0);
  QTest::keyClick(list(w), Qt::Key_Return);
  settle();
  ASSERT_FALSE(w.isNull());
  EXPECT_FALSE(w->editor());

  // Any other mark, or none, edits the customer.
  QLineEdit other;
  // 盘点 is none of the picker marks, so Return opens the editor to change the customer and leaves
  // the box empty.
  w = sales::OpenCustomerList(nullptr, {"盘点", &other, nullptr});
  settle();
  list(w)->selectRow(0);
  QTest::keyClick(list(w), Qt::Key_Return);
  ASSERT_TRUE(w->editor());
  EXPECT_EQ(w->editor()->mode(), "修改");
  EXPECT_EQ(other.text(), "");
}

TEST_F(CustomerList, AClerkIsRefusedWritesInPickerModeAndDeletingSalesLinesEverywhere) {
  addCustomerCategory("普通会员", 1);
  addCustomer(1, "张三", "普通会员");
  addLine("张三", "T1", 7);
  app->CurrentOperatorRole = "营业员";
  QLineEdit box;
  CustomerListWindow* w = sales::OpenCustomerList(nullptr, {"积分兑换", &box, nullptr});
  settle();
  list(w)->selectRow(0);
  // Twenty Yes answers keep any confirmation from running out of answers. Eleven refusals are
  // expected: six direct calls, the toolbar action, the purchases' delete and three buttons.
  scripted.answers.assign(20, prompts::Answer::Yes);
  w->AddCustomer();
  w->ModifyCustomer();
  w->DeleteCustomers();
  w->AddCustomerCategory();
  w->RenameCustomerCategory();
  w->DeleteCustomerCategory();
  w->findChild<QAction*>("工具条1_1")->trigger();
  w->findChild<QTabWidget*>("高级选择夹2")->setCurrentIndex(1);
  w->detailPane()->purchases()->list()->selectRow(0);
  w->detailPane()->DeleteCustomerPurchases();
  for (const char* button : {"添加按钮", "修改按钮", "删除按钮"})
    QTest::mouseClick(w->findChild<QPushButton*>(button), Qt::LeftButton);
  const QString refusal = "不好意思，您没有操作此项功能的权限！";
  EXPECT_EQ(scripted.messageTexts(), QStringList(11, refusal));
  EXPECT_FALSE(w->editor());
  EXPECT_EQ(count("KHSJ"), 1);
  EXPECT_EQ(count("KHLB"), 1);
  EXPECT_EQ(count("XSSJ"), 1);
  // Picking stays open to him.
  QTest::keyClick(list(w), Qt::Key_Return);
  EXPECT_EQ(box.text(), "张三");

  // From the menu a clerk keeps the customers, but the sales lines stay the administrator's.
  scripted.records.clear();
  // An empty request, as from the menu, lets the clerk add customers. Deleting a purchase line is
  // still refused once, and XSSJ keeps its line.
  CustomerListWindow* menu = open();
  menu->AddCustomer();
  EXPECT_TRUE(menu->editor());
  list(menu)->selectRow(0);
  menu->findChild<QTabWidget*>("高级选择夹2")->setCurrentIndex(1);
  ui::ReportList* lines = menu->detailPane()->purchases()->list();
  ASSERT_EQ(lines->rowCount(), 1);
  lines->selectRow(0);
  QTest::keyClick(lines, Qt::Key_Delete);
  EXPECT_EQ(scripted.messageTexts(), QStringList{refusal});
  EXPECT_EQ(count("XSSJ"), 1);
}

TEST_F(CustomerList, TheDetailPaneShowsTotalsPurchasesAndDeletesLines) {
  addCustomer(1, "张三");
  addCustomer(2, "李四");
  addLine("张三", "T1", 7, 79);
  addLine("张三", "T2", 8, 150, "店员甲", 2);
  addLine("张三", "T3", 9, 80);
  addLine("李四", "T3", 9, 80);
  CustomerListWindow* w = open();
  auto* fields = w->detailPane()->tabs()->fields();
  const int n = fields->rowCount();
  ASSERT_GE(n, 3);
  list(w)->selectRow(0);
  // Column 2 of row 0 holds the ID. The last three rows are the totals and the points heading.
  EXPECT_EQ(fields->text(0, 2), "1");
  EXPECT_EQ(fields->text(n - 3, 1), "总购买数量：");
  // 张三 bought quantities 1 + 2 + 1 = 4. His amounts sum to 79 + 150 + 80 = 309, because each
  // line's JE is its amount, not amount times quantity.
  EXPECT_EQ(fields->text(n - 3, 2), "4");
  EXPECT_EQ(fields->text(n - 2, 2), "309");
  EXPECT_EQ(fields->text(n - 1, 1), "★积分信息：");

  auto* tabs = w->findChild<QTabWidget*>("高级选择夹2");
  EXPECT_EQ(tabs->tabToolTip(1), "客户买我公司产品的记录");
  tabs->setCurrentIndex(1);
  ui::ReportList* lines = w->detailPane()->purchases()->list();
  EXPECT_EQ(lines->rowCount(), 3);
  // Changing and deleting lines are not in the menu.
  QMenu* menu = w->detailPane()->salesMenu();
  EXPECT_FALSE(menu->findChild<QAction*>("修改销售单(F4)")->isEnabled());
  EXPECT_FALSE(menu->findChild<QAction*>("删除销售单(Del)")->isEnabled());
  EXPECT_TRUE(menu->findChild<QAction*>("添加销售单(F3)")->isEnabled());

  // Rows 0 and 2 are 张三's lines of tickets 7 and 9. After the deletion XSSJ keeps his ticket 8 and
  // 李四's line of ticket 9.
  selectRows(lines, {0, 2});
  scripted.answers = {prompts::Answer::Yes};
  // Del acts when it is released, as the purchases' other keys do.
  const size_t shown = scripted.records.size();
  QTest::keyPress(lines, Qt::Key_Delete);
  EXPECT_EQ(scripted.records.size(), shown);
  EXPECT_EQ(lines->rowCount(), 3);
  QTest::keyRelease(lines, Qt::Key_Delete);
  EXPECT_EQ(scripted.messageTexts().last(), "是否真的要删除您所选中的销售数据，删除后将永远不可恢复！");
  EXPECT_EQ(lines->rowCount(), 1);
  EXPECT_EQ(column("select PH from XSSJ order by ID"), (QStringList{"8", "9"}));

  // A customer without lines: an empty list and no pager.
  list(w)->selectRow(1);
  exec("delete from XSSJ where KHXM = '李四'");
  w->detailPane()->RequeryCustomerPurchases();
  EXPECT_EQ(lines->rowCount(), 0);
  EXPECT_FALSE(w->findChild<QFrame*>("图片框2")->isVisible());
  tabs->setCurrentIndex(0);
  EXPECT_EQ(fields->text(n - 3, 2), "");
}

}  // namespace
}  // namespace sk::test
