/*
 * Edits one TSSJ staff record in a dialog: it adds a new member when mode is 添加 and modifies the
 * member of staffId for any other mode. The constructor builds the fields and then either proposes
 * a free ID or loads the stored record; it disables the department box for anyone who is not an
 * administrator. SaveStaffMember trims and checks the name, ID and identity number, then writes
 * through addStaffMember or modifyStaffMember. A modification carries a rename into the XSSJ
 * salesperson names, the remembered salesperson and the current operator's name. Each save is
 * noted in saves_, and done emits closedAfterSave with its last ID when saves_.announce() says so.
 */
#include "sales/StaffEditWindow.h"

#include "frame/App.h"
#include "frame/MainWindow.h"
#include "frame/SharedRoutines.h"
#include "lists/CategoryTree.h"
#include "lists/CloseAfterAddBox.h"
#include "lists/DuplicateName.h"
#include "lists/NameCarryingUpdate.h"
#include "lists/PhotoBox.h"
#include "sales/BirthdayBox.h"
#include "sales/IdentityCard.h"
#include "sales/RememberedSalesperson.h"
#include "sales/StaffRights.h"
#include "ui/FieldRefusal.h"
#include "ui/FormFields.h"
#include "ui/WindowHotkeys.h"
#include "ui/LunarDateBox.h"
#include "ui/VirtualKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sk::sales {

namespace {

// The mode string that selects adding; every other mode string means modifying staffId.
const QString kAdd = QStringLiteral("添加");
const QString kFormCaption = QStringLiteral("同事信息窗口");

// The ID field's label: addStaffMember reads the typed ID under it, and fields() names the ID
// column with it.
const QString kIdField = QStringLiteral("同事编号");

}  // namespace

QString StaffEditCaption(const QString& mode) {
  return mode == kAdd ? QStringLiteral("添加新同事信息窗口") : QStringLiteral("修改同事信息窗口");
}

StaffEditWindow::StaffEditWindow(QWidget* owner, const QString& mode, qint64 staffId)
    : QDialog(owner), mode_(mode), staffId_(staffId) {
  // The dialog deletes itself once it is closed, so a caller must not use the pointer after
  // closing.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("StaffEditWindow"));
  setWindowTitle(kFormCaption);
  build();

  // The birthday box starts on today, which stands for "no birthday".
  StartBirthdayBox(birthday_, kFormCaption);
  lists::FillCategoryCombo(department_, QStringLiteral("TSLB"), QString());
  // The form caption serves only while the controls are built and the birthday box is started;
  // from here on the title names the mode.
  setWindowTitle(StaffEditCaption(mode_));
  if (mode_ == kAdd) {
    heading_->setText(QStringLiteral("添加新同事"));
    const qint64 id = lists::ProposedRecordId(QStringLiteral("TSSJ"));
    // A proposal of zero or less leaves the box empty, and the required-field check in
    // SaveStaffMember then refuses to save until an ID is typed.
    id_->setText(id > 0 ? QString::number(id) : QString());
  } else {
    heading_->setText(QStringLiteral("修改同事信息"));
    closeAfterAdd_->hide();
    id_->setText(QString::number(staffId_));
    // In modify mode the ID cannot be changed, because staffId_ is the key that load and the
    // update use.
    id_->setEnabled(false);
    load(staffId_);
  }
  // A new record has no ID yet, so the photo box gets an empty QVariant; otherwise it gets the
  // staff ID.
  photo_->loadRecordPhoto(mode_ == kAdd ? QVariant() : QVariant(staffId_));
  // Only an administrator gives a department.
  if (app().CurrentOperatorRole != AdministratorRole) department_->setEnabled(false);
  // This is read after load, so in modify mode it holds the stored name, and modifyStaffMember
  // uses it to find the sales lines and the operator to rename; in add mode it is empty.
  oldName_ = name_->text();

  saveKey_.bind(this, {{ui::vk::F2, [this] { SaveStaffMember(); }}});
}

