/*
 * Lists the operators of the TSSJ table and checks the typed password against the stored hash; on
 * success it records the operator on the application and shows the main window. With the tag 修改密码,
 * the same controls instead take the old and new password and write a new hash. PrepareLoginWindow
 * fills the operator list and switches the mode, and confirm looks up the chosen operator through
 * readOperator. The chosen name is remembered once, on close or on destruction, guarded by
 * closed_. Picking a whole date in the date box sets the system date.
 */
#include "frame/LoginWindow.h"

#include "frame/App.h"
#include "frame/MainWindow.h"
#include "frame/Passwords.h"
#include "frame/SharedRoutines.h"
#include "frame/SystemClock.h"
#include "ui/EnterKey.h"
#include "ui/FieldRefusal.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sk {

namespace {
const QString kLoginCaption = QStringLiteral("人员登录窗口");
const QString kChangeCaption = QStringLiteral("修改操作员密码");
const QString kChangeTag = QStringLiteral("修改密码");
const QString kRememberKey = QStringLiteral("销售员");
// Item data of the built-in operator, which has no row.
constexpr int kBuiltInId = 0;
// The limit shared by the password, old password and new password boxes.
constexpr int kPasswordLength = 15;
}  // namespace

const QString LoginWindow::BuiltInOperator = QStringLiteral("初始管理员");

LoginWindow::LoginWindow(QWidget* owner, const QString& tag) : QWidget(owner, Qt::Window), tag_(tag) {
  // A close deletes the window; closeEvent has set closed_ by then, so the destructor writes
  // nothing again.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("LoginWindow"));
  setWindowTitle(kLoginCaption);
  // The form is 301 × 190 with its frame; this is its client area, closing under the fields.
  setFixedSize(293, 156);
  // The controls must exist before PrepareLoginWindow fills and relabels them.
  buildControls();
  PrepareLoginWindow();
  passwordBox_->setFocus();
}

// The mode follows the tag alone; the other tags give the plain login.
bool LoginWindow::isChangePasswordMode() const { return tag_ == kChangeTag; }

void LoginWindow::buildControls() {
  // The text before the first double space, or the whole title when it has none.
  banner_ = new QLabel(AppTitle.section(QStringLiteral("  "), 0, 0), this);
  banner_->setObjectName(QStringLiteral("标签1"));
  banner_->setGeometry(-2, -3, 305, 48);
  banner_->setIndent(78);
  banner_->setStyleSheet(QStringLiteral(
      "QLabel { color: white; font-size: 14px; font-weight: bold;"
      " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f5f9f, stop:1 #5fa0d8); }"));

  glyph_ = new QLabel(QStringLiteral("★"), this);
  glyph_->setObjectName(QStringLiteral("透明标签1"));
  glyph_->setGeometry(29, 4, 40, 36);
  glyph_->setAlignment(Qt::AlignCenter);
  glyph_->setAttribute(Qt::WA_TranslucentBackground);
  glyph_->setStyleSheet(QStringLiteral("QLabel { color: #ffd84a; font-size: 26px; background: transparent; }"));

  group_ = new QGroupBox(this);
  group_->setObjectName(QStringLiteral("分组框1"));
  group_->setGeometry(8, 44, 219, 108);

  auto label = [this](const QString& name, const QString& text, int x, int y) {
    auto* l = new QLabel(text, group_);
    l->setObjectName(name);
    l->setGeometry(x, y, 52, 20);
    return l;
  };
  operatorLabel_ = label(QStringLiteral("标签2"), QStringLiteral("操作员："), 15, 21);
  passwordLabel_ = label(QStringLiteral("标签3"), QStringLiteral("密  码："), 15, 47);
  lowerLabel_ = label(QStringLiteral("标签4"), QStringLiteral("时  间："), 15, 74);

  operatorBox_ = new QComboBox(group_);
  operatorBox_->setObjectName(QStringLiteral("销售员框"));
  operatorBox_->setEditable(false);
  operatorBox_->setGeometry(65, 21, 138, 22);

  passwordBox_ = new QLineEdit(group_);
  passwordBox_->setObjectName(QStringLiteral("密码框"));
  passwordBox_->setEchoMode(QLineEdit::Password);
  ui::LimitLength(passwordBox_, kPasswordLength, QStringLiteral("密码"));
  passwordBox_->setGeometry(65, 47, 138, 22);

  dateBox_ = new QDateEdit(QDate::currentDate(), group_);
  dateBox_->setObjectName(QStringLiteral("日期框1"));
  dateBox_->setCalendarPopup(true);
  dateBox_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  dateBox_->setGeometry(65, 73, 138, 22);
  // The clock is set from whole dates only, not from each digit while one is typed.
  dateBox_->setKeyboardTracking(false);
  // The start date is set before this connection, so construction never changes the clock.
  connect(dateBox_, &QDateEdit::dateChanged, this, &LoginWindow::dateChanged);

  newPasswordBox_ = new QLineEdit(group_);
  newPasswordBox_->setObjectName(QStringLiteral("密码框1"));
  newPasswordBox_->setEchoMode(QLineEdit::Password);
  ui::LimitLength(newPasswordBox_, kPasswordLength, QStringLiteral("新密码"));
  // Same place as the date box; only one of the two is shown in each mode.
  newPasswordBox_->setGeometry(65, 73, 138, 22);
  newPasswordBox_->lower();  // under the date box

  confirmButton_ = new QPushButton(QStringLiteral("进入"), this);
  confirmButton_->setObjectName(QStringLiteral("登陆按钮"));
  confirmButton_->setGeometry(233, 66, 54, 27);
  connect(confirmButton_, &QPushButton::clicked, this, &LoginWindow::confirm);

  exitButton_ = new QPushButton(QStringLiteral("退出"), this);
  exitButton_->setObjectName(QStringLiteral("退出按钮"));
  exitButton_->setGeometry(233, 109, 54, 27);
  connect(exitButton_, &QPushButton::clicked, this, &QWidget::close);

  // 登陆按钮 takes Enter, unless the focus is on 退出按钮, which then takes it itself.
  ui::SetDefaultButton(this, confirmButton_);
}

