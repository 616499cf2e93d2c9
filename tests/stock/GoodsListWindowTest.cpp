// The goods list window driven offscreen: categories, paging, the quick search, deleting,
// the editor round trip, the function keys and the picker.
#include "StockFixture.h"
#include "lists/CategoryTreePane.h"
#include "lists/ListPane.h"
#include "lists/Picker.h"
#include "frame/RecordFolder.h"
#include "lists/SidePane.h"
#include "lists/TreeItems.h"
#include "platform/files/SafeFile.h"
#include "stock/GoodsCommands.h"
#include "stock/GoodsDetailPane.h"
#include "stock/StockLinks.h"
#include "stock/GoodsEditWindow.h"
#include "stock/GoodsListWindow.h"
#include "tests/support/ListSelection.h"
#include "ui/ReportList.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QTabWidget>
#include <QFileInfo>
#include <QFrame>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace sk::test {
namespace {

using stock::GoodsListWindow;

// Each test starts from two goods categories, 上衣 and then 裤子, and the tests rely on that order.
// The window opens on 裤子, the last one. selectCategory(1) is 上衣, and selectCategory(0) is the
// root, which lists every goods item.
class GoodsList : public StockFixture {
 protected:
  void SetUp() override {
    StockFixture::SetUp();
    addCategory("上衣", 1);
    addCategory("裤子", 2);
  }

