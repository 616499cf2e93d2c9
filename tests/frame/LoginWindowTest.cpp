// Login, change of operator and change of password, with hashed passwords.
#include "tests/frame/FrameFixture.h"

#include "frame/Passwords.h"
#include "frame/SharedRoutines.h"
#include "tests/support/RefusalChecks.h"
#include "platform/files/IniFile.h"
#include "ui/OneLineBox.h"

#include <QDateEdit>
#include <QLabel>

using namespace sk;
using sk::test::PasteInto;

namespace {

// Adds two helpers that read and write the MM column of TSSJ for the operator whose XM matches the
// name.
class Login : public test::FrameFixture {
 protected:
  // The name is bound as a parameter, so names containing quotes are matched as literal text. Only
  // the first row's column 0 is returned.
  QString storedPassword(const QString& name) {
    return app->DbConnection.query("SELECT MM FROM TSSJ WHERE XM = ?", {name}).text(0);
  }
  // Stores HashPassword(password), never the plain text, so logins go through VerifyPassword as
  // they do for real operators. A failed ASSERT here returns only from this helper.
  void setPassword(const QString& name, const QString& password) {
    ASSERT_TRUE(app->DbConnection.execute("UPDATE TSSJ SET MM = ? WHERE XM = ?", {HashPassword(password), name}));
  }
};

// Checks the hash format, exact-match verification, salting, and the special handling of an empty
// stored value.
TEST(Passwords, HashesVerifyOnlyTheExactPassword) {
  const QString stored = HashPassword("Abc 1");
  // Checks that the stored form carries the argon2id prefix and does not contain the plain
  // password.
  EXPECT_TRUE(stored.startsWith("$argon2id$"));
  EXPECT_FALSE(stored.contains("Abc"));
  EXPECT_TRUE(VerifyPassword(stored, "Abc 1"));
  // The near misses are, in order: a changed case, a trailing space, a dropped space, and the
  // empty password.
  for (const char* wrong : {"abc 1", "Abc 1 ", "Abc1", ""}) EXPECT_FALSE(VerifyPassword(stored, wrong)) << wrong;
  // Hashing the same input twice gives different strings, yet both must verify.
  EXPECT_NE(HashPassword("Abc 1"), stored);  // salted
  // Empty stored value: the empty password; a value that is no hash matches nothing.
  EXPECT_TRUE(HashPassword("").isEmpty());
  EXPECT_TRUE(VerifyPassword("", ""));
  EXPECT_FALSE(VerifyPassword("", "x"));
  EXPECT_FALSE(VerifyPassword("Ab", "Ab"));
}

// Covers three near-miss logins that must fail, then the exact password that logs in.
TEST_F(Login, StoredPasswordLogsInAndNearMissesDoNot) {
  startUp();
  addOperator(2, "小王", "营业员");
  setPassword("小王", "Secret密码");
  // The login window is rebuilt so that its operator list includes 小王, who was added after
  // start-up.
  delete loginWindow();
  main->openLoginWindow({});  // a fresh list
  // Each wrong password leaves the main window hidden and no operator set.
  for (const char* wrong : {"secret密码", "Secret密码 ", ""}) {
    confirm(loginWindow(), "小王", QString::fromUtf8(wrong));
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(app->CurrentOperatorName.isEmpty());
  }
  // One balloon appears per refusal: three wrong tries give three.
  EXPECT_EQ(scripted.balloonTexts().size(), 3);
  confirm(loginWindow(), "小王", "Secret密码");
  EXPECT_EQ(app->CurrentOperatorName, "小王");
  EXPECT_EQ(app->CurrentOperatorRole, "营业员");
}

// The window closes a few pixels under its group of fields and right of its buttons.
TEST_F(Login, WindowEndsUnderItsFields) {
  startUp();
  LoginWindow* login = loginWindow();
  const QRect fields = login->findChild<QWidget*>("分组框1")->geometry();
  const QRect exit = login->findChild<QWidget*>("退出按钮")->geometry();
  // QRect::bottom() is y + height − 1, so bottom() + 1 is the first pixel under the group box. The
  // window may end up to 7 pixels below that.
  EXPECT_GE(login->height(), fields.bottom() + 1);
  EXPECT_LE(login->height(), fields.bottom() + 8);
  // The same rule applies across: the width runs from just past the exit button's right edge to 9
  // pixels beyond it.
  EXPECT_GE(login->width(), exit.right() + 1);
  EXPECT_LE(login->width(), exit.right() + 10);
}

// The operator's name is text that would change a query if it were pasted into SQL; both the
// stored row and the login must treat it as a plain name.
TEST_F(Login, QuotesInTheOperatorNameAreJustText) {
  startUp();
  addOperator(2, "x' or '1'='1", "管理员");
  setPassword("x' or '1'='1", "pw");
  delete loginWindow();
  main->openLoginWindow({});
  // An empty password is refused, because the row stores the hash of "pw".
  confirm(loginWindow(), "x' or '1'='1", "");
  EXPECT_TRUE(app->CurrentOperatorName.isEmpty());
  confirm(loginWindow(), "x' or '1'='1", "pw");
  EXPECT_EQ(app->CurrentOperatorName, "x' or '1'='1");
}

// Checks that the name remembered in 配置.ini is preselected, and that it falls back to 系统管理员 once
// that row is gone.
TEST_F(Login, RememberedOperatorIsSelectedWhileItStillExists) {
  startUp();
  addOperator(2, "小王", "营业员");
  addOperator(3, "小李", "营业员");
  delete loginWindow();  // remembers its own choice, 系统管理员
  // Written while no login window is open, so that the next window reads 小李 when it opens.
  files::IniFile(home.file("配置.ini")).write("人员登录窗口", "销售员", "小李");
  main->openLoginWindow({});
  EXPECT_EQ(control<QComboBox>(loginWindow(), "销售员框")->currentText(), "小李");

  // Once 小李's row is deleted, the remembered name is no longer in the list, and the reopened
  // window selects 系统管理员 instead.
  ASSERT_TRUE(app->DbConnection.execute("DELETE FROM TSSJ WHERE XM = '小李'"));
  delete loginWindow();
  main->openLoginWindow({});
  EXPECT_EQ(control<QComboBox>(loginWindow(), "销售员框")->currentText(), "系统管理员");
}

// With no rows in TSSJ, the list holds only 初始管理员. It logs in with the empty password and gets the
// role 管理员.
TEST_F(Login, EmptyStaffTableOffersTheBuiltInAdministrator) {
  startUp();
  ASSERT_TRUE(app->DbConnection.execute("DELETE FROM TSSJ"));
  delete loginWindow();
  LoginWindow* login = main->openLoginWindow({});
  auto* box = control<QComboBox>(login, "销售员框");
  ASSERT_EQ(box->count(), 1);
  EXPECT_EQ(box->currentText(), "初始管理员");
  confirm(login, "初始管理员", "");
  EXPECT_EQ(app->CurrentOperatorName, "初始管理员");
  EXPECT_EQ(app->CurrentOperatorRole, "管理员");
}

// Changing the built-in administrator's password must leave TSSJ empty, report nothing, and keep
// the empty password working.
TEST_F(Login, BuiltInAdministratorsPasswordChangeWritesNoRow) {
  startUp();
  ASSERT_TRUE(app->DbConnection.execute("DELETE FROM TSSJ"));
  delete loginWindow();
  main->openLoginWindow({});
  logInAs("初始管理员");
  ASSERT_EQ(app->CurrentOperatorName, "初始管理员");
  LoginWindow* login = main->openLoginWindow("修改密码");
  // The old password is the empty one; "new" is the requested password.
  confirm(login, "初始管理员", "", "new");
  QApplication::processEvents();
  EXPECT_EQ(loginWindow(), nullptr);
  // No row is created for the built-in name, so the empty password still applies afterwards.
  EXPECT_EQ(CountRows("TSSJ", {}), 0);
  EXPECT_TRUE(scripted.records.empty());
  // Still the empty password.
  main->openLoginWindow("换操作员");
  // This login with no password must close the window without any message.
  logInAs("初始管理员");
  EXPECT_EQ(loginWindow(), nullptr);
  EXPECT_TRUE(scripted.records.empty());
}

// Once a TSSJ row carries the built-in name, that row's password applies, and the empty password
// is refused.
TEST_F(Login, BuiltInNameGetsNoFreePassOnceARowCarriesIt) {
  startUp();
  ASSERT_TRUE(app->DbConnection.execute("DELETE FROM TSSJ"));
  delete loginWindow();
  LoginWindow* login = main->openLoginWindow({});
  // A row of that name appears while the window is open.
  addOperator(5, "初始管理员", "营业员");
  // Both the row and its password are added while the window opened on an empty table is still
  // showing.
  setPassword("初始管理员", "pw");
  confirm(login, "初始管理员", "");
  EXPECT_TRUE(app->CurrentOperatorName.isEmpty());
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"密码不正确请纠正！"});
}

