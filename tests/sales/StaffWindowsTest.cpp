// The staff list and editor: who may change staff and departments, the last administrator,
// departments the editor cannot change, the rename carried to the sales lines, typed IDs,
// birthdays and the add-and-stay editor.
#include "tests/sales/ShopFixture.h"

#include "frame/RecordFolder.h"
#include "frame/SharedRoutines.h"
#include "lists/CategoryTreePane.h"
#include "lists/DuplicateName.h"
#include "lists/ListPane.h"
#include "lists/TreeItems.h"
#include "lists/PhotoBox.h"
#include "platform/files/SafeFile.h"
#include "sales/StaffEditWindow.h"
#include "sales/StaffListWindow.h"
#include "sales/StaffRights.h"
#include "tests/support/RefusalChecks.h"
#include "tests/support/Shots.h"
#include "ui/LunarDateBox.h"
#include "ui/ReportList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace sk::test {
namespace {

using sales::StaffEditWindow;
using sales::StaffListWindow;

const QString kRefused = QStringLiteral("不好意思，您没有操作此项功能的权限！");

class Staff : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    addStaff(2, "王芳", "营业员", "女");
    addStaff(3, "李四", "店长");
  }

  StaffListWindow* open(int department = 0) {
    auto* w = new StaffListWindow;
    activate(w);
    w->selectDepartment(department);
    settle();
    return w;
  }
  static ui::ReportList* list(StaffListWindow* w) { return w->listPane()->list(); }
  static QStringList names(StaffListWindow* w) {
    QStringList out;
    for (int r = 0; r < list(w)->rowCount(); ++r) out << w->nameOf(r);
    return out;
  }
  static void select(StaffListWindow* w, const QStringList& who) {
    list(w)->clearSelection();
    for (int r = 0; r < list(w)->rowCount(); ++r)
      if (who.contains(w->nameOf(r)))
        list(w)->selectionModel()->select(list(w)->model()->index(r, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    list(w)->selectionModel()->setCurrentIndex(list(w)->model()->index(names(w).indexOf(who.first()), 0),
                                               QItemSelectionModel::NoUpdate);
  }
  // The editor for row of name (or add mode without a name), shown.
  StaffEditWindow* edit(StaffListWindow* w, const QString& name = {}) {
    if (name.isEmpty()) {
      w->AddStaffMember();
    } else {
      select(w, {name});
      w->ModifyStaffMember();
    }
    settle();
    return w->editor();
  }
  static QLineEdit* box(QWidget* w, const char* name) { return control<QLineEdit>(w, name); }
  static void save(StaffEditWindow* e) {
    QTest::mouseClick(control<QPushButton>(e, "确定按钮同事"), Qt::LeftButton);
    settle();
  }
  QString department(const QString& name) { return scalar("select BM from TSSJ where XM = ?", {name}).toString(); }
  QList<prompts::PromptRecord::Kind> promptKinds() const {
    QList<prompts::PromptRecord::Kind> kinds;
    for (const auto& r : scripted.records) kinds << r.kind;
    return kinds;
  }
};

TEST_F(Staff, TheTreeNarrowsTheListAndWomenGetTheSecondIcon) {
  StaffListWindow* w = open();
  EXPECT_EQ(w->windowTitle(), "同事管理");
  QTreeWidget* tree = w->departments()->tree();
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "所有同事");
  EXPECT_EQ(tree->topLevelItem(0)->childCount(), 3);
  EXPECT_EQ(names(w), (QStringList{"系统管理员", "王芳", "李四"}));
  EXPECT_EQ(list(w)->rowImage(1), 1);
  EXPECT_EQ(list(w)->rowImage(2), 0);
  w->selectDepartment(2);  // 店长
  EXPECT_EQ(names(w), QStringList{"李四"});
  // The apostrophe of a department name is a value, not SQL.
  exec("insert into TSLB (LBMC, LBWZ) values ('O''Brien组', 4)");
  addStaff(9, "欧文", "O'Brien组");
  w->FillStaffDepartmentTree();
  w->selectDepartment(4);
  EXPECT_EQ(names(w), QStringList{"欧文"});
}