  // A default request opens the window as the menu does. The picker tests pass a mark, a box and a
  // drop-down instead, through stock::OpenGoodsList.
  GoodsListWindow* open(const lists::PickRequest& request = {}) { return activate(new GoodsListWindow(nullptr, request)); }
  static ui::ReportList* list(GoodsListWindow* w) { return w->listPane()->list(); }
  // The column is found by its caption 名称 rather than by a fixed place. Rows are read top to
  // bottom, so each comparison below also checks the list's order.
  static QStringList names(GoodsListWindow* w) {
    QStringList out;
    const int c = w->listPane()->columnOf("名称", 3);
    for (int r = 0; r < list(w)->rowCount(); ++r) out << list(w)->text(r, c);
    return out;
  }
  static void select(GoodsListWindow* w, std::initializer_list<int> rows) { selectRows(list(w), rows); }
  // Pager controls are found by object name. The names are UTF-8 Chinese literals, hence fromUtf8.
  static QAbstractButton* pagerButton(GoodsListWindow* w, const char* name) {
    return w->findChild<QAbstractButton*>(QString::fromUtf8(name));
  }
  // The page box shows "page/pages页" while paging and "共n条记录" after 全部显示, as the paging test
  // checks.
  static QLineEdit* pageBox(GoodsListWindow* w) { return w->findChild<QLineEdit*>("编辑框1"); }
  // The radio button is set before the text and the click, so the search runs in the chosen mode:
  // 单选框1 matches exactly, 单选框2 matches a part.
  void search(GoodsListWindow* w, const QString& text, bool exact) {
    w->findChild<QRadioButton*>(exact ? "单选框1" : "单选框2")->setChecked(true);
    auto* box = w->findChild<QLineEdit*>("查询框");
    box->setText(text);
    QTest::mouseClick(w->findChild<QPushButton*>("查询按钮1"), Qt::LeftButton);
  }
};

// T4 has no category, so it shows only at the root. The opening list holds 裤子's two items. With
// four records at the root, the pager stays hidden.
TEST_F(GoodsList, OpensOnTheLastCategoryAndTheRootListsEveryGoodsItem) {
  addGoods("T1", "衬衫", "上衣");
  addGoods("T2", "长裤", "裤子");
  addGoods("T3", "短裤", "裤子");
  addGoods("T4", "袜子");
  GoodsListWindow* w = open();
  EXPECT_EQ(w->windowTitle(), "商品管理");
  EXPECT_EQ(names(w), (QStringList{"长裤", "短裤"}));
  w->selectCategory(0);
  EXPECT_EQ(names(w), (QStringList{"衬衫", "长裤", "短裤", "袜子"}));
  EXPECT_EQ(host.status.last(), "2:★即时信息：共 4 条记录");
  EXPECT_FALSE(w->listPane()->pagerPanel()->isVisible());
  // The barcode is read by the column's caption.
  EXPECT_EQ(w->barcodeOf(2), "T3");
}

// With a page size of 2, five goods make three pages: 货1 and 货2, 货3 and 货4, then 货5 alone. 上页 is
// off on the first page and 下页 on the last.
TEST_F(GoodsList, PagingThroughTheButtonsAndThePageBox) {
  app->PageSize = 2;
  for (int i = 1; i <= 5; ++i) addGoods(QStringLiteral("T%1").arg(i), QStringLiteral("货%1").arg(i));
  GoodsListWindow* w = open();
  w->selectCategory(0);
  EXPECT_TRUE(w->listPane()->pagerPanel()->isVisible());
  EXPECT_EQ(pageBox(w)->text(), "1/3页");
  EXPECT_FALSE(pagerButton(w, "上页按钮")->isEnabled());
  QTest::mouseClick(pagerButton(w, "下页按钮"), Qt::LeftButton);
  EXPECT_EQ(names(w), (QStringList{"货3", "货4"}));
  QTest::mouseClick(pagerButton(w, "尾页按钮"), Qt::LeftButton);
  EXPECT_EQ(names(w), QStringList{"货5"});
  EXPECT_FALSE(pagerButton(w, "下页按钮")->isEnabled());

  // A page typed into the box is shown when the box is left; 0 or past the end is refused at
  // the box, the focus going where it was put and the box showing the page shown again.
  auto leaveWith = [&](const QString& text) {
    // The box takes the focus first, so the click on the list makes it lose the focus; that is
    // when a typed page is taken.
    pageBox(w)->setFocus();
    pageBox(w)->setText(text);
    QTest::mouseClick(list(w)->viewport(), Qt::LeftButton);
    settle();
  };
  leaveWith("2");
  EXPECT_EQ(names(w), (QStringList{"货3", "货4"}));
  // Page 0 is refused with one balloon. The focus stays on the list that was clicked, and the box
  // goes back to "2/3页" because page 2 is still shown.
  leaveWith("0");
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"页码不能为0,也不能大于总页数！"});
  EXPECT_EQ(QApplication::focusWidget(), list(w));
  EXPECT_EQ(pageBox(w)->text(), "2/3页");
  // With three pages, 4 is past the end, so it gives a second balloon and the same page.
  leaveWith("4");
  EXPECT_EQ(scripted.balloonTexts().size(), 2);
  EXPECT_EQ(names(w), (QStringList{"货3", "货4"}));
  // Enter refuses it too, and there the box keeps the focus for the number to be put right.
  pageBox(w)->setFocus();
  pageBox(w)->setText("9");
  QTest::keyClick(pageBox(w), Qt::Key_Return);
  settle();
  EXPECT_EQ(scripted.balloonTexts().size(), 3);
  EXPECT_EQ(QApplication::focusWidget(), pageBox(w));
  EXPECT_EQ(names(w), (QStringList{"货3", "货4"}));
  // Up and Down rewrite the box, Enter goes to the list.
  pageBox(w)->setText("2/3页");
  // Up steps the page in the box from 2 to 3 of 3. Enter then shows page 3, the single item 货5.
  QTest::keyClick(pageBox(w), Qt::Key_Up);
  EXPECT_EQ(pageBox(w)->text(), "3/3页");
  QTest::keyClick(pageBox(w), Qt::Key_Return);
  settle();
  EXPECT_EQ(names(w), QStringList{"货5"});

  // F5 keeps the page; the toolbar's 刷新 shows the whole result with the pager hidden.
  w->GoodsListShortcut("F5", 1);
  EXPECT_EQ(names(w), QStringList{"货5"});
  // Toolbar action 工具条1_5 is the 刷新 of the comment above: it shows all five rows at once with no
  // pager.
  w->findChild<QAction*>("工具条1_5")->trigger();
  EXPECT_EQ(names(w).size(), 5);
  EXPECT_FALSE(w->listPane()->pagerPanel()->isVisible());
  // 全部显示 shows them all with their number in the page box.
  w->selectCategory(1);
  w->selectCategory(0);
  QTest::mouseClick(pagerButton(w, "全部显示按钮"), Qt::LeftButton);
  EXPECT_EQ(names(w).size(), 5);
  EXPECT_EQ(pageBox(w)->text(), "共5条记录");
  EXPECT_TRUE(w->listPane()->pagerPanel()->isVisible());
}

