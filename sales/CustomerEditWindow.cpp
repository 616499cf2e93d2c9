/*
 * A dialog that adds or modifies one customer row of KHSJ. The constructor chooses the mode,
 * proposes an ID for an add or loads the row for a modify, and keeps the name as the dialog opened
 * in oldName_. SaveCustomer refuses a name another customer has, an empty name or ID and a wrong
 * birth date in the ID number, then inserts, or updates inside one transaction that also carries a
 * changed name onto the XSSJ and JFGL rows that hold the old name. savedAs records each saved ID
 * and emits customerSaved; done emits closedAfterSave when saves_ announces.
 */
#include "sales/CustomerEditWindow.h"

#include "frame/App.h"
#include "frame/RecordFolder.h"
#include "frame/SharedRoutines.h"
#include "lists/CategoryTree.h"
#include "lists/CloseAfterAddBox.h"
#include "lists/DuplicateName.h"
#include "lists/EditorSaves.h"
#include "lists/PhotoBox.h"
#include "platform/db/Connection.h"
#include "sales/BirthdayBox.h"
#include "sales/IdentityCard.h"
#include "sales/RememberedSalesperson.h"
#include "ui/FieldRefusal.h"
#include "ui/FormFields.h"
#include "ui/WindowHotkeys.h"
#include "ui/LunarDateBox.h"
#include "ui/VirtualKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sk::sales {

namespace {

const QString kAdd = QStringLiteral("添加");
const QString kFormCaption = QStringLiteral("客户信息窗口");
const QString kAddCaption = QStringLiteral("添加新客户信息窗口");
const QString kModifyCaption = QStringLiteral("修改客户信息窗口");
const QString kIdField = QStringLiteral("客户编号");

}  // namespace

QString DuplicateCustomerNameText() {
  return QStringLiteral("    此客户名已经存在，同一个客户没有必要添加两次吧！请纠正！\r\n（如果真的同名同姓，请在名字后面回上1、2以区分）");
}

CustomerEditWindow::CustomerEditWindow(QWidget* owner, const QString& mode, qint64 customerId)
    : QDialog(owner), mode_(mode == kAdd ? kAdd : QStringLiteral("修改")) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("CustomerEditWindow"));
  setWindowTitle(kFormCaption);
  build();

  // The birthday box's view is a setting of the form, read under its own caption.
  StartBirthdayBox(birthday_, kFormCaption);
  // The category choices come from KHLB.
  lists::FillCategoryCombo(category_, QStringLiteral("KHLB"), QString());

  if (mode_ == kAdd) {
    setWindowTitle(kAddCaption);
    title_->setText(QStringLiteral("添加新客户信息"));
    id_->setText(proposedId());
    // A new customer has no photo yet, whatever a folder of the proposed ID holds.
    photo_->loadRecordPhoto(0);
  } else {
    setWindowTitle(kModifyCaption);
    title_->setText(QStringLiteral("修改客户信息"));
    // In modify mode the ID cannot change: it is the key of the update and of the photo folder.
    id_->setEnabled(false);
    closeAfterAdd_->hide();
    id_->setText(QString::number(customerId));
    load(customerId);
    photo_->loadRecordPhoto(customerId);
  }
  // Taken after load, so it holds the stored name; the duplicate warning skips an unchanged name
  // and SaveCustomer renames sales lines from it.
  oldName_ = name_->text();
  name_->setFocus();

  // F2 saves, as the 确定(F2) caption says.
  saveKey_.bind(this, {{ui::vk::F2, [this] { SaveCustomer(); }}});
}