// A 营业员 browses, reorders and exports, but every change of staff is refused before anything
// else: no editor, no question, nothing deleted. Departments are for administrators only.
TEST_F(Staff, ASalesClerkIsRefusedBeforeAnyQuestion) {
  logInAs("王芳", "营业员");
  StaffListWindow* w = open();
  select(w, {"李四"});
  for (auto command : {&StaffListWindow::AddStaffMember, &StaffListWindow::ModifyStaffMember,
                       &StaffListWindow::DeleteStaffMembers}) {
    scripted.records.clear();
    scripted.answers = {prompts::Answer::Yes};
    (w->*command)();
    settle();
    EXPECT_EQ(scripted.messageTexts(), QStringList{kRefused});
    EXPECT_EQ(promptKinds().size(), 1);
    EXPECT_EQ(w->editor(), nullptr);
  }
  EXPECT_EQ(count("TSSJ"), 3);

  for (const QString role : {"营业员", "店长"}) {
    logInAs("某人", role);
    w->selectDepartment(1);
    for (auto command : {&StaffListWindow::AddStaffDepartment, &StaffListWindow::RenameStaffDepartment,
                         &StaffListWindow::DeleteStaffDepartment}) {
      scripted.records.clear();
      (w->*command)();
      EXPECT_EQ(scripted.messageTexts(), QStringList{kRefused}) << role.toStdString();
    }
    EXPECT_FALSE(w->departments()->isEditing());
  }
  EXPECT_EQ(column("select LBMC from TSLB order by LBWZ"), (QStringList{"营业员", "店长", "管理员"}));
  // Reordering needs no rights.
  w->selectDepartment(1);
  EXPECT_TRUE(w->departments()->moveDown());
  EXPECT_EQ(column("select LBMC from TSLB order by LBWZ"), (QStringList{"店长", "营业员", "管理员"}));
}

TEST_F(Staff, AShopManagerAddsStaffButNoAdministrator) {
  logInAs("李四", "店长");
  StaffListWindow* w = open(3);  // 管理员 in the tree
  StaffEditWindow* e = edit(w);
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->departmentBox()->isEnabled());
  EXPECT_EQ(e->departmentBox()->currentText(), "管理员");
  type(box(e, "姓名框"), "赵六");
  save(e);
  EXPECT_EQ(scripted.messageTexts(), QStringList{sales::AdministratorOnlyText});
  EXPECT_EQ(count("TSSJ"), 3);
  e->close();
  settle();

  w->selectDepartment(1);  // 营业员
  e = edit(w);
  EXPECT_EQ(e->departmentBox()->currentText(), "营业员");
  type(box(e, "姓名框"), "赵六");
  save(e);
  EXPECT_EQ(department("赵六"), "营业员");
  EXPECT_EQ(w->editor(), nullptr);  // 添加后关闭 is ticked by default
  // The list shows it, selected.
  EXPECT_EQ(w->nameOf(list(w)->currentRow()), "赵六");
}

// Whatever the box shows, a non-administrator's save keeps the stored department, also one
// that is no longer a row of TSLB; an administrator's editor offers that department too.
TEST_F(Staff, TheStoredDepartmentStaysUnlessAnAdministratorChangesIt) {
  addStaff(5, "孙七", "仓库");  // no such department
  for (const QString role : {"店长", "管理员"}) {
    logInAs("某人", role);
    StaffListWindow* w = open();
    StaffEditWindow* e = edit(w, "孙七");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->departmentBox()->currentText(), "仓库");
    EXPECT_EQ(e->departmentBox()->isEnabled(), role == "管理员");
    e->departmentBox()->setCurrentIndex(0);  // 营业员, as a forced change would
    if (role == "店长") {
      type(box(e, "电话框"), "123");
      save(e);
      EXPECT_EQ(department("孙七"), "仓库");
      EXPECT_EQ(scalar("select DH from TSSJ where ID = 5").toString(), "123");
    } else {
      e->departmentBox()->setCurrentIndex(e->departmentBox()->findText("仓库"));
      save(e);
      EXPECT_EQ(department("孙七"), "仓库");
    }
    delete w;
  }
}