// Apostrophes in names, in a fourth field and in the search text must still give the right
// matches. Fuzzy "O'N" finds only O'Neil 衬衫. Exact "衬衫" finds only the item named just that. Exact
// "it's new" finds T2 by its fourth addGoods field. Blank text lists all three.
TEST_F(GoodsList, QuickSearchExactAndFuzzyWithAnApostrophe) {
  addGoods("T1", "O'Neil 衬衫", "上衣");
  addGoods("T2", "衬衫", "上衣", "it's new");
  addGoods("T3", "长裤", "裤子");
  GoodsListWindow* w = open();
  search(w, "O'N", false);
  EXPECT_EQ(names(w), QStringList{"O'Neil 衬衫"});
  search(w, "衬衫", false);
  EXPECT_EQ(names(w), (QStringList{"O'Neil 衬衫", "衬衫"}));
  search(w, "衬衫", true);
  EXPECT_EQ(names(w), QStringList{"衬衫"});
  search(w, "it's new", true);
  EXPECT_EQ(names(w), QStringList{"衬衫"});
  // Exact "3" finds the third item, 长裤, by a field other than its name.
  search(w, "3", true);
  EXPECT_EQ(names(w), QStringList{"长裤"});
  search(w, "  ", true);
  EXPECT_EQ(names(w).size(), 3);
  // Enter in the box searches too, and the focus stays there.
  auto* box = w->findChild<QLineEdit*>("查询框");
  w->findChild<QRadioButton*>("单选框2")->setChecked(true);
  box->setFocus();
  box->setText("长");
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(names(w), QStringList{"长裤"});
  EXPECT_EQ(QApplication::focusWidget(), box);
  // No question or balloon came from any of the searches.
  EXPECT_TRUE(scripted.records.empty());
}

// The saved scheme lists the goods whose name holds 衬, in both categories. kept() still holds
// category 上衣's query and argument, and that is what export uses.
TEST_F(GoodsList, ASavedSchemeIsShownButExportKeepsTheListQuery) {
  addGoods("T1", "O'Neil 衬衫", "上衣");
  addGoods("T2", "长裤", "上衣");
  addGoods("T3", "衬衫", "裤子");
  exec("insert into ZSX (BT, NR, ZSX, LB, WZ) values ('衬衫类', '名称 包含 ‘衬’', 'MC like ‘%衬%’', 3, 1)");
  GoodsListWindow* w = open();
  w->selectCategory(1);
  const QString kept = w->listPane()->kept().sql;
  w->sidePane()->tabs()->setCurrentIndex(1);
  auto* schemes = w->sidePane()->schemeList();
  ASSERT_EQ(schemes->count(), 1);
  // Switching to the schemes tab puts the focus in the quick search box.
  EXPECT_EQ(QApplication::focusWidget(), w->findChild<QLineEdit*>("查询框"));
  schemes->item(0)->setSelected(true);
  EXPECT_EQ(names(w), (QStringList{"O'Neil 衬衫", "衬衫"}));
  EXPECT_EQ(w->listPane()->kept().sql, kept);
  EXPECT_EQ(w->listPane()->kept().args, QVariantList{"上衣"});
}

// Rows of a workbook's first sheet, the heading row included.
int workbookRows(const QString& path) {
  // An xlsx workbook is a zip, so the child python3 reads sheet1.xml and counts its "<row " tags.
  // It waits up to 60 seconds. If python3 prints nothing, toInt gives 0 and the row checks fail.
  QProcess p;
  p.start("python3", {"-c",
                      "import sys, zipfile; "
                      "print(zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml').count(b'<row '))",
                      path});
  EXPECT_TRUE(p.waitForFinished(60000));
  return p.readAllStandardOutput().trimmed().toInt();
}