void StaffEditWindow::build() {
  heading_ = ui::EditorHeading(this);

  id_ = ui::FieldBox("ID框", this);
  name_ = ui::FieldBox("姓名框", this, 50, QStringLiteral("姓名"));
  mnemonic_ = ui::FieldBox("助词框", this, 50, QStringLiteral("助记"));
  qq_ = ui::FieldBox("qq框", this, 50, QStringLiteral("QQ"));
  email_ = ui::FieldBox("EMail框", this, 50, QStringLiteral("Email"));
  phone_ = ui::FieldBox("电话框", this, 50, QStringLiteral("电话"));
  mobile_ = ui::FieldBox("手机框", this, 50, QStringLiteral("手机"));
  idNumber_ = ui::FieldBox("身份证框", this, 50, QStringLiteral("身份证"));
  address_ = ui::FieldBox("地址框", this, 255, QStringLiteral("地址"));
  remark_ = new QPlainTextEdit(this);
  remark_->setObjectName(QStringLiteral("备注框"));
  remark_->setTabChangesFocus(true);
  // With Tab changing focus, Tab leaves the remark box instead of typing a tab, so the tab order
  // set below also holds through it.
  remark_->setFixedHeight(58);
  department_ = new QComboBox(this);
  department_->setObjectName(QStringLiteral("部门框"));
  sex_ = lists::MakeSexButtons(this);
  birthday_ = new ui::LunarDateBox(this);
  birthday_->setObjectName(QStringLiteral("农历日期框1"));

  photo_ = new lists::PhotoBox(QStringLiteral("同事信息"), StaffKindFolder, this);
  photo_->setFixedSize(120, 150);

  closeAfterAdd_ = lists::CloseAfterAddBox(this, StaffEditCaption(kAdd));
  confirm_ = ui::EditorButton("确定按钮同事", QStringLiteral("确定(F2)"), this);
  cancel_ = ui::EditorButton("取消按钮", QStringLiteral("关闭(Esc)"), this);

  QGridLayout* grid = ui::FieldGrid(150);
  grid->addWidget(ui::FieldLabel(QStringLiteral("ID："), this), 0, 0);
  grid->addWidget(id_, 0, 1);
  grid->addWidget(ui::FieldLabel(QStringLiteral("姓名*："), this), 0, 2);
  grid->addWidget(name_, 0, 3);
  grid->addWidget(ui::FieldLabel(QStringLiteral("助记："), this), 1, 0);
  grid->addWidget(mnemonic_, 1, 1);
  grid->addWidget(ui::FieldLabel(QStringLiteral("性别："), this), 1, 2);
  grid->addLayout(sex_.row, 1, 3);
  grid->addWidget(ui::FieldLabel(QStringLiteral("部门："), this), 2, 0);
  grid->addWidget(department_, 2, 1);
  grid->addWidget(ui::FieldLabel(QStringLiteral("QQ："), this), 2, 2);
  grid->addWidget(qq_, 2, 3);
  grid->addWidget(ui::FieldLabel(QStringLiteral("电话："), this), 3, 0);
  grid->addWidget(phone_, 3, 1);
  grid->addWidget(ui::FieldLabel(QStringLiteral("手机："), this), 3, 2);
  grid->addWidget(mobile_, 3, 3);
  grid->addWidget(ui::FieldLabel(QStringLiteral("Email："), this), 4, 0);
  grid->addWidget(email_, 4, 1);
  grid->addWidget(ui::FieldLabel(QStringLiteral("身份证："), this), 4, 2);
  grid->addWidget(idNumber_, 4, 3);
  grid->addWidget(ui::FieldLabel(QStringLiteral("生日："), this), 5, 0);
  grid->addWidget(birthday_, 5, 1, 1, 3);
  grid->addWidget(ui::FieldLabel(QStringLiteral("地址："), this), 6, 0);
  grid->addWidget(address_, 6, 1, 1, 3);
  grid->addWidget(ui::FieldLabel(QStringLiteral("备注："), this), 7, 0, Qt::AlignRight | Qt::AlignTop);
  grid->addWidget(remark_, 7, 1, 1, 3);
  grid->addWidget(photo_, 0, 4, 6, 1, Qt::AlignTop);

  ui::LayOutEditor(this, heading_, grid, closeAfterAdd_, confirm_, cancel_);

  ui::SetTabOrder({id_, name_, mnemonic_, sex_.male, sex_.female, department_, qq_, phone_, mobile_, email_, idNumber_,
                   birthday_, address_, remark_, confirm_, cancel_, closeAfterAdd_});

  // Every change to the name rebuilds the mnemonic, which overwrites a mnemonic typed by hand.
  connect(name_, &QLineEdit::textChanged, this, [this](const QString& t) { mnemonic_->setText(MakeMnemonicCode(t)); });
  // The name and identity-number boxes are filtered for FocusOut so that eventFilter can check
  // them as they are left.
  name_->installEventFilter(this);
  idNumber_->installEventFilter(this);
  connect(confirm_, &QPushButton::clicked, this, &StaffEditWindow::SaveStaffMember);
  connect(cancel_, &QPushButton::clicked, this, &StaffEditWindow::reject);
}