// A failed switch of operator must keep the previous operator logged in with the program running;
// a later correct try through the toolbar switches.
TEST_F(Login, SwitchOperatorFailureKeepsThePreviousOperator) {
  startUp();
  logInAs("系统管理员");
  addOperator(2, "小王", "营业员");
  setPassword("小王", "pw");
  ASSERT_TRUE(main->runCommand("换操作员"));
  LoginWindow* login = loginWindow();
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->tag(), "换操作员");
  // A wrong password, then the window is closed without a successful login.
  confirm(login, "小王", "wrong");
  login->close();
  QApplication::processEvents();
  EXPECT_EQ(app->CurrentOperatorName, "系统管理员");
  EXPECT_EQ(app->CurrentOperatorRole, "管理员");
  // Closing the switch window does not end the program, unlike leaving the first login.
  EXPECT_FALSE(app->programEnding);
  EXPECT_TRUE(main->isVisible());

  main->toolButtonClicked(3);  // 换班
  confirm(loginWindow(), "小王", "pw");
  EXPECT_EQ(app->CurrentOperatorName, "小王");
  // Status bar part 0 shows the operator's name after the switch.
  EXPECT_EQ(main->statusPart(0)->text(), "小王");
}

// In 修改密码 mode the same window relabels itself, hides the date box and shows the new-password box,
// which is limited to 15 characters.
TEST_F(Login, ChangePasswordModeChecksTheOldPasswordAndStoresAHash) {
  startUp();
  logInAs("系统管理员");
  LoginWindow* login = main->openLoginWindow("修改密码");
  EXPECT_EQ(login->windowTitle(), "修改操作员密码");
  EXPECT_EQ(control<QPushButton>(login, "登陆按钮")->text(), "修改");
  EXPECT_EQ(control<QLabel>(login, "标签3")->text(), "原密码");
  EXPECT_EQ(control<QLabel>(login, "标签4")->text(), "新密码");
  EXPECT_FALSE(control<QDateEdit>(login, "日期框1")->isVisible());
  EXPECT_TRUE(control<QLineEdit>(login, "密码框1")->isVisible());
  EXPECT_EQ(ui::LengthLimit(control<QLineEdit>(login, "密码框1")), 15);

  // A new password of only spaces counts as empty and gets the "cannot be empty" balloon; the next
  // try has a wrong old password. Both leave MM empty.
  confirm(login, "系统管理员", "", "   ");
  confirm(login, "系统管理员", "nope", "新密码abc12345");
  EXPECT_EQ(scripted.balloonTexts(),
            (QStringList{"此处不能为空，请重新填写！[后面带*的都不能为空]", "原密码不正确请纠正！"}));
  EXPECT_TRUE(storedPassword("系统管理员").isEmpty());

  confirm(login, "系统管理员", "", "新密码abc12345");  // longer than the old five bytes
  QApplication::processEvents();
  EXPECT_EQ(loginWindow(), nullptr);
  const QString stored = storedPassword("系统管理员");
  EXPECT_TRUE(VerifyPassword(stored, "新密码abc12345"));
  EXPECT_FALSE(stored.contains("abc"));
  EXPECT_EQ(app->CurrentOperatorName, "系统管理员");
  // After a change, the chosen operator is remembered under both this mode's section and the login
  // window's section.
  files::IniFile ini(home.file("配置.ini"));
  EXPECT_EQ(ini.read("修改操作员密码", "销售员"), "系统管理员");
  EXPECT_EQ(ini.read("人员登录窗口", "销售员"), "系统管理员");
  EXPECT_TRUE(scripted.messageTexts().isEmpty());
}