// F6 exports what the focused pane holds. With the category tree focused, it exports the
// category's query: 上衣's 2 goods plus the heading make 3 rows, although the scheme shows only 短裤.
// With the sales list focused, it exports the selected goods' three sales lines plus the heading.
TEST_F(GoodsList, F6ExportsTheListOrTheSalesLinesByFocus) {
  addGoods("T1", "衬衫", "上衣");
  addGoods("T2", "长裤", "上衣");
  addGoods("T3", "短裤", "裤子");
  addSale("T1", 7, 1, 79, 79);
  addSale("T1", 8, 1, 79, 79);
  addSale("T1", 9, 1, 79, 79);
  exec("insert into ZSX (BT, NR, ZSX, LB, WZ) values ('短裤', '', 'MC = ‘短裤’', 3, 1)");
  GoodsListWindow* w = open();
  w->selectCategory(1);  // 上衣: two goods
  w->sidePane()->tabs()->setCurrentIndex(1);
  w->sidePane()->schemeList()->item(0)->setSelected(true);
  ASSERT_EQ(names(w), QStringList{"短裤"});
  w->categories()->tree()->setFocus();
  settle();
  // scripted.files answers the save dialog with this path. The export then opens the written file,
  // which launcher.opened records.
  scripted.files = {home.file("goods.xlsx")};
  w->GoodsListShortcut("F6", 1);
  EXPECT_EQ(workbookRows(home.file("goods.xlsx")), 1 + 2);  // the category, not the scheme's rows
  EXPECT_EQ(launcher.opened, QStringList{home.file("goods.xlsx")});

  w->selectCategory(0);
  // At the root, row 0 is 衬衫 (T1), the goods item with the three sales.
  list(w)->selectRow(0);
  w->findChild<QTabWidget*>("高级选择夹2")->setCurrentIndex(1);
  w->detailPane()->sales()->list()->setFocus();
  settle();
  scripted.files = {home.file("sales.xlsx")};
  w->GoodsListShortcut("F6", 1);
  EXPECT_EQ(workbookRows(home.file("sales.xlsx")), 1 + 3);
}

// F7 with the list focused opens a print window, found as the visible top-level widget that holds
// a 页眉 box. Its title is 商品列表, and its page header is the selected category's name.
TEST_F(GoodsList, F7PrintsTheListUnderTheCategorysName) {
  addGoods("T1", "衬衫", "上衣");
  GoodsListWindow* w = open();
  w->selectCategory(1);
  list(w)->setFocus();
  settle();
  w->GoodsListShortcut("F7", 1);
  settle();
  QWidget* print = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && t->findChild<QLineEdit*>("页眉")) print = t;
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->findChild<QLineEdit*>("标题")->text(), "商品列表");
  EXPECT_EQ(print->findChild<QLineEdit*>("页眉")->text(), "上衣");
}