void LoginWindow::PrepareLoginWindow() {
  operatorBox_->clear();
  const db::Recordset rows = app().DbConnection.query(QStringLiteral("select ID,XM from TSSJ"));
  // Each item carries the operator's ID as its data.
  for (const auto& row : rows.rows()) operatorBox_->addItem(row.value(1).toString(), row.value(0));

  // Read under the login caption, before change mode retitles the window.
  const QString remembered = app().Settings.read(windowTitle(), kRememberKey);
  if (!remembered.isEmpty()) {
    const int i = operatorBox_->findText(remembered, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (i >= 0) operatorBox_->setCurrentIndex(i);
  }
  // An empty table offers only the built-in operator, with data kBuiltInId.
  if (operatorBox_->count() == 0) {
    operatorBox_->addItem(BuiltInOperator, kBuiltInId);
    operatorBox_->setCurrentIndex(0);
  }
  // A remembered name that is no longer listed falls back to the first operator.
  if (operatorBox_->currentIndex() < 0) operatorBox_->setCurrentIndex(0);

  if (isChangePasswordMode()) {
    dateBox_->hide();
    newPasswordBox_->show();
    newPasswordBox_->raise();
    confirmButton_->setText(QStringLiteral("修改"));
    setWindowTitle(kChangeCaption);
    passwordLabel_->setText(QStringLiteral("原密码"));
    // Applied again so the length message names the old password.
    ui::LimitLength(passwordBox_, kPasswordLength, QStringLiteral("原密码"));
    lowerLabel_->setText(QStringLiteral("新密码"));
    // The current operator is preselected; any other role is held to its own row.
    const int current = operatorBox_->findText(app().CurrentOperatorName, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (current >= 0) operatorBox_->setCurrentIndex(current);
    if (app().CurrentOperatorRole != AdministratorRole) operatorBox_->setEnabled(false);
  } else {
    newPasswordBox_->hide();
  }
}

bool LoginWindow::readOperator(const QString& name, bool builtIn, QString& stored, QString& role) const {
  // The built-in operator stands in only while no operator row exists; a row of the same
  // name is checked like any other.
  if (builtIn && CountRows(QStringLiteral("TSSJ"), {}) == 0) {
    stored.clear();
    role = AdministratorRole;
    return true;
  }
  const db::Recordset r =
      app().DbConnection.query(QStringLiteral("select MM,BM from TSSJ where XM=?"), {name});
  // An invalid result or no row means no such operator.
  if (!r.isValid() || r.RecordCount() == 0) return false;
  stored = r.text(0);
  role = r.text(1);
  return true;
}

void LoginWindow::confirm() {
  const QString name = operatorBox_->currentText();
  // A real row carrying the built-in name counts as built-in only if its item data is kBuiltInId.
  const bool builtIn = name == BuiltInOperator && operatorBox_->currentData().toInt() == kBuiltInId;
  QString stored, role;
  const bool known = readOperator(name, builtIn, stored, role);

  if (!isChangePasswordMode()) {
    // An operator deleted meanwhile cannot log in.
    if (!known || !VerifyPassword(stored, passwordBox_->text())) {
      // The window stays open for another try.
      ShowBalloonTip(passwordBox_, QStringLiteral("密码不正确请纠正！"));
      return;
    }
    App& a = app();
    a.CurrentOperatorName = name;
    a.CurrentOperatorRole = role;
    if (a.mainWindow) {
      a.mainWindow->setOperatorText(name);
      a.mainWindow->show();
    }
    // The main window is already visible, so closeEvent remembers the name without ending the
    // program.
    close();
    return;
  }

  // A true result stops the change before the old password is checked.
  if (CheckRequiredField(newPasswordBox_)) return;
  if (!known || !VerifyPassword(stored, passwordBox_->text())) {
    ShowBalloonTip(passwordBox_, QStringLiteral("原密码不正确请纠正！"));
    return;
  }
  // The built-in operator has no row while the table is empty, so nothing is written and the
  // window just closes.
  if (!(builtIn && CountRows(QStringLiteral("TSSJ"), {}) == 0)) {
    const QString hash = HashPassword(newPasswordBox_->text());
    auto& db = app().DbConnection;
    // An empty hash is reported through the database error path with its own message.
    if (hash.isEmpty()) {
      db.setLastError(QStringLiteral("密码无法加密保存"));
      ShowDatabaseError(this);
      return;
    }
    if (!db.execute(QStringLiteral("update TSSJ set MM=? where XM=?"), {hash, name})) {
      ShowDatabaseError(this);
      return;
    }
  }
  close();
}

void LoginWindow::dateChanged() { SetSystemDate(dateBox_->date()); }

LoginWindow::~LoginWindow() {
  // Destroyed with its owner, without a close: the chosen operator is still remembered.
  if (!closed_ && hasApp()) rememberOperator();
}

void LoginWindow::rememberOperator() {
  closed_ = true;
  // In change mode the title is the change caption, so the name lands in that section, not the
  // login one.
  app().Settings.write(windowTitle(), kRememberKey, operatorBox_->currentText());
}

void LoginWindow::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    rememberOperator();
    // Closing the start-up window before any login ends the program; closing it over a visible
    // main window only closes it.
    if (!app().mainWindow || !app().mainWindow->isVisible()) app().EndProgram();
  }
  event->accept();
}

}  // namespace sk