void CustomerEditWindow::build() {
  title_ = ui::EditorHeading(this);

  name_ = ui::FieldBox("姓名框", this, 50, QStringLiteral("姓名"));
  mnemonic_ = ui::FieldBox("助记框", this, 50, QStringLiteral("助记"));
  sex_ = lists::MakeSexButtons(this);
  sex_.row->setSpacing(12);
  category_ = new QComboBox(this);
  category_->setObjectName(QStringLiteral("分类框1"));
  phone_ = ui::FieldBox("电话框", this, 50, QStringLiteral("电话"));
  fax_ = ui::FieldBox("传真框", this, 50, QStringLiteral("传真"));
  mobile_ = ui::FieldBox("手机框", this, 50, QStringLiteral("手机"));
  qq_ = ui::FieldBox("qq框", this, 50, QStringLiteral("QQ"));
  wangwang_ = ui::FieldBox("旺旺框", this, 50, QStringLiteral("旺旺"));
  msn_ = ui::FieldBox("msn框", this, 50, QStringLiteral("MSN"));
  email_ = ui::FieldBox("EMail框", this, 50, QStringLiteral("Email"));
  idCard_ = ui::FieldBox("身份证框", this, 50, QStringLiteral("身份证"));
  birthday_ = new ui::LunarDateBox(this);
  birthday_->setObjectName(QStringLiteral("农历日期框1"));
  address_ = ui::FieldBox("地址框", this, 255, QStringLiteral("地址"));
  postcode_ = ui::FieldBox("邮编框", this, 50, QStringLiteral("邮编"));
  remark_ = ui::FieldBox("备注框", this, 32767, QStringLiteral("备注"));
  id_ = ui::FieldBox("ID框", this);
  photo_ = new lists::PhotoBox(QStringLiteral("客户信息"), CustomerKindFolder, this);
  photo_->setFixedSize(120, 150);

  closeAfterAdd_ = lists::CloseAfterAddBox(this, kAddCaption);
  confirm_ = ui::EditorButton("确定按钮客户", QStringLiteral("确定(F2)"), this);
  cancel_ = ui::EditorButton("取消按钮客户", QStringLiteral("关闭(Esc)"), this);

  QGridLayout* grid = ui::FieldGrid(160);
  int row = 0;
  auto pair = [&](const QString& left, QWidget* a, const QString& right, QWidget* b) {
    grid->addWidget(ui::FieldLabel(left, this), row, 0);
    grid->addWidget(a, row, 1);
    grid->addWidget(ui::FieldLabel(right, this), row, 2);
    grid->addWidget(b, row, 3);
    ++row;
  };
  auto wide = [&](const QString& caption, QWidget* w) {
    grid->addWidget(ui::FieldLabel(caption, this), row, 0);
    grid->addWidget(w, row, 1, 1, 4);
    ++row;
  };
  grid->addWidget(ui::FieldLabel(QStringLiteral("姓名*："), this), row, 0);
  grid->addWidget(name_, row, 1);
  grid->addWidget(ui::FieldLabel(QStringLiteral("性别："), this), row, 2);
  grid->addLayout(sex_.row, row, 3);
  ++row;
  pair(QStringLiteral("助记："), mnemonic_, QStringLiteral("分类："), category_);
  pair(QStringLiteral("电话："), phone_, QStringLiteral("传真："), fax_);
  pair(QStringLiteral("手机："), mobile_, QStringLiteral("QQ："), qq_);
  pair(QStringLiteral("旺旺："), wangwang_, QStringLiteral("MSN："), msn_);
  pair(QStringLiteral("Email："), email_, QStringLiteral("邮编："), postcode_);
  grid->addWidget(ui::FieldLabel(QStringLiteral("身份证："), this), row, 0);
  grid->addWidget(idCard_, row, 1);
  grid->addWidget(ui::FieldLabel(QStringLiteral("ID："), this), row, 2);
  grid->addWidget(id_, row, 3);
  ++row;
  wide(QStringLiteral("生日："), birthday_);
  wide(QStringLiteral("地址："), address_);
  wide(QStringLiteral("备注："), remark_);
  // The photo spans column 4 of rows 1 to 6 (from 助记 to 身份证) beside the field pairs; the wide
  // rows, spanning columns 1 to 4, run under it.
  grid->addWidget(photo_, 1, 4, 6, 1, Qt::AlignTop | Qt::AlignHCenter);

  ui::LayOutEditor(this, title_, grid, closeAfterAdd_, confirm_, cancel_, 8);

  ui::SetTabOrder({name_, sex_.male, sex_.female, mnemonic_, category_, phone_, fax_, mobile_, qq_, wangwang_, msn_, email_,
                   postcode_, idCard_, id_, birthday_, address_, remark_, confirm_, cancel_, closeAfterAdd_});

  // The filter below checks the name and ID-number boxes when the focus leaves them.
  name_->installEventFilter(this);
  idCard_->installEventFilter(this);
  // Each change of the name rewrites the mnemonic from it, so a mnemonic typed by hand lasts only
  // until the name changes.
  connect(name_, &QLineEdit::textChanged, this, [this](const QString& t) { mnemonic_->setText(MakeMnemonicCode(t)); });
  connect(confirm_, &QPushButton::clicked, this, &CustomerEditWindow::SaveCustomer);
  connect(cancel_, &QPushButton::clicked, this, &CustomerEditWindow::reject);
}