void StaffEditWindow::load(qint64 id) {
  const db::Recordset r = app().DbConnection.query(
      QStringLiteral("select XM,XB,BM,QQ,EMAIL,DH,SJ,SFZ,DZ,BZ,ZJ,GLSR from TSSJ where ID = ?"), {id});
  // No stored row (the member was deleted meanwhile) leaves the boxes empty apart from the fixed
  // ID.
  if (r.RecordCount() < 1) return;
  name_->setText(r.text(0));
  sex_.show(r.text(1));
  storedDepartment_ = r.text(2);
  // A department that is no longer in TSLB (or none) stays the staff member's until changed.
  lists::SelectStoredCategory(department_, storedDepartment_);
  qq_->setText(r.text(3));
  email_->setText(r.text(4));
  phone_->setText(r.text(5));
  mobile_->setText(r.text(6));
  idNumber_->setText(r.text(7));
  address_->setText(r.text(8));
  remark_->setPlainText(r.text(9));
  // The stored mnemonic is set after the name, because setting the name regenerated it through the
  // textChanged connection.
  mnemonic_->setText(r.text(10));
  const QDateTime birthday = db::fromDbDateTime(r.text(11));
  ShowStoredBirthday(birthday_, birthday.date());
}

void StaffEditWindow::selectDepartment(const QString& name) { lists::SelectItemText(department_, name); }

bool StaffEditWindow::WarnDuplicateStaffName(lists::NameCheck when) {
  // A modification is not warned here; SaveStaffMember checks it itself and passes the member's
  // own ID.
  if (mode_ != kAdd) return false;
  return lists::WarnDuplicateName(name_, QStringLiteral("TSSJ"), when);
}