TEST_F(Staff, TheLastAdministratorCanNeitherGoNorLeaveTheDepartment) {
  // A 店长 deleting the only administrator: the question first, then the refusal.
  logInAs("李四", "店长");
  StaffListWindow* w = open();
  select(w, {"系统管理员"});
  scripted.answers = {prompts::Answer::Yes};
  w->DeleteStaffMembers();
  ASSERT_EQ(scripted.records.size(), 2u);
  EXPECT_EQ(scripted.records[0].defaultButton, prompts::DefaultButton::Second);
  EXPECT_EQ(scripted.records[1].text, sales::LastAdministratorDeleteText);
  EXPECT_EQ(count("TSSJ"), 3);

  // The administrator cannot move himself out either.
  logInAs("系统管理员", AdministratorRole);
  StaffEditWindow* e = edit(w, "系统管理员");
  e->departmentBox()->setCurrentIndex(e->departmentBox()->findText("店长"));
  scripted.records.clear();
  save(e);
  EXPECT_EQ(scripted.messageTexts(), QStringList{sales::LastAdministratorMoveText});
  EXPECT_EQ(department("系统管理员"), "管理员");
  e->close();

  // With a second administrator one may go; both at once may not.
  addStaff(4, "钱五", "管理员");
  w->RequeryStaffList();
  select(w, {"系统管理员", "钱五"});
  scripted.records.clear();
  scripted.answers = {prompts::Answer::Yes};
  w->DeleteStaffMembers();
  EXPECT_EQ(scripted.messageTexts().last(), sales::LastAdministratorDeleteText);
  EXPECT_EQ(count("TSSJ"), 4);
  select(w, {"钱五"});
  scripted.answers = {prompts::Answer::Yes};
  w->DeleteStaffMembers();
  EXPECT_EQ(count("TSSJ"), 3);
  EXPECT_EQ(names(w), (QStringList{"系统管理员", "王芳", "李四"}));

  // Renaming the department 管理员 would leave nobody with the rights.
  w->selectDepartment(3);
  scripted.records.clear();
  w->RenameStaffDepartment();
  EXPECT_EQ(scripted.messageTexts(), QStringList{sales::AdministratorDepartmentRenameText});
  EXPECT_FALSE(w->departments()->isEditing());
}

// The department tree has the focus, so F3 starts a department there: a name another department
// has in other letter case is refused at Enter, and the click on the list that follows leaves
// no department, the focus on the list; the editor's 部门 offers none either.
TEST_F(Staff, ADepartmentLeftAfterARefusalIsNoDepartment) {
  exec("insert into TSLB (LBMC, LBWZ) values ('Stock', 4)");
  StaffListWindow* w = open();
  w->FillStaffDepartmentTree();
  const QStringList before = column("select LBMC from TSLB order by ID");
  w->departments()->tree()->setFocus();
  settle();
  w->StaffListShortcut("F3", 1);
  settle();
  ASSERT_TRUE(w->departments()->isEditing());
  auto* label = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(label, nullptr);
  PasteInto(label, "STOCK");
  QTest::keyClick(label, Qt::Key_Return);
  settle();
  EXPECT_EQ(scripted.balloonTexts(), QStringList{lists::duplicateCategoryText("STOCK")});
  ASSERT_TRUE(w->departments()->isEditing());
  QTest::mouseClick(list(w)->viewport(), Qt::LeftButton, {}, list(w)->visualRect(list(w)->model()->index(1, 0)).center());
  settle();
  EXPECT_FALSE(w->departments()->isEditing());
  EXPECT_EQ(QApplication::focusWidget(), list(w));
  EXPECT_EQ(column("select LBMC from TSLB order by ID"), before);
  EXPECT_EQ(scripted.balloonTexts().size(), 1);
  StaffEditWindow* e = edit(w);
  ASSERT_TRUE(e);
  QStringList offered;
  for (int i = 0; i < e->departmentBox()->count(); ++i) offered << e->departmentBox()->itemText(i);
  EXPECT_FALSE(offered.contains("类别名称"));
  EXPECT_EQ(offered.size(), before.size());
}