// A password pasted from a note with its line break is the line before it, as the box shows it:
// the operator then logs in by typing it. Fifteen characters fit, however they are written.
TEST_F(Login, APastedNewPasswordIsTheLineTheBoxShowsAndLogsInTyped) {
  startUp();
  logInAs("系统管理员");
  LoginWindow* login = main->openLoginWindow("修改密码");
  auto* newPassword = control<QLineEdit>(login, "密码框1");
  // Only the text before the line break stays in the box, and that text becomes the password.
  PasteInto(newPassword, "ab\r\ncd");
  EXPECT_EQ(newPassword->text(), "ab");
  // In this mode the 登陆按钮 button reads 修改 and saves the new password.
  QTest::mouseClick(control<QPushButton>(login, "登陆按钮"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(loginWindow(), nullptr);
  EXPECT_TRUE(VerifyPassword(storedPassword("系统管理员"), "ab"));

  // The switch-operator login with the typed "ab" must succeed silently. Any balloons are printed
  // if it does not.
  login = main->openLoginWindow("换操作员");
  confirm(login, "系统管理员", "ab");
  QApplication::processEvents();
  EXPECT_EQ(loginWindow(), nullptr);
  EXPECT_TRUE(scripted.records.empty()) << scripted.balloonTexts().join('\n').toStdString();

  // Sixteen characters do not fit the box: refused there, the password unchanged; fifteen of
  // them outside the basic plane (thirty UTF-16 units) fit whole and log in.
  const QString rare = QStringLiteral("\U00020000");
  login = main->openLoginWindow("修改密码");
  // The old password is now "ab".
  type(control<QLineEdit>(login, "密码框"), "ab");
  newPassword = control<QLineEdit>(login, "密码框1");
  // Sixteen characters outside the basic plane are 32 UTF-16 units. The paste is refused whole,
  // the box is left empty, and a balloon names the 15-character limit.
  PasteInto(newPassword, rare.repeated(16));
  QApplication::processEvents();
  EXPECT_EQ(newPassword->text(), "");
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"新密码最多15个字"});
  // Fifteen such characters (30 units) are accepted, so the limit counts characters rather than
  // UTF-16 units.
  PasteInto(newPassword, rare.repeated(15));
  EXPECT_EQ(newPassword->text(), rare.repeated(15));
  QTest::mouseClick(control<QPushButton>(login, "登陆按钮"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(loginWindow(), nullptr);
  login = main->openLoginWindow("换操作员");
  auto* password = control<QLineEdit>(login, "密码框");
  // A trailing "\n" is dropped the same way at login, so the pasted password matches the stored
  // one.
  PasteInto(password, rare.repeated(15) + "\n");
  EXPECT_EQ(password->text(), rare.repeated(15));
  QTest::mouseClick(control<QPushButton>(login, "登陆按钮"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(loginWindow(), nullptr);
  // The only balloon is the one from the sixteen-character paste.
  EXPECT_EQ(scripted.balloonTexts().size(), 1);
}

// A clerk's password window is fixed to the clerk and disabled. An administrator may pick another
// operator and change only that operator's password.
TEST_F(Login, OnlyAnAdministratorChoosesAnotherOperatorsPassword) {
  startUp();
  addOperator(2, "小王", "营业员");
  addOperator(3, "小李", "营业员");
  setPassword("小王", "w");
  delete loginWindow();
  main->openLoginWindow({});
  logInAs("小王", "w");
  LoginWindow* login = main->openLoginWindow("修改密码");
  auto* box = control<QComboBox>(login, "销售员框");
  EXPECT_EQ(box->currentText(), "小王");
  EXPECT_FALSE(box->isEnabled());
  login->close();

  // The role is changed directly, with no new login; the window takes the role when it opens.
  app->CurrentOperatorRole = "管理员";
  login = main->openLoginWindow("修改密码");
  EXPECT_TRUE(control<QComboBox>(login, "销售员框")->isEnabled());
  // 小李 never had a password, so the old one entered is empty.
  confirm(login, "小李", "", "li");
  EXPECT_TRUE(VerifyPassword(storedPassword("小李"), "li"));
  EXPECT_TRUE(VerifyPassword(storedPassword("小王"), "w"));
}

// Changing the date box goes to the fixture's clock setter, which records the requested time
// instead of changing the system clock.
TEST_F(Login, DateBoxSetsTheClockOnlyThroughTheGuardedSetter) {
  startUp();
  auto* date = control<QDateEdit>(loginWindow(), "日期框1");
  // The box opens on today's date, and opening it does not call the setter.
  EXPECT_EQ(date->date(), QDate::currentDate());
  EXPECT_TRUE(clockSetTo.isEmpty());
  date->setDate(QDate(2030, 5, 6));
  ASSERT_EQ(clockSetTo.size(), 1);
  EXPECT_EQ(clockSetTo[0].date(), QDate(2030, 5, 6));
  // The setter refused: nothing is reported.
  EXPECT_TRUE(scripted.records.empty());
}

}  // namespace