bool StaffEditWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    // Said only when the user leaves the box, not when a message or another window takes the
    // focus (nor when the save moves it); the focus goes where he put it.
    const bool left = ui::Leaves(event);
    if (watched == idNumber_) {
      // The birthday is taken from the identity number on every focus loss; only the refusal waits
      // until the user leaves the box.
      const QString refusal = TakeBirthdayOfIdNumber(birthday_, idNumber_->text());
      if (left && !refusal.isEmpty()) ui::ShowAtField(idNumber_, refusal);
    } else if (watched == name_ && left) {
      WarnDuplicateStaffName();
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Maps each database column to its label and box, so that ShowDatabaseError can name the field of
// a failed write. GLSR and NLSR both point to the birthday box, and TSXM (the XSSJ column a rename
// updates) points to the name box.
ColumnFields StaffEditWindow::fields() const {
  return {{QStringLiteral("XM"), QStringLiteral("姓名"), name_},       {QStringLiteral("ZJ"), QStringLiteral("助记"), mnemonic_},
          {QStringLiteral("BM"), QStringLiteral("部门"), department_}, {QStringLiteral("QQ"), QStringLiteral("QQ"), qq_},
          {QStringLiteral("EMAIL"), QStringLiteral("Email"), email_},  {QStringLiteral("DH"), QStringLiteral("电话"), phone_},
          {QStringLiteral("SJ"), QStringLiteral("手机"), mobile_},     {QStringLiteral("SFZ"), QStringLiteral("身份证"), idNumber_},
          {QStringLiteral("DZ"), QStringLiteral("地址"), address_},    {QStringLiteral("BZ"), QStringLiteral("备注"), remark_},
          {QStringLiteral("ID"), kIdField, id_},                       {QStringLiteral("GLSR"), QStringLiteral("生日"), birthday_},
          {QStringLiteral("NLSR"), QStringLiteral("生日"), birthday_},  {QStringLiteral("TSXM"), QStringLiteral("姓名"), name_}};
}

void StaffEditWindow::SaveStaffMember() {
  // The name is trimmed first, so the required and duplicate checks see it as it will be stored.
  lists::TrimNameBox(name_);
  // CheckRequiredField returns true when it refuses a box, so an empty name or ID stops the save
  // before any query runs.
  if (CheckRequiredField(name_, {}, true) || CheckRequiredField(id_, {}, true)) return;
  // Another staff member's name is refused with the warning before anything is written; a
  // rename only to other letter case is the member's own name.
  const bool taken = mode_ == kAdd ? WarnDuplicateStaffName(lists::NameCheck::Saving)
                                   : lists::WarnDuplicateName(name_, QStringLiteral("TSSJ"), lists::NameCheck::Saving,
                                                              {}, staffId_);
  if (taken) return;
  // The identity number's birth date is checked again on save, because the focus-out check only
  // shows its refusal and does not stop anything.
  if (const QString refusal = IdNumberBirthRefusal(idNumber_->text()); !refusal.isEmpty()) {
    ui::RefuseAtField(idNumber_, refusal);
    return;
  }
  confirm_->setFocus();
  if (mode_ == kAdd ? !addStaffMember() : !modifyStaffMember()) return;
  // This is emitted for every successful save, including an addition after which the form stays
  // open for the next member.
  emit staffSaved(saves_.lastId());
  // A modification always closes the dialog; an addition closes it only when the close-after-add
  // box is checked.
  if (mode_ != kAdd || closeAfterAdd_->isChecked()) {
    accept();
    return;
  }
  // Ready for the next one: sex, department, birthday and photo stay.
  for (QLineEdit* e : {name_, phone_, mobile_, qq_, address_, idNumber_, email_}) e->clear();
  remark_->clear();
  // A fresh ID is proposed, given the ID just saved, for the next addition.
  const qint64 next = lists::ProposedRecordId(QStringLiteral("TSSJ"), saves_.lastId());
  id_->setText(next > 0 ? QString::number(next) : QString());
  name_->setFocus();
}

bool StaffEditWindow::addStaffMember() {
  const std::optional<double> typedId = ui::NumberFromField(id_, kIdField, lists::RecordIdRule());
  // Nothing is written when the typed ID fails RecordIdRule.
  if (!typedId) return false;
  const qint64 id = qint64(*typedId);
  // An ID already in TSSJ is refused; for example, typing 5 while a row with ID 5 exists.
  if (CountRows(QStringLiteral("TSSJ"), QStringLiteral("ID = ?"), {id}) >= 1) {
    ui::RefuseAtField(id_, QStringLiteral("此同事编号已经被使用！请重新填写！"));
    return false;
  }
  const QString department = department_->currentText();
  // Only an administrator may create a member in the administrator department, whatever the box
  // shows.
  if (department == AdministratorRole && app().CurrentOperatorRole != AdministratorRole) {
    ShowStaffRefusal(this, AdministratorOnlyText);
    return false;
  }
  QString columns = QStringLiteral("ID,XM,ZJ,XB,BM,QQ,EMAIL,DH,SJ,SFZ,DZ,BZ");
  QString marks = QStringLiteral("?,?,?,?,?,?,?,?,?,?,?,?");
  // The twelve values follow the twelve columns in order; a birthday adds two columns and two
  // marks, and BirthdayValues supplies their values, keeping the counts equal.
  QVariantList args{id,          name_->text(),   mnemonic_->text(), sex_.text(),
                    department,  qq_->text(),     email_->text(),    phone_->text(),
                    mobile_->text(), idNumber_->text(), address_->text(), remark_->toPlainText()};
  if (HasBirthday(birthday_)) {
    columns += QStringLiteral(",GLSR,NLSR");
    marks += QStringLiteral(",?,?");
    args << BirthdayValues(birthday_);
  }
  // MM is left out: the new staff member logs in with the empty password.
  if (!app().DbConnection.execute("insert into TSSJ (" + columns + ") values (" + marks + ")", args)) {
    ShowDatabaseError(this, fields());
    return false;
  }
  saves_.saved(id, photo_);
  return true;
}

bool StaffEditWindow::modifyStaffMember() {
  const bool administrator = app().CurrentOperatorRole == AdministratorRole;
  const QString department = department_->currentText();
  // An administrator cannot move an administrator into another department when
  // CountAdministrators, given this member's ID, counts none, so at least one administrator is
  // kept.
  if (administrator && storedDepartment_ == AdministratorRole && department != AdministratorRole &&
      CountAdministrators({staffId_}) == 0) {
    ShowStaffRefusal(this, LastAdministratorMoveText);
    return false;
  }
  QString sets = QStringLiteral("XM=?,ZJ=?,XB=?,QQ=?,EMAIL=?,DH=?,SJ=?,SFZ=?,DZ=?,BZ=?");
  // The ten values follow the ten placeholders in sets; the optional department and birthday
  // values come after them in the same order they are added to sets.
  QVariantList args{name_->text(),  mnemonic_->text(), sex_.text(), qq_->text(),
                    email_->text(), phone_->text(),    mobile_->text(),                   idNumber_->text(),
                    address_->text(), remark_->toPlainText()};
  // Anyone else keeps the stored department, whatever the box shows.
  if (administrator) {
    sets += QStringLiteral(",BM=?");
    args << department;
  }
  if (HasBirthday(birthday_)) {
    sets += QStringLiteral(",GLSR=?,NLSR=?");
    args << BirthdayValues(birthday_);
  }
  // The staff ID goes last because it fills the placeholder of the where clause.
  args << staffId_;
  // The sales lines name their salesperson: they follow the new name.
  const lists::NameCarryingUpdate update{"update TSSJ set " + sets + " where ID = ?", args,
                                         QStringLiteral("这个同事已经不存在（可能已被删除），修改没有保存。"),
                                         QStringLiteral("update XSSJ set TSXM = ? where TSXM = ?"), name_->text(),
                                         oldName_};
  if (!lists::RunNameCarryingUpdate(app().DbConnection, update)) {
    ShowDatabaseError(this, fields());
    return false;
  }
  // The till's remembered salesperson follows the rename, as the sales lines did.
  FollowSalespersonRename(oldName_, name_->text());
  // The operator who renamed himself goes on under the new name: receipts, the points
  // journal and the status bar name him as he is now called.
  App& a = app();
  // This runs only on a real rename, and only when the operator logged in under the old name.
  if (oldName_ != name_->text() && a.CurrentOperatorName == oldName_) {
    a.CurrentOperatorName = name_->text();
    if (a.mainWindow) a.mainWindow->setOperatorText(a.CurrentOperatorName);
  }
  saves_.saved(staffId_, photo_);
  return true;
}

// Runs on both accept and reject, so closing with Esc after additions still announces the saves.
void StaffEditWindow::done(int result) {
  if (saves_.announce()) emit closedAfterSave(saves_.lastId());
  QDialog::done(result);
}

}  // namespace sk::sales