// F3 or F4 in the department tree, a name typed and left by Tab or a click on the list: the name
// is judged as at Enter, and the label closes for good, so what is typed next names nothing;
// the tree shows what is stored.
TEST_F(Staff, ADepartmentNamedAndLeftIsStoredAsShown) {
  StaffListWindow* w = open();
  w->FillStaffDepartmentTree();
  QTreeWidget* tree = w->departments()->tree();
  auto label = [tree]() -> QLineEdit* {
    for (QLineEdit* e : tree->findChildren<QLineEdit*>())
      if (e->isVisible()) return e;
    return nullptr;
  };
  auto shown = [tree] {
    QStringList out;
    for (int i = 1; i < lists::treeItemCount(tree); ++i) out << lists::treeItemAt(tree, i)->text(0);
    return out;
  };
  enum Leave { Tab, Click };
  const struct {
    const char* key;
    const char* typed;
    Leave leave;
    QString balloon;
    QStringList stored;
  } steps[] = {
      {"F3", "Dept1", Tab, "", {"营业员", "店长", "管理员", "Dept1"}},
      {"F3", "Dept1", Tab, lists::duplicateCategoryText("Dept1"), {"营业员", "店长", "管理员", "Dept1"}},
      {"F4", "Dept3", Tab, "", {"营业员", "店长", "管理员", "Dept3"}},
      {"F4", "店长", Tab, lists::duplicateCategoryText("店长"), {"营业员", "店长", "管理员", "Dept3"}},
      {"F4", "Dept4", Click, "", {"营业员", "店长", "管理员", "Dept4"}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string(s.key) + " " + s.typed);
    scripted.records.clear();
    tree->setFocus();
    settle();
    w->StaffListShortcut(s.key, 1);
    settle();
    ASSERT_NE(label(), nullptr);
    type(label(), s.typed);
    if (s.leave == Tab) QTest::keyClick(label(), Qt::Key_Tab);
    else QTest::mouseClick(list(w)->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    EXPECT_EQ(scripted.balloonTexts(), s.balloon.isEmpty() ? QStringList{} : QStringList{s.balloon});
    EXPECT_EQ(label(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), "Dept2");
    QTest::mouseClick(list(w)->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    EXPECT_EQ(column("select LBMC from TSLB order by LBWZ, ID"), s.stored);
    EXPECT_EQ(shown(), s.stored);
    w->departments()->selectIndex(4);
  }
}

// Another staff member's name typed and left with Tab: the balloon says so at 姓名 and the focus
// goes on, so the number typed next goes into the box clicked, not over the name; 确定 then
// refuses the name at its box and writes nothing.
TEST_F(Staff, ATakenNameLeftKeepsTheFocusWhereItWentAndIsRefusedAtTheSave) {
  StaffEditWindow* e = edit(open());
  ASSERT_TRUE(e);
  QLineEdit* name = box(e, "姓名框");
  QLineEdit* id = box(e, "ID框");
  type(name, "王芳");
  QTest::keyClick(name, Qt::Key_Tab);
  EXPECT_EQ(scripted.balloonTexts(), QStringList{lists::duplicateNameText()});
  EXPECT_EQ(scripted.records.back().anchor, name);
  EXPECT_NE(QApplication::focusWidget(), name);
  QTest::mouseClick(id, Qt::LeftButton);
  ASSERT_EQ(QApplication::focusWidget(), id);
  id->selectAll();
  QTest::keyClicks(QApplication::focusWidget(), "4");
  EXPECT_EQ(id->text(), "4");
  EXPECT_EQ(name->text(), "王芳");
  scripted.records.clear();
  save(e);
  EXPECT_EQ(scripted.balloonTexts(), QStringList{lists::duplicateNameText()});
  EXPECT_EQ(QApplication::focusWidget(), name);
  EXPECT_EQ(name->selectedText(), "王芳");
  EXPECT_EQ(column("select XM from TSSJ order by ID"), (QStringList{"系统管理员", "王芳", "李四"}));
}

TEST_F(Staff, ARenameCarriesToTheSalesLinesInOneTransaction) {
  addSale("张三", 100, "李四");
  addSale("张三", 50, "王芳");
  addJournal("张三", 10);
  exec("update JFGL set CZY = '李四'");
  StaffListWindow* w = open();
  StaffEditWindow* e = edit(w, "李四");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->windowTitle(), "修改同事信息窗口");
  EXPECT_FALSE(box(e, "ID框")->isEnabled());
  type(box(e, "姓名框"), "李思");
  save(e);
  EXPECT_EQ(column("select TSXM from XSSJ order by ID"), (QStringList{"李思", "王芳"}));
  EXPECT_EQ(scalar("select CZY from JFGL").toString(), "李四");  // the journal keeps the old name
  EXPECT_EQ(w->nameOf(list(w)->currentRow()), "李思");

  // A sales line that cannot be rewritten leaves the staff member's name as it was too.
  exec("create trigger no_rename before update of TSXM on XSSJ begin select raise(abort, '销售数据被锁定'); end");
  e = edit(w, "李思");
  type(box(e, "姓名框"), "李斯");
  scripted.records.clear();
  save(e);
  ASSERT_EQ(scripted.messageTexts().size(), 1);
  EXPECT_TRUE(scripted.messageTexts()[0].contains("销售数据被锁定"));
  EXPECT_EQ(scalar("select XM from TSSJ where ID = 3").toString(), "李思");
  EXPECT_EQ(column("select TSXM from XSSJ order by ID"), (QStringList{"李思", "王芳"}));
  EXPECT_TRUE(e->isVisible());  // the typed values stay for another try
}

TEST_F(Staff, TheOperatorWhoRenamesHimselfGoesOnUnderTheNewName) {
  logInAs("李四", "店长");
  StaffListWindow* w = open();
  StaffEditWindow* e = edit(w, "王芳");
  type(box(e, "姓名框"), "王方");
  save(e);
  EXPECT_EQ(app->CurrentOperatorName, "李四");  // someone else's rename leaves him as he is

  e = edit(w, "李四");
  type(box(e, "姓名框"), "李思");
  save(e);
  EXPECT_EQ(app->CurrentOperatorName, "李思");
  EXPECT_EQ(app->CurrentOperatorRole, "店长");
}

TEST_F(Staff, TypedIdsAreCheckedAndTheEditorStaysForTheNext) {
  StaffListWindow* w = open(1);
  StaffEditWindow* e = edit(w);
  EXPECT_EQ(e->windowTitle(), "添加新同事信息窗口");
  EXPECT_EQ(box(e, "ID框")->text(), "4");
  control<QCheckBox>(e, "选择框1")->click();  // stays open; the choice is remembered
  EXPECT_EQ(app->Settings.read("添加新同事信息窗口", "添加后关闭"), "假");
  type(box(e, "姓名框"), "新人");
  struct Case {
    const char* id;
    const char* tip;
  };
  const Case refused[] = {{"3", "此同事编号已经被使用！请重新填写！"},
                          {"", "此处不能为空，请重新填写！[后面带*的都不能为空]"}};
  for (const Case& c : refused) {
    scripted.records.clear();
    type(box(e, "ID框"), c.id);
    save(e);
    EXPECT_EQ(scripted.balloonTexts(), QStringList{c.tip}) << c.id;
  }
  EXPECT_EQ(count("TSSJ"), 3);
  // The box shows what is typed, key for key, and the save refuses what is no staff number.
  for (const char* typed : {"abc", "0", "-2", "2.5", "1e9", "99999999999", "3000000000"}) {
    scripted.records.clear();
    type(box(e, "ID框"), typed);
    EXPECT_EQ(box(e, "ID框")->text(), typed);
    save(e);
    EXPECT_EQ(scripted.balloonTexts(), QStringList{"同事编号必须是1到999999999之间的整数"}) << typed;
    EXPECT_EQ(e->focusWidget(), box(e, "ID框")) << typed;
  }
  EXPECT_EQ(count("TSSJ"), 3);

  // A typed ID of its own; the photo goes to that record's folder. A name pasted with a second
  // line keeps its first, as the box shows it.
  type(box(e, "ID框"), "20");
  PasteInto(box(e, "姓名框"), "新人\r\n13800000000");
  EXPECT_EQ(box(e, "姓名框")->text(), "新人");
  control<QRadioButton>(e, "女选")->setChecked(true);
  const QByteArray photo = lists::RecordPhotoBytes("商品", 1) + QByteArray("other");
  e->photoBox()->setPicture(photo);
  e->birthdayBox()->setDate(QDate(1990, 3, 4));
  save(e);
  ASSERT_TRUE(e->isVisible());
  EXPECT_EQ(scalar("select XM from TSSJ where ID = 20").toString(), "新人");
  EXPECT_EQ(scalar("select XB || BM || GLSR || NLSR from TSSJ where ID = 20").toString(),
            "女营业员1990-03-04 00:00:001990-02-08 00:00:00");
  EXPECT_EQ(files::readFile(PhotoFilePath("同事", 20)).value_or(QByteArray()), photo);
  // Ready for the next: ID + 1, the boxes empty, sex, department and birthday kept.
  EXPECT_EQ(box(e, "ID框")->text(), "21");
  EXPECT_TRUE(box(e, "姓名框")->text().isEmpty());
  EXPECT_TRUE(control<QRadioButton>(e, "女选")->isChecked());
  EXPECT_EQ(e->birthdayBox()->date(), QDate(1990, 3, 4));
  type(box(e, "姓名框"), "新人二");
  save(e);
  EXPECT_EQ(scalar("select GLSR from TSSJ where ID = 21").toString(), "1990-03-04 00:00:00");
  // A name that is there already is refused with the warning before anything is written.
  type(box(e, "姓名框"), "王芳");
  scripted.records.clear();
  save(e);
  EXPECT_TRUE(scripted.balloonTexts().last().contains("此人名已经存在"));
  EXPECT_TRUE(scripted.messageTexts().isEmpty());
  EXPECT_EQ(count("TSSJ"), 5);
  e->close();
  settle();
  EXPECT_EQ(w->nameOf(list(w)->currentRow()), "新人二");
}

// A name is saved without the blanks typed around it, in both modes; the proposed number is a
// free one also when the largest a box takes is used.
TEST_F(Staff, NamesLoseTheirBlanksAndTheProposedNumberIsFree) {
  addStaff(999999999, "赵六", "营业员");
  StaffListWindow* w = open();
  // The list shows the longest number the box takes whole, beside the row's picture.
  const QFontMetrics fm(list(w)->font());
  EXPECT_GE(list(w)->columnWidth(0), fm.horizontalAdvance("999999999") + 16);
  StaffEditWindow* e = edit(w);
  EXPECT_EQ(box(e, "ID框")->text(), "4");  // 1 to 3 are taken
  type(box(e, "姓名框"), "\u3000孙七 ");
  save(e);
  EXPECT_TRUE(scripted.records.empty()) << scripted.balloonTexts().join('\n').toStdString();
  EXPECT_EQ(scalar("select XM || ZJ from TSSJ where ID = 4").toString(), "孙七SQ");
  e = edit(w);
  EXPECT_EQ(box(e, "ID框")->text(), "5");
  e->close();
  settle();
  e = edit(w, "王芳");
  type(box(e, "姓名框"), " 王芳 ");
  save(e);
  EXPECT_TRUE(scripted.records.empty());
  EXPECT_EQ(scalar("select XM from TSSJ where ID = 2").toString(), "王芳");
}

// Bad values and the edge values beside them, in both modes: each is refused at its field with
// the message that names it, the database is byte for byte as before, and nothing shown carries
// the database's words.
TEST_F(Staff, BadValuesAreRefusedAtTheirFieldAndWriteNothing) {
  addStaff(4, "Zhao", "营业员");
  StaffListWindow* w = open();
  const QByteArray before = DatabaseFileBytes(app->DatabasePath);
  const QString empty = "此处不能为空，请重新填写！[后面带*的都不能为空]";
  const QString taken = lists::duplicateNameText();
  const QString id = "同事编号必须是1到999999999之间的整数";
  const struct {
    bool add;
    const char* box;
    QString typed;
    QString message;
  } cases[] = {
      {true, "姓名框", "", empty},
      {true, "姓名框", "  ", empty},
      {true, "姓名框", "王芳", taken},
      {true, "姓名框", "ZHAO", taken},
      // Blanks around a name, half or full width, are no part of it.
      {true, "姓名框", " 王芳 ", taken},
      {true, "姓名框", "\u3000Zhao\u3000", taken},
      {true, "姓名框", "\u3000 ", empty},
      // Invisible characters alone are no name either.
      {true, "姓名框", "\u200B", empty},
      {false, "姓名框", "\u200D\u2060", empty},
      {true, "ID框", "", empty},
      {true, "ID框", "0", id},
      {true, "ID框", "-1", id},
      {true, "ID框", "2.5", id},
      {true, "ID框", "1e9", id},
      {true, "ID框", "1e308", id},
      {true, "ID框", "NaN", id},
      {true, "ID框", "abc", id},
      {true, "ID框", "99999999999", id},
      {true, "ID框", "3", "此同事编号已经被使用！请重新填写！"},
      {false, "姓名框", "", empty},
      {false, "姓名框", "zhao", taken},
      {false, "姓名框", " zhao ", taken},
      // An identity-card number whose birth date does not exist.
      {true, "身份证框", "110105198702300012", "身份证号码中的出生日期“19870230”不存在，请纠正！"},
      {false, "身份证框", "１１０１０５８７０２２９００１", "身份证号码中的出生日期“19870229”不存在，请纠正！"},
      // Past the box's own limit (put there by other means than typing): the table's rule,
      // said at the field as the last line of defence.
      {true, "身份证框", QString(51, '1'), "身份证最多50个字"},
      {false, "地址框", QString(10000, 'x'), "地址最多255个字"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.add ? "添加 " : "修改 ") + c.box + " " + c.typed.left(12).toStdString());
    StaffEditWindow* e = c.add ? edit(w) : edit(w, "王芳");
    ASSERT_NE(e, nullptr);
    scripted.records.clear();
    if (QString(c.box) != "姓名框") box(e, "姓名框")->setText(c.add ? "新同事" : "王芳");
    QLineEdit* field = box(e, c.box);
    field->setText(c.typed);
    save(e);
    ASSERT_NO_FATAL_FAILURE(ExpectRefusedAtField(scripted, e, field, c.message, app->DatabasePath, before));
    e->close();
    settle();
  }
}