// Each goods item gets a record folder, so the test can check that deleting removes exactly the
// folders of the deleted rows.
TEST_F(GoodsList, DeleteAsksFirstThenRemovesExactlyTheSelectedRows) {
  QList<qint64> ids;
  for (int i = 1; i <= 4; ++i) {
    ids << addGoods(QStringLiteral("T%1").arg(i), QStringLiteral("货%1").arg(i));
    ASSERT_TRUE(QDir().mkpath(RecordFolderPath(GoodsKindFolder, ids.last())));
  }
  GoodsListWindow* w = open();
  w->selectCategory(0);
  // No selection: the question comes first, then the balloon.
  list(w)->clearSelection();
  scripted.answers = {prompts::Answer::Yes};
  w->DeleteGoods();
  EXPECT_EQ(scripted.messageTexts(), QStringList{"是否真的要删除您所选中的商品数据，删除后将永远不可恢复！"});
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"您还没选中您要删除的商品数据！请先选中再按删除键！（你可以直接按Del键操作）"});

  // Rows 0 and 2 are 货1 and 货3. No leaves all four rows. Yes removes both rows and their folders,
  // while 货2's folder stays.
  select(w, {0, 2});
  scripted.answers = {prompts::Answer::No};
  QTest::keyClick(list(w), Qt::Key_Delete);
  EXPECT_EQ(count("SPSJ"), 4);
  scripted.answers = {prompts::Answer::Yes};
  QTest::keyClick(list(w), Qt::Key_Delete);
  EXPECT_EQ(names(w), (QStringList{"货2", "货4"}));
  EXPECT_EQ(column("select MC from SPSJ order by ID"), (QStringList{"货2", "货4"}));
  EXPECT_FALSE(QFileInfo::exists(RecordFolderPath(GoodsKindFolder, ids[0])));
  EXPECT_TRUE(QFileInfo::exists(RecordFolderPath(GoodsKindFolder, ids[1])));
  EXPECT_FALSE(QFileInfo::exists(RecordFolderPath(GoodsKindFolder, ids[2])));
  // The last question carries the question icon and has the second button as its default.
  EXPECT_EQ(scripted.records.back().icon, prompts::Icon::Question);
  EXPECT_EQ(scripted.records.back().defaultButton, prompts::DefaultButton::Second);
}

// On page 2 (货3, 货4), 货4 is deleted. The four goods left still make two pages, so page 2 now shows
// 货3 and 货5, and the current row stays at 1, on 货5.
TEST_F(GoodsList, DeletingOnALongListShowsThePageAgain) {
  app->PageSize = 2;
  for (int i = 1; i <= 5; ++i) addGoods(QStringLiteral("T%1").arg(i), QStringLiteral("货%1").arg(i));
  GoodsListWindow* w = open();
  w->selectCategory(0);
  w->listPane()->nextPage();
  select(w, {1});
  scripted.answers = {prompts::Answer::Yes};
  w->DeleteGoods();
  EXPECT_EQ(names(w), (QStringList{"货3", "货5"}));
  EXPECT_EQ(pageBox(w)->text(), "2/2页");
  EXPECT_EQ(list(w)->currentRow(), 1);
}

// Row 1 of 上衣 is 长裤, and F4 opens it in the editor in 修改 mode.
TEST_F(GoodsList, TheEditorSavesAndTheListSelectsTheSavedRowById) {
  addGoods("T1", "衬衫", "上衣");
  const qint64 id = addGoods("T2", "长裤", "上衣");
  addGoods("T3", "短裤", "上衣");
  GoodsListWindow* w = open();
  w->selectCategory(1);
  list(w)->selectRow(1);
  w->GoodsListShortcut("F4", 1);
  ASSERT_TRUE(w->editor());
  EXPECT_EQ(w->editor()->mode(), "修改");
  w->editor()->findChild<QLineEdit*>("名称框")->setText("阔腿裤");
  // Another goods item comes in before it meanwhile; the row is found by its ID, not its place.
  exec("update SPSJ set ID = 0 where TM = 'T1'");
  QTest::mouseClick(w->editor()->findChild<QPushButton*>("确定按钮商品"), Qt::LeftButton);
  settle();
  EXPECT_EQ(names(w), (QStringList{"衬衫", "阔腿裤", "短裤"}));
  // The saved row is found again by its ID: currentId() is the edited goods' ID, whatever row it
  // now holds.
  EXPECT_EQ(w->listPane()->currentId(), id);

  // Adding: the editor starts on the selected category and the new row is selected.
  w->AddGoods();
  ASSERT_TRUE(w->editor());
  EXPECT_EQ(w->editor()->categoryBox()->currentText(), "上衣");
  w->editor()->findChild<QLineEdit*>("条码框")->setText("6010011030853");
  w->editor()->findChild<QLineEdit*>("名称框")->setText("风衣");
  QTest::mouseClick(w->editor()->findChild<QPushButton*>("确定按钮商品"), Qt::LeftButton);
  settle();
  // After the save, the current row is the new item, read in the 名称 column.
  EXPECT_EQ(list(w)->text(list(w)->currentRow(), w->listPane()->columnOf("名称", 3)), "风衣");

  // Without a selected row there is nothing to modify.
  list(w)->clearSelection();
  w->ModifyGoods();
  EXPECT_EQ(scripted.balloonTexts().last(), "您还没选中您要修改的商品数据！请先选中再按修改按钮！（你可以直接按F4键操作）");
}