void CustomerEditWindow::load(qint64 id) {
  const db::Recordset rs = app().DbConnection.query(
      QStringLiteral("select XM,ZJ,XB,FL,QQ,EMAIL,WW,MSN,DH,CZ,SJ,SFZ,DZ,YB,BZ,GLSR from KHSJ where ID = ?"), {id});
  // Without a row the boxes stay empty.
  if (rs.RecordCount() < 1) return;
  name_->setText(rs.text(0));
  mnemonic_->setText(rs.text(1));  // as stored, after the name wrote its own
  sex_.show(rs.text(2));
  lists::SelectStoredCategory(category_, rs.text(3));
  qq_->setText(rs.text(4));
  email_->setText(rs.text(5));
  wangwang_->setText(rs.text(6));
  msn_->setText(rs.text(7));
  phone_->setText(rs.text(8));
  fax_->setText(rs.text(9));
  mobile_->setText(rs.text(10));
  idCard_->setText(rs.text(11));
  address_->setText(rs.text(12));
  postcode_->setText(rs.text(13));
  remark_->setText(rs.text(14));
  // The lunar birthday is not read: the box derives it from the solar one.
  const QDate birthday = QDate::fromString(rs.text(15).left(10), QStringLiteral("yyyy-MM-dd"));
  ShowStoredBirthday(birthday_, birthday);
}