// Every text box stops at its column's length in characters: 10,000 characters pasted are not
// taken at all, the box says so naming its field; as many as the column holds fit, one outside
// the basic plane among them, and that saves.
TEST_F(Staff, EveryTextBoxStopsAtItsColumnsLength) {
  StaffEditWindow* e = edit(open());
  FillToTheirLength(scripted, e,
                    {{"姓名框", 50, "姓名"}, {"助词框", 50, "助记"}, {"qq框", 50, "QQ"}, {"EMail框", 50, "Email"},
                     {"电话框", 50, "电话"}, {"手机框", 50, "手机"}, {"身份证框", 50, "身份证"}, {"地址框", 255, "地址"}});
  save(e);
  EXPECT_TRUE(scripted.records.empty());
  EXPECT_EQ(firstRow("select length(XM), length(ZJ), length(DZ) from TSSJ where ID = 4"), (QStringList{"50", "50", "255"}));
}

// Today's date in the birthday box means no birthday for an add; a stored birthday changed to
// today's date is saved as the box shows it. The identity card fills the box only while it still
// shows today.
TEST_F(Staff, TodayMeansNoBirthdayAndTheIdentityCardFillsOnlyThen) {
  exec("update TSSJ set GLSR = '1980-01-02 00:00:00', NLSR = '1979-11-25 00:00:00' where ID = 3");
  StaffListWindow* w = open();
  StaffEditWindow* e = edit(w, "李四");
  EXPECT_EQ(e->birthdayBox()->date(), QDate(1980, 1, 2));
  e->birthdayBox()->setDate(now.date());
  save(e);
  EXPECT_EQ(scalar("select GLSR || NLSR from TSSJ where ID = 3").toString(),
            db::toDbDate(now.date()) + LunarBirthdayValue(calendar::solarToLunar(now.date())));

  e = edit(w);
  EXPECT_EQ(e->birthdayBox()->date(), now.date());
  QLineEdit* card = box(e, "身份证框");
  struct Case {
    const char* number;
    QDate born;
  };
  const Case cases[] = {{"110105198706070012", QDate(1987, 6, 7)},
                        {" 110105870607001 ", QDate(1987, 6, 7)},
                        {"１１０１０５１９８７０６０７００１２", QDate(1987, 6, 7)},
                        {"1101058706", QDate()},
                        {"11010519871307001X", QDate()},
                        {"110105198702300012", QDate()}};
  for (const Case& c : cases) {
    e->birthdayBox()->setDate(now.date());
    type(card, c.number);
    box(e, "地址框")->setFocus();
    settle();
    EXPECT_EQ(e->birthdayBox()->date(), c.born.isValid() ? c.born : now.date()) << c.number;
  }
  // Once a birthday is chosen, the card changes nothing.
  e->birthdayBox()->setDate(QDate(2000, 1, 1));
  type(card, "110105198706070012");
  box(e, "地址框")->setFocus();
  settle();
  EXPECT_EQ(e->birthdayBox()->date(), QDate(2000, 1, 1));
  e->birthdayBox()->setDate(now.date());
  type(box(e, "姓名框"), "无生日");
  save(e);
  EXPECT_TRUE(scalar("select GLSR from TSSJ where XM = '无生日'").isNull());
  // A new staff member has no password: the login takes the empty one.
  EXPECT_TRUE(scalar("select MM from TSSJ where XM = '无生日'").isNull());
}

TEST_F(Staff, Screenshots) {
  if (!shotsWanted()) GTEST_SKIP() << "SK_SHOT_DIR is not set";
  addStaff(6, "周八", "营业员", "女");
  StaffListWindow* w = open();
  w->resize(792, 486);
  select(w, {"王芳"});
  settle();
  saveShot(w->grab().toImage(), "staff-list-window.png");
  StaffEditWindow* e = edit(w, "王芳");
  e->birthdayBox()->setDate(QDate(1990, 3, 4));
  settle();
  saveShot(e->grab().toImage(), "staff-edit-window.png");
}

}  // namespace
}  // namespace sk::test