// The same F3 acts by the focused pane, which GoodsListFocus names: 类别 for the tree, 销售 for the
// sales lines, and empty for the goods list.
TEST_F(GoodsList, TheFunctionKeysActOnThePaneThatHasTheFocus) {
  addGoods("T1", "衬衫", "上衣");
  addSale("T1", 7, 1, 79, 79);
  GoodsListWindow* w = open();
  w->selectCategory(1);
  list(w)->selectRow(0);

  w->categories()->tree()->setFocus();
  settle();
  EXPECT_EQ(w->GoodsListFocus(), "类别");
  // F3 in the tree adds a fourth item, after the root, 上衣 and 裤子. It is labelled 类别名称 and opened
  // for editing; nothing is stored until it is named.
  w->GoodsListShortcut("F3", 1);  // a category, stored once it is named
  ASSERT_TRUE(w->categories()->isEditing());
  EXPECT_EQ(lists::treeItemAt(w->categories()->tree(), 3)->text(0), "类别名称");
  // Escape removes the unnamed item, so SPLB keeps its two rows and the tree its three items.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // takes it away unnamed
  EXPECT_EQ(column("select LBMC from SPLB order by ID"), (QStringList{"上衣", "裤子"}));
  EXPECT_EQ(lists::treeItemCount(w->categories()->tree()), 3);
  // A name left by Tab is stored and shown, and its label closes for good.
  w->GoodsListShortcut("F3", 1);
  ASSERT_TRUE(w->categories()->isEditing());
  auto* label = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(label, nullptr);
  label->setText("外套");
  QTest::keyClick(label, Qt::Key_Tab);
  settle();
  // Keys typed after the Tab must not reach the closed label, so the stored and shown name stays
  // 外套.
  QTest::keyClicks(QApplication::focusWidget(), "x9");
  list(w)->setFocus();
  settle();
  EXPECT_EQ(column("select LBMC from SPLB order by ID"), (QStringList{"上衣", "裤子", "外套"}));
  EXPECT_EQ(lists::treeItemAt(w->categories()->tree(), 3)->text(0), "外套");
  EXPECT_FALSE(w->categories()->isEditing());

  QStringList opened;
  // The new-ticket link is replaced by a recorder. It is reset to empty at the end so later tests
  // do not call into this test's lambda.
  stock::stockLinks().setNewTicketForGoods([&](QWidget*, const QString& barcode) { opened << "new " + barcode; });
  auto* sales = w->findChild<QTabWidget*>("高级选择夹2");
  sales->setCurrentIndex(1);
  w->selectCategory(1);
  list(w)->selectRow(0);
  w->detailPane()->sales()->list()->setFocus();
  settle();
  EXPECT_EQ(w->GoodsListFocus(), "销售");
  // F3 in the sales lines asks the link for a new ticket for the selected goods' barcode, T1.
  w->GoodsListShortcut("F3", 1);  // a ticket for the goods
  EXPECT_EQ(opened, QStringList{"new T1"});

  list(w)->setFocus();
  settle();
  EXPECT_EQ(w->GoodsListFocus(), "");
  w->GoodsListShortcut("F3", 1);  // a goods item
  ASSERT_TRUE(w->editor());
  EXPECT_EQ(w->editor()->mode(), "添加");
  // A second argument of 0 is a key release, which the window ignores.
  w->GoodsListShortcut("F4", 0);  // releases do nothing
  stock::stockLinks().setNewTicketForGoods({});
}