bool CustomerEditWindow::eventFilter(QObject* watched, QEvent* event) {
  // saving_ is set while SaveCustomer checks the name and moves the focus, so that focus move does
  // not run the check a second time.
  if (event->type() == QEvent::FocusOut && !saving_) {
    // Leaving a box says a refusal there; the focus goes where the operator put it.
    if (watched == name_) {
      WarnDuplicateCustomerName();
    } else if (watched == idCard_) {
      // The birthday is taken from the ID number on every focus-out; the refusal is shown only
      // when ui::Leaves holds for the event.
      const QString refusal = TakeBirthdayFromIdNumber();
      if (ui::Leaves(event) && !refusal.isEmpty()) ui::ShowAtField(idCard_, refusal);
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool CustomerEditWindow::WarnDuplicateCustomerName(lists::NameCheck when) {
  // Also a name changed into another customer's, but not into his own in other letter case.
  const std::optional<qint64> self = mode_ == kAdd ? std::nullopt : std::optional<qint64>(id_->text().toLongLong());
  // The trimmed name is compared first: an unchanged name returns false without looking at other
  // customers.
  return name_->text().trimmed() != oldName_ &&
         lists::WarnDuplicateName(name_, QStringLiteral("KHSJ"), when, DuplicateCustomerNameText(), self);
}

ColumnFields CustomerEditWindow::fields() const {
  // Each column is paired with its caption and box for ShowDatabaseError; GLSR and NLSR both point
  // to the birthday box, and KHXM and JFGL.MC, the columns of the rename, point to the name box.
  return {{QStringLiteral("XM"), QStringLiteral("姓名"), name_},      {QStringLiteral("ZJ"), QStringLiteral("助记"), mnemonic_},
          {QStringLiteral("FL"), QStringLiteral("分类"), category_},  {QStringLiteral("QQ"), QStringLiteral("QQ"), qq_},
          {QStringLiteral("EMAIL"), QStringLiteral("Email"), email_}, {QStringLiteral("WW"), QStringLiteral("旺旺"), wangwang_},
          {QStringLiteral("MSN"), QStringLiteral("MSN"), msn_},       {QStringLiteral("DH"), QStringLiteral("电话"), phone_},
          {QStringLiteral("CZ"), QStringLiteral("传真"), fax_},       {QStringLiteral("SJ"), QStringLiteral("手机"), mobile_},
          {QStringLiteral("SFZ"), QStringLiteral("身份证"), idCard_}, {QStringLiteral("DZ"), QStringLiteral("地址"), address_},
          {QStringLiteral("YB"), QStringLiteral("邮编"), postcode_},  {QStringLiteral("BZ"), QStringLiteral("备注"), remark_},
          {QStringLiteral("ID"), kIdField, id_},                      {QStringLiteral("GLSR"), QStringLiteral("生日"), birthday_},
          {QStringLiteral("NLSR"), QStringLiteral("生日"), birthday_}, {QStringLiteral("KHXM"), QStringLiteral("姓名"), name_},
          {QStringLiteral("JFGL.MC"), QStringLiteral("姓名"), name_}};
}

QString CustomerEditWindow::TakeBirthdayFromIdNumber() { return TakeBirthdayOfIdNumber(birthday_, idCard_->text()); }

namespace {

// The columns every save writes, in the order of their values.
const QStringList kColumns = {QStringLiteral("XM"),  QStringLiteral("ZJ"),  QStringLiteral("XB"),
                              QStringLiteral("FL"),  QStringLiteral("QQ"),  QStringLiteral("EMAIL"),
                              QStringLiteral("WW"),  QStringLiteral("MSN"), QStringLiteral("DH"),
                              QStringLiteral("CZ"),  QStringLiteral("SJ"),  QStringLiteral("SFZ"),
                              QStringLiteral("DZ"),  QStringLiteral("YB"),  QStringLiteral("BZ")};

}  // namespace

// One value per entry of kColumns and in the same order: 15 columns, 15 values.
QVariantList CustomerEditWindow::values() const {
  return {name_->text(),    mnemonic_->text(), sex_.text(),
          category_->currentText(), qq_->text(), email_->text(), wangwang_->text(), msn_->text(),
          phone_->text(),   fax_->text(),      mobile_->text(), idCard_->text(), address_->text(),
          postcode_->text(), remark_->text()};
}

// ID is appended after the fixed columns and the birthday pair only when one is chosen, with one
// placeholder per column: 16 columns without a birthday, 18 with one.
bool CustomerEditWindow::insertCustomer(qint64 id) {
  QStringList columns = kColumns;
  QVariantList values = this->values();
  columns << QStringLiteral("ID");
  values << id;
  if (HasBirthday(birthday_)) {
    columns << QStringLiteral("GLSR") << QStringLiteral("NLSR");
    values << BirthdayValues(birthday_);
  }
  QStringList marks;
  for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
  return app().DbConnection.execute(
      "insert into KHSJ (" + columns.join(',') + ") values (" + marks.join(',') + ")", values);
}

bool CustomerEditWindow::updateCustomer(qint64 id) {
  QStringList sets;
  for (const QString& c : kColumns) sets << c + QStringLiteral(" = ?");
  QVariantList values = this->values();
  // Without a birthday chosen the stored one stays.
  if (HasBirthday(birthday_)) {
    sets << QStringLiteral("GLSR = ?") << QStringLiteral("NLSR = ?");
    values << BirthdayValues(birthday_);
  }
  // The ID goes last, matching the placeholder in the where clause.
  values << id;
  return app().DbConnection.execute("update KHSJ set " + sets.join(',') + " where ID = ?", values);
}

void CustomerEditWindow::savedAs(qint64 id) {
  // saves_ keeps the ID and the photo; done reads the kept ID back when the dialog closes.
  saves_.saved(id, photo_);
  emit customerSaved(id);
}

void CustomerEditWindow::SaveCustomer() {
  // The name is trimmed first, so the checks and the save see the same text.
  lists::TrimNameBox(name_);
  saving_ = true;
  // Another customer's name is refused with the warning before anything is written.
  const bool taken = WarnDuplicateCustomerName(lists::NameCheck::Saving);
  // The focus goes to 确定 only when the name is free; with saving_ set, the name box's focus-out
  // runs no second check.
  if (!taken) confirm_->setFocus();
  saving_ = false;
  if (taken) return;
  auto& db = app().DbConnection;
  // A name cleared here would rename his sales lines to nothing: refused in both modes.
  if (CheckRequiredField(name_, {}, true)) return;
  if (const QString refusal = IdNumberBirthRefusal(idCard_->text()); !refusal.isEmpty()) {
    ui::RefuseAtField(idCard_, refusal);
    return;
  }

  if (mode_ == kAdd) {
    if (CheckRequiredField(id_, {}, true)) return;
    // The ID must be a number allowed by RecordIdRule; a fraction is cut to its whole part.
    const std::optional<double> typedId = ui::NumberFromField(id_, kIdField, lists::RecordIdRule());
    if (!typedId) return;
    const qint64 id = qint64(*typedId);
    // An ID already in KHSJ is refused before the insert.
    if (CountRows(QStringLiteral("KHSJ"), QStringLiteral("ID = ?"), {id}) >= 1) {
      ui::RefuseAtField(id_, QStringLiteral("此客户编号已经被使用！请重新填写！"));
      return;
    }
    if (!insertCustomer(id)) {
      ShowDatabaseError(this, fields());
      return;
    }
    savedAs(id);
    // With the box checked the dialog closes; otherwise it clears for the next customer.
    if (closeAfterAdd_->isChecked()) accept();
    else readyForNext(id);
    return;
  }

  const qint64 id = id_->text().toLongLong();
  const QString newName = name_->text();
  bool ok = false;
  {
    db::Transaction t(db);
    // A transaction that failed to start counts as a failure, and any failed step skips the
    // commit.
    ok = t.isActive() && updateCustomer(id);
    // Sales lines and points journal rows name the customer: they follow the new name, so his
    // purchases and points stay his.
    if (ok && newName != oldName_)
      ok = db.execute(QStringLiteral("update XSSJ set KHXM = ? where KHXM = ?"), {newName, oldName_}) &&
           db.execute(QStringLiteral("update JFGL set MC = ? where MC = ?"), {newName, oldName_});
    ok = ok && t.commit();
  }
  if (!ok) {
    ShowDatabaseError(this, fields());
    return;
  }
  // Run only after the commit has succeeded.
  FollowCustomerRename(oldName_, newName);
  savedAs(id);
  accept();
}

void CustomerEditWindow::readyForNext(qint64 id) {
  // Sex, category, birthday and photo stay for the next customer.
  for (QLineEdit* e : {name_, phone_, mobile_, qq_, address_, idCard_, remark_, email_, wangwang_, msn_, postcode_, fax_})
    e->clear();
  // The next proposed ID is sought after the one just saved.
  id_->setText(proposedId(id));
  name_->setFocus();
}

QString CustomerEditWindow::proposedId(qint64 after) const {
  const qint64 id = lists::ProposedRecordId(QStringLiteral("KHSJ"), after);
  // With no ID proposed (0 or less) the box stays empty, and SaveCustomer then refuses the add
  // until an ID is typed.
  return id > 0 ? QString::number(id) : QString();
}

void CustomerEditWindow::done(int result) {
  // done runs for accept and reject alike, so a dialog closed with Esc after adds still announces
  // its last saved ID.
  if (saves_.announce()) emit closedAfterSave(saves_.lastId());
  QDialog::done(result);
}

}  // namespace sk::sales
