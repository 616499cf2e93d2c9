// The supplier list window driven offscreen: categories with their rename carried to the
// suppliers, paging, deleting with record folders, the editor round trip, the function keys,
// and the pick into the stock document's supplier box (a stand-in for it here).
#include "SupplierFixture.h"
#include "frame/RecordFolder.h"
#include "lists/CategoryTreePane.h"
#include "lists/ListPane.h"
#include "lists/Picker.h"
#include "lists/TreeItems.h"
#include "stock/SupplierEditWindow.h"
#include "stock/SupplierListWindow.h"
#include "stock/SupplierPick.h"
#include "tests/support/ListSelection.h"
#include "tests/support/RefusalChecks.h"
#include "tests/support/Shots.h"
#include "ui/ReportList.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>

namespace sk::test {
namespace {

using stock::SupplierListWindow;

class SupplierList : public SupplierFixture {
 protected:
  void SetUp() override {
    SupplierFixture::SetUp();
    addSupplierCategory("面料", 1);
    addSupplierCategory("辅料", 2);
  }

  SupplierListWindow* open() {
    auto* w = new SupplierListWindow(nullptr);
    activate(w);
    w->selectCategory(0);
    return w;
  }
  static ui::ReportList* list(SupplierListWindow* w) { return w->listPane()->list(); }
  static QTreeWidget* tree(SupplierListWindow* w) { return w->categories()->tree(); }
  static QStringList names(SupplierListWindow* w) {
    QStringList out;
    for (int r = 0; r < list(w)->rowCount(); ++r) out << list(w)->text(r, 1);
    return out;
  }
  static QStringList treeTexts(SupplierListWindow* w) {
    QStringList out;
    for (int i = 0; i < lists::treeItemCount(tree(w)); ++i) out << lists::treeItemAt(tree(w), i)->text(0);
    return out;
  }
  static void select(SupplierListWindow* w, std::initializer_list<int> rows) { selectRows(list(w), rows); }
  // Renames the selected category as the user would: F4 in the tree, the new name, Enter.
  static void renameCategory(SupplierListWindow* w, const QString& name) {
    tree(w)->setFocus();
    settle();
    w->SupplierListShortcut("F4", 1);
    settle();
    auto* editor = tree(w)->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(name);
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
  }
};

TEST_F(SupplierList, OpensWithTheRootListingEverySupplierAndMarksWomen) {
  addSupplier("华纺", "面料");
  addSupplier("丽人", "辅料", "女");
  addSupplier("无类别");
  SupplierListWindow* w = open();
  EXPECT_EQ(w->windowTitle(), "供应商管理");
  EXPECT_EQ(treeTexts(w), (QStringList{"所有供应商", "面料", "辅料"}));
  EXPECT_EQ(names(w), (QStringList{"华纺", "丽人", "无类别"}));
  // The columns of list type 10, the ID first and the name second.
  EXPECT_EQ(list(w)->columnCaption(0), "ID");
  EXPECT_EQ(list(w)->columnCaption(1), "姓名");
  EXPECT_EQ(list(w)->rowImage(0), 0);
  EXPECT_EQ(list(w)->rowImage(1), 1);
  EXPECT_EQ(host.status.last(), "2:★即时信息：共 3 条记录");
  w->selectCategory(2);
  EXPECT_EQ(names(w), QStringList{"丽人"});
  saveShot(w->grab().toImage(), "supplier-list.png");
}

TEST_F(SupplierList, RenamingACategoryRewritesExactlyItsSuppliers) {
  addSupplier("华纺", "面料");
  addSupplier("丽人", "辅料");
  addSupplier("O'Brien", "面料");
  addSupplier("面料批发", "面料批发");  // a category name that only begins the same
  SupplierListWindow* w = open();
  w->selectCategory(1);
  renameCategory(w, "布料");
  EXPECT_EQ(treeTexts(w), (QStringList{"所有供应商", "布料", "辅料"}));
  EXPECT_EQ(column("select LBMC from GYSLB order by ID"), (QStringList{"布料", "辅料"}));
  EXPECT_EQ(column("select BM from GYSSJ order by ID"), (QStringList{"布料", "辅料", "布料", "面料批发"}));
  EXPECT_EQ(names(w), (QStringList{"华纺", "O'Brien"}));  // the list follows the new name

  // Another category's name is refused, and the label edit starts again under the old name.
  renameCategory(w, "辅料");
  EXPECT_EQ(scripted.balloonTexts().last(), "【辅料】这个类别名已经存在，类别名不能相同，所以此操作无效，请纠正！");
  EXPECT_TRUE(w->categories()->isEditing());
  EXPECT_EQ(lists::treeItemAt(tree(w), 1)->text(0), "布料");
  QTest::keyClick(tree(w)->findChild<QLineEdit*>(), Qt::Key_Escape);
  settle();
  EXPECT_EQ(column("select BM from GYSSJ order by ID"), (QStringList{"布料", "辅料", "布料", "面料批发"}));
}

TEST_F(SupplierList, AFailedCategoryRenameChangesNeitherTable) {
  addSupplier("华纺", "面料");
  addSupplier("丽人", "辅料");
  SupplierListWindow* w = open();
  w->selectCategory(1);
  failUpdatesOf("GYSSJ");
  renameCategory(w, "布料");
  ASSERT_EQ(scripted.messageTexts().size(), 1);
  EXPECT_EQ(scripted.records.back().title, "出错信息：");
  EXPECT_EQ(column("select LBMC from GYSLB order by ID"), (QStringList{"面料", "辅料"}));
  EXPECT_EQ(column("select BM from GYSSJ order by ID"), (QStringList{"面料", "辅料"}));
  EXPECT_EQ(treeTexts(w), (QStringList{"所有供应商", "面料", "辅料"}));
}

TEST_F(SupplierList, CategoryKeysAddDeleteAndMove) {
  addSupplier("华纺", "面料");
  SupplierListWindow* w = open();
  // The menu's keys work anywhere in the window: F10 adds, F12 deletes without a question.
  list(w)->setFocus();
  settle();
  QTest::keyClick(list(w), Qt::Key_F10);
  settle();
  ASSERT_TRUE(w->categories()->isEditing());
  QLineEdit* label = tree(w)->findChild<QLineEdit*>();
  ASSERT_NE(label, nullptr);
  label->setText("里料");
  QTest::keyClick(label, Qt::Key_Return);
  settle();
  EXPECT_EQ(column("select LBMC || '@' || LBWZ from GYSLB order by ID"), (QStringList{"面料@1", "辅料@2", "里料@3"}));
  // A name in use refused at Enter, then a click on the list: no category, the focus on the list.
  list(w)->setFocus();
  QTest::keyClick(list(w), Qt::Key_F10);
  settle();
  ASSERT_TRUE(w->categories()->isEditing());
  PasteInto(QApplication::focusWidget(), "辅料");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  EXPECT_EQ(scripted.balloonTexts(), QStringList{lists::duplicateCategoryText("辅料")});
  ASSERT_TRUE(w->categories()->isEditing());
  QTest::mouseClick(list(w)->viewport(), Qt::LeftButton);
  settle();
  EXPECT_FALSE(w->categories()->isEditing());
  EXPECT_EQ(QApplication::focusWidget(), list(w));
  EXPECT_EQ(treeTexts(w), (QStringList{"所有供应商", "面料", "辅料", "里料"}));
  EXPECT_EQ(column("select LBMC from GYSLB order by ID"), (QStringList{"面料", "辅料", "里料"}));
  scripted.records.clear();
  w->selectCategory(3);
  QTest::keyClick(tree(w), Qt::Key_F12);
  EXPECT_EQ(treeTexts(w), (QStringList{"所有供应商", "面料", "辅料"}));
  EXPECT_EQ(column("select LBMC from GYSLB order by ID"), (QStringList{"面料", "辅料"}));

  // The root is neither renamed nor deleted.
  w->selectCategory(0);
  QTest::keyClick(tree(w), Qt::Key_F11);
  QTest::keyClick(tree(w), Qt::Key_F12);
  EXPECT_EQ(scripted.balloonTexts(),
            (QStringList{"您还没有选中要修改的项目，请先在这里选中你要修改的项目！！",
                         "您还没有选中要删除的项目，请先在这里选中你要删除的项目！！"}));

  // Ctrl+Down past the last category writes nothing; Ctrl+Up stores both places.
  w->selectCategory(2);
  tree(w)->setFocus();
  QTest::keyClick(tree(w), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(column("select LBMC || '@' || LBWZ from GYSLB order by ID"), (QStringList{"面料@1", "辅料@2"}));
  QTest::keyClick(tree(w), Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(column("select LBMC || '@' || LBWZ from GYSLB order by ID"), (QStringList{"面料@2", "辅料@1"}));
  EXPECT_EQ(treeTexts(w), (QStringList{"所有供应商", "辅料", "面料"}));

  // Deleting a category leaves its suppliers' BM: they are then found under the root only.
  w->selectCategory(2);
  w->DeleteSupplierCategory();
  EXPECT_EQ(column("select BM from GYSSJ"), QStringList{"面料"});
  EXPECT_TRUE(scripted.messageTexts().isEmpty());
  w->selectCategory(0);
  EXPECT_EQ(names(w), QStringList{"华纺"});
}

TEST_F(SupplierList, PagingAndShowingEverySupplier) {
  app->PageSize = 2;
  for (int i = 1; i <= 5; ++i) addSupplier(QStringLiteral("厂%1").arg(i), i == 5 ? "辅料" : "面料");
  SupplierListWindow* w = open();
  auto* pager = w->listPane()->pagerPanel();
  auto* pageBox = w->findChild<QLineEdit*>("编辑框1");
  EXPECT_TRUE(pager->isVisible());
  EXPECT_EQ(pageBox->text(), "1/3页");
  QTest::mouseClick(w->findChild<QAbstractButton*>("尾页按钮"), Qt::LeftButton);
  EXPECT_EQ(names(w), QStringList{"厂5"});
  // A typed page is shown when the box is left.
  pageBox->setFocus();
  pageBox->setText("2");
  list(w)->setFocus();
  settle();
  EXPECT_EQ(names(w), (QStringList{"厂3", "厂4"}));
  // A refresh shows the first page again, as does a change of category.
  w->SupplierListShortcut("F5", 1);
  EXPECT_EQ(names(w), (QStringList{"厂1", "厂2"}));
  w->listPane()->nextPage();
  w->selectCategory(1);
  EXPECT_EQ(names(w), (QStringList{"厂1", "厂2"}));
  EXPECT_EQ(pageBox->text(), "1/2页");
  // 全部显示: the category's every supplier on one page, counted in the page box.
  QTest::mouseClick(w->findChild<QAbstractButton*>("全部显示按钮"), Qt::LeftButton);
  EXPECT_EQ(names(w), (QStringList{"厂1", "厂2", "厂3", "厂4"}));
  EXPECT_EQ(pageBox->text(), "共4条记录");
  EXPECT_TRUE(pager->isVisible());
}

TEST_F(SupplierList, DeleteAsksFirstAndTakesExactlyTheSelectedSuppliersAndTheirFolders) {
  QList<qint64> ids;
  for (const char* n : {"甲", "乙", "丙", "丁"}) {
    ids << addSupplier(QString::fromUtf8(n));
    ASSERT_TRUE(QDir().mkpath(RecordFolderPath(SupplierKindFolder, ids.last())));
  }
  addStockLine("甲");
  // A goods folder of the same number is another record's.
  ASSERT_TRUE(QDir().mkpath(RecordFolderPath(GoodsKindFolder, ids[0])));
  SupplierListWindow* w = open();

  // No selection: the question first, the missing selection only after a Yes.
  list(w)->clearSelection();
  scripted.answers = {prompts::Answer::Yes};
  w->DeleteSuppliers();
  EXPECT_EQ(scripted.messageTexts(), QStringList{"是否真的要删除您所选中的供应商数据，删除后将永远不可恢复！"});
  EXPECT_EQ(scripted.records[0].icon, prompts::Icon::Question);
  EXPECT_EQ(scripted.records[0].defaultButton, prompts::DefaultButton::Second);
  EXPECT_EQ(scripted.records[0].title, "提示信息：");
  EXPECT_EQ(scripted.balloonTexts(),
            QStringList{"您还没选中您要删除的供应商数据！请先选中再按删除键！（你可以直接按Del键操作）"});

  select(w, {0, 2});
  scripted.answers = {prompts::Answer::No};
  QTest::keyClick(list(w), Qt::Key_Delete);
  EXPECT_EQ(count("GYSSJ"), 4);
  scripted.answers = {prompts::Answer::Yes};
  QTest::keyClick(list(w), Qt::Key_Delete);
  EXPECT_EQ(names(w), (QStringList{"乙", "丁"}));
  EXPECT_EQ(column("select XM from GYSSJ order by ID"), (QStringList{"乙", "丁"}));
  const QList<bool> folders = {QFileInfo::exists(RecordFolderPath(SupplierKindFolder, ids[0])),
                               QFileInfo::exists(RecordFolderPath(SupplierKindFolder, ids[1])),
                               QFileInfo::exists(RecordFolderPath(SupplierKindFolder, ids[2])),
                               QFileInfo::exists(RecordFolderPath(SupplierKindFolder, ids[3]))};
  EXPECT_EQ(folders, (QList<bool>{false, true, false, true}));
  EXPECT_TRUE(QFileInfo::exists(RecordFolderPath(GoodsKindFolder, ids[0])));
  EXPECT_EQ(column("select GYSXM from CKSJ"), QStringList{"甲"});  // stock lines stay
}

TEST_F(SupplierList, DeletingOnALongListShowsTheFirstPageAgain) {
  app->PageSize = 2;
  for (int i = 1; i <= 5; ++i) addSupplier(QStringLiteral("厂%1").arg(i));
  SupplierListWindow* w = open();
  w->listPane()->nextPage();
  select(w, {1});
  scripted.answers = {prompts::Answer::Yes};
  w->DeleteSuppliers();
  EXPECT_EQ(names(w), (QStringList{"厂1", "厂2"}));
  EXPECT_EQ(w->findChild<QLineEdit*>("编辑框1")->text(), "1/2页");
  EXPECT_EQ(list(w)->currentRow(), 1);
}

TEST_F(SupplierList, TheEditorSavesAndTheSavedSupplierIsSelectedById) {
  addSupplier("华纺", "面料");
  const qint64 id = addSupplier("丽人", "面料");
  addSupplier("锦绣", "面料");
  SupplierListWindow* w = open();
  w->selectCategory(1);
  list(w)->selectRow(1);
  list(w)->setFocus();
  settle();
  w->SupplierListShortcut("F4", 1);
  ASSERT_TRUE(w->editor());
  EXPECT_EQ(w->editor()->mode(), "修改");
  w->editor()->findChild<QLineEdit*>("姓名框")->setText("丽人服饰");
  // Another supplier comes before it meanwhile: the row is found by its ID, not its place.
  exec("update GYSSJ set ID = 0 where XM = '锦绣'");
  QTest::mouseClick(w->editor()->findChild<QPushButton*>("确定按钮供应商"), Qt::LeftButton);
  settle();
  EXPECT_EQ(names(w), (QStringList{"锦绣", "华纺", "丽人服饰"}));
  EXPECT_EQ(w->listPane()->currentId(), id);

  // Adding starts on the selected category; from the root, on the first one.
  w->AddSupplier();
  ASSERT_TRUE(w->editor());
  EXPECT_EQ(w->editor()->categoryBox()->currentText(), "面料");
  w->editor()->close();
  settle();
  w->selectCategory(2);
  w->AddSupplier();
  EXPECT_EQ(w->editor()->categoryBox()->currentText(), "辅料");
  w->editor()->findChild<QLineEdit*>("姓名框")->setText("新厂");
  QTest::mouseClick(w->editor()->findChild<QPushButton*>("确定按钮供应商"), Qt::LeftButton);
  settle();
  EXPECT_EQ(names(w), QStringList{"新厂"});
  EXPECT_EQ(list(w)->currentRow(), 0);

  // Nothing selected: nothing to modify.
  list(w)->clearSelection();
  w->ModifySupplier();
  EXPECT_EQ(scripted.balloonTexts().last(), "您还没选中您要修改的供应商数据！请先选中再按修改按钮！（你可以直接按F4键操作）");
}

TEST_F(SupplierList, FunctionKeysActOnThePaneWithTheFocus) {
  addSupplier("华纺", "面料");
  SupplierListWindow* w = open();
  tree(w)->setFocus();
  settle();
  EXPECT_EQ(w->SupplierListFocus(), "类别");
  w->SupplierListShortcut("F3", 1);  // a category, stored once it is named
  EXPECT_TRUE(w->categories()->isEditing());
  QTest::keyClick(tree(w)->findChild<QLineEdit*>(), Qt::Key_Escape);
  settle();
  EXPECT_EQ(count("GYSLB"), 2);
  list(w)->setFocus();
  settle();
  EXPECT_EQ(w->SupplierListFocus(), "");
  w->SupplierListShortcut("F4", 0);  // a release does nothing
  EXPECT_FALSE(w->editor());
  w->SupplierListShortcut("F3", 1);  // a supplier
  ASSERT_TRUE(w->editor());
  EXPECT_EQ(w->editor()->mode(), "添加");
  w->editor()->close();
  settle();

  // F7 prints the list under the selected item's text.
  w->selectCategory(0);
  w->SupplierListShortcut("F7", 1);
  settle();
  QWidget* print = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && t->findChild<QLineEdit*>("页眉")) print = t;
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->findChild<QLineEdit*>("标题")->text(), "供应商名单");
  EXPECT_EQ(print->findChild<QLineEdit*>("页眉")->text(), "所有供应商");
}

TEST_F(SupplierList, F6ExportsTheWholeCategoryUnderTheSheetName) {
  app->PageSize = 2;
  for (int i = 1; i <= 3; ++i) addSupplier(QStringLiteral("厂%1").arg(i), "面料");
  addSupplier("丽人", "辅料");
  SupplierListWindow* w = open();
  w->selectCategory(1);
  scripted.files = {home.file("suppliers.xlsx")};
  w->SupplierListShortcut("F6", 1);
  EXPECT_EQ(workbookSummary(home.file("suppliers.xlsx")), "供应商名单 3");  // every page, one category
  EXPECT_EQ(launcher.opened, QStringList{home.file("suppliers.xlsx")});
}

// The stock document's side as the stock document window keeps it.
struct StandInStockDocument {
  QWidget window;
  QLineEdit* box = new QLineEdit(&window);
  QFrame* dropDown = new QFrame(&window);
  bool editing = true;
  StandInStockDocument() {
    window.show();
    stock::RegisterSupplierBox({&window, [this] { return editing; }, [this](qint64 id, const QString& name) {
                                  lists::setBoxTag(box, QString::number(id));
                                  box->setText(name);
                                  dropDown->hide();
                                }});
  }
};

TEST_F(SupplierList, ThePickFillsTheStockDocumentsSupplierBoxWhileItIsEdited) {
  addSupplier("华纺", "面料");
  const qint64 id = addSupplier("丽人", "辅料");
  {
    StandInStockDocument document;
    // Opened from the main menu: with a document being edited, an activation picks all the same.
    QPointer<SupplierListWindow> w = open();
    list(w)->selectRow(1);
    QTest::keyClick(list(w), Qt::Key_Return);
    settle();
    EXPECT_EQ(document.box->text(), "丽人");
    EXPECT_EQ(lists::boxTag(document.box), QString::number(id));
    EXPECT_FALSE(document.dropDown->isVisible());
    EXPECT_TRUE(w.isNull());

    // The document's picker: owned by it, centred, one list at a time.
    QPointer<SupplierListWindow> menu = open();
    w = stock::OpenSupplierList(&document.window);
    settle();
    EXPECT_TRUE(menu.isNull());
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->parentWidget(), &document.window);
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->isPicker());
    EXPECT_EQ(names(w), (QStringList{"华纺", "丽人"}));