// The field list's last three rows hold the totals, so n is taken once and those rows are read
// counting from the end.
TEST_F(GoodsList, DetailPaneShowsTotalsAndDeletesSalesLines) {
  addGoods("T1", "衬衫", "上衣");
  addGoods("T2", "长裤", "上衣");
  addSale("T1", 7, 1, 79, 79);
  addSale("T1", 8, 2, 150, 150);
  addSale("T1", 9, 1, 80, 80);
  GoodsListWindow* w = open();
  w->selectCategory(0);
  auto* fields = w->findChild<ui::ReportList*>("超级列表框2");
  const int n = fields->rowCount();
  ASSERT_GE(n, 3);
  list(w)->selectRow(0);
  EXPECT_EQ(fields->text(0, 2), "T1");
  EXPECT_EQ(fields->text(n - 3, 1), "总销售数量：");
  // The quantities 1 + 2 + 1 give 4, and the amounts 79 + 150 + 80 give 309.
  EXPECT_EQ(fields->text(n - 3, 2), "4");
  EXPECT_EQ(fields->text(n - 2, 2), "309");
  list(w)->selectRow(1);
  // T2 has no sales, so its totals are empty rather than 0.
  EXPECT_EQ(fields->text(n - 3, 2), "");  // no sales: empty totals

  // The sales lines: ticket commands stay off until the till is there.
  auto* tabs = w->findChild<QTabWidget*>("高级选择夹2");
  list(w)->selectRow(0);
  tabs->setCurrentIndex(1);
  ui::ReportList* lines = w->detailPane()->sales()->list();
  EXPECT_EQ(lines->rowCount(), 3);
  // 工具条3_1 and 工具条3_2 are off while no show-ticket link is set. Setting one turns 工具条3_2 on.
  EXPECT_FALSE(w->findChild<QAction*>("工具条3_1")->isEnabled());
  EXPECT_FALSE(w->findChild<QAction*>("工具条3_2")->isEnabled());
  QList<qint64> shown;
  stock::stockLinks().setShowTicket([&](QWidget*, qint64 ticket) { shown << ticket; });
  EXPECT_TRUE(w->findChild<QAction*>("工具条3_2")->isEnabled());
  lines->selectRow(1);
  // Enter on row 1 shows ticket 8, the second sale.
  QTest::keyClick(lines, Qt::Key_Return);
  EXPECT_EQ(shown, QList<qint64>{8});
  stock::stockLinks().setShowTicket({});

  // Rows 0 and 2 are tickets 7 and 9. After the Yes, only ticket 8 is left, and back on the fields
  // tab the total quantity drops to 2.
  selectRows(lines, {0, 2});
  scripted.answers = {prompts::Answer::Yes};
  QTest::keyClick(lines, Qt::Key_Delete);
  EXPECT_EQ(scripted.messageTexts().last(), "是否真的要删除您所选中的销售数据，删除后将永远不可恢复！");
  EXPECT_EQ(lines->rowCount(), 1);
  EXPECT_EQ(column("select PH from XSSJ"), QStringList{"8"});
  tabs->setCurrentIndex(0);
  EXPECT_EQ(fields->text(n - 3, 2), "2");
}