    // Not being edited: the box is left alone and the activation edits the supplier.
    document.editing = false;
    list(w)->selectRow(0);
    QTest::keyClick(list(w), Qt::Key_Return);
    EXPECT_EQ(document.box->text(), "丽人");
    ASSERT_TRUE(w->editor());
    EXPECT_EQ(w->editor()->mode(), "修改");
    w->editor()->close();
    settle();
  }
  // The document gone: the activation edits.
  SupplierListWindow* w = open();
  list(w)->selectRow(0);
  QTest::keyClick(list(w), Qt::Key_Return);
  ASSERT_TRUE(w->editor());
  EXPECT_EQ(w->editor()->mode(), "修改");
}

TEST_F(SupplierList, AClerkPicksButIsRefusedEveryWriteInThePicker) {
  addSupplier("华纺", "面料");
  StandInStockDocument document;
  app->CurrentOperatorRole = "营业员";
  SupplierListWindow* w = stock::OpenSupplierList(&document.window);
  settle();
  const QStringList before = column("select LBMC || LBWZ from GYSLB order by ID");
  scripted.answers.assign(10, prompts::Answer::Yes);
  w->selectCategory(1);
  list(w)->selectRow(0);
  w->AddSupplier();
  w->ModifySupplier();
  w->DeleteSuppliers();
  w->AddSupplierCategory();
  w->RenameSupplierCategory();
  w->DeleteSupplierCategory();
  tree(w)->setFocus();
  QTest::keyClick(tree(w), Qt::Key_Up, Qt::ControlModifier);
  w->findChild<QAction*>("工具条1_1")->trigger();
  EXPECT_EQ(scripted.messageTexts(), QStringList(8, "不好意思，您没有操作此项功能的权限！"));
  EXPECT_FALSE(w->editor());
  EXPECT_EQ(count("GYSSJ"), 1);
  EXPECT_EQ(column("select LBMC || LBWZ from GYSLB order by ID"), before);

  QTest::keyClick(list(w), Qt::Key_Return);
  EXPECT_EQ(document.box->text(), "华纺");
}

}  // namespace
}  // namespace sk::test