// Opening the picker closes the goods list already open. The picker is a window of its own,
// parented to the requester, and carries the request's mark as its tag.
TEST_F(GoodsList, ThePickerFillsTheRequestingBoxAndCloses) {
  const qint64 id = addGoods("6010011030853", "衬衫", "上衣");
  addGoods("6010021030852", "长裤", "上衣");
  QWidget requester;
  auto* box = new QLineEdit(&requester);
  auto* dropDown = new QFrame(&requester);
  requester.show();
  // An open goods list goes first.
  QPointer<GoodsListWindow> earlier = open();
  QPointer<GoodsListWindow> w = stock::OpenGoodsList(&requester, {"销售单", box, dropDown});
  settle();
  EXPECT_TRUE(earlier.isNull());
  ASSERT_FALSE(w.isNull());
  EXPECT_EQ(w->parentWidget(), &requester);
  EXPECT_TRUE(w->isWindow());
  EXPECT_EQ(w->tag(), "销售单");
  w->selectCategory(0);
  list(w)->selectRow(0);
  // With mark 销售单, Enter fills the box with the barcode, tags the box with the goods ID, hides the
  // drop-down and closes the window.
  QTest::keyClick(list(w), Qt::Key_Return);
  settle();
  EXPECT_EQ(box->text(), "6010011030853");
  EXPECT_EQ(lists::boxTag(box), QString::number(id));
  EXPECT_FALSE(dropDown->isVisible());
  EXPECT_TRUE(w.isNull());

  // Any other mark edits the goods item instead.
  w = stock::OpenGoodsList(&requester, {"盘点", box, dropDown});
  w->selectCategory(0);
  list(w)->selectRow(1);
  QTest::keyClick(list(w), Qt::Key_Return);
  ASSERT_TRUE(w->editor());
  EXPECT_EQ(w->editor()->mode(), "修改");
  EXPECT_EQ(box->text(), "6010011030853");
}

// Twenty Yes answers stand ready, so any write command that was not refused would go through and
// show in the counts checked below.
TEST_F(GoodsList, AClerkIsRefusedEveryWriteCommandInPickerMode) {
  addGoods("T1", "衬衫", "上衣");
  addSale("T1", 7, 1, 79, 79);
  app->CurrentOperatorRole = "营业员";
  QLineEdit box;
  GoodsListWindow* w = stock::OpenGoodsList(nullptr, {"积分兑换", &box, nullptr});
  settle();
  w->selectCategory(1);
  list(w)->selectRow(0);
  auto* tree = w->categories()->tree();
  const QStringList before = column("select LBMC || LBWZ from SPLB order by ID");

  scripted.answers.assign(20, prompts::Answer::Yes);
  w->AddGoods();
  w->ModifyGoods();
  w->DeleteGoods();
  w->AddGoodsCategory();
  w->RenameGoodsCategory();
  w->DeleteGoodsCategory();
  tree->setFocus();
  // Ctrl+Down in the tree and toolbar action 工具条1_1 are two more write commands.
  QTest::keyClick(tree, Qt::Key_Down, Qt::ControlModifier);
  w->findChild<QAction*>("工具条1_1")->trigger();
  w->findChild<QTabWidget*>("高级选择夹2")->setCurrentIndex(1);
  w->detailPane()->sales()->list()->selectRow(0);
  w->detailPane()->DeleteGoodsSales();
  for (const char* button : {"添加按钮", "修改按钮", "删除按钮"})  // the saved schemes
    QTest::mouseClick(w->findChild<QPushButton*>(button), Qt::LeftButton);

  const QString refusal = "不好意思，您没有操作此项功能的权限！";
  // There are twelve refusals: the six goods and category methods, Ctrl+Down, 工具条1_1, the sales
  // delete and the three scheme buttons. The absence of balloons shows that each refusal came
  // before any selection check.
  EXPECT_EQ(scripted.messageTexts(), QStringList(12, refusal));
  EXPECT_TRUE(scripted.balloonTexts().isEmpty());
  EXPECT_FALSE(w->editor());
  EXPECT_FALSE(w->categories()->isEditing());
  EXPECT_EQ(count("SPSJ"), 1);
  EXPECT_EQ(count("XSSJ"), 1);
  // LBMC || LBWZ joins each category's name and position, so a rename or a move would both show
  // here.
  EXPECT_EQ(column("select LBMC || LBWZ from SPLB order by ID"), before);

  // Browsing and picking stay open to the clerk; from the menu (no mark) an administrator's
  // window lets an administrator write.
  QTest::keyClick(list(w), Qt::Key_Return);
  EXPECT_EQ(box.text(), "T1");
  app->CurrentOperatorRole = AdministratorRole;
  GoodsListWindow* menu = open();
  menu->AddGoods();
  EXPECT_TRUE(menu->editor());
}

}  // namespace
}  // namespace sk::test
