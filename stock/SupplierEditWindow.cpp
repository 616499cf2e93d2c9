/*
 * Supplier editor dialog in two modes, chosen by comparing the mode string with 添加. The
 * constructor builds the widgets, fills the category combo and, when not adding, loads the stored
 * row, then records the starting name. SaveSupplier trims and checks the name, refuses duplicates,
 * then inserts or runs the name-carrying update. After a successful save it records the ID and
 * photo in saves_ and emits supplierSaved. done() emits closedAfterSave only when
 * saves_.announce() is true, so closing through accept, reject or Esc all pass through that check.
 */
#include "stock/SupplierEditWindow.h"

#include "frame/App.h"
#include "frame/RecordFolder.h"
#include "frame/SharedRoutines.h"
#include "lists/CategoryTree.h"
#include "lists/CloseAfterAddBox.h"
#include "lists/DuplicateName.h"
#include "lists/NameCarryingUpdate.h"
#include "lists/PhotoBox.h"
#include "ui/FormFields.h"
#include "ui/WindowHotkeys.h"
#include "ui/VirtualKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sk::stock {

namespace {

const QString kAdd = QStringLiteral("添加");
const QString kAddCaption = QStringLiteral("添加新供应商信息窗口");

}  // namespace

QString duplicateSupplierNameText() { return lists::duplicateNameText(); }

// The order matters: build() creates category_ before the combo is filled, the fill comes before
// load() so the stored category can be selected, and oldName_ is read after load().
SupplierEditWindow::SupplierEditWindow(QWidget* parent, const QString& mode, qint64 supplierId)
    : QDialog(parent), mode_(mode) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("SupplierEditWindow"));
  build();

  lists::FillCategoryCombo(category_, QStringLiteral("GYSLB"), QString());
  if (mode_ == kAdd) {
    setWindowTitle(kAddCaption);
  } else {
    setWindowTitle(QStringLiteral("修改供应商信息窗口"));
    heading_->setText(QStringLiteral("修改供应商信息"));
    closeAfterAdd_->hide();
    id_->setText(QString::number(supplierId));
    load(supplierId);
  }
  // In add mode the ID box's 0: no record's photo, the default picture.
  photoBox_->loadRecordPhoto(id_->text().toLongLong());
  // In modify mode this is the stored name, which updateSupplier uses to find the stock lines to
  // rename. In add mode it is whatever the box holds after build(), normally empty.
  oldName_ = name_->text();

  saveKey_.bind(this, {{ui::vk::F2, [this] { SaveSupplier(); }}});
}

void SupplierEditWindow::build() {
  heading_ = ui::EditorHeading(this, QStringLiteral("添加新供应商"));

  // Hidden, never edited by the user. It holds "0" in add mode and the record ID in modify mode;
  // the photo box, the duplicate check and the update all read it with toLongLong.
  id_ = ui::FieldBox("ID框", this, 20, QStringLiteral("ID"));
  id_->setText(QStringLiteral("0"));
  id_->hide();
  name_ = ui::FieldBox("姓名框", this, 50, QStringLiteral("姓名"));
  mnemonic_ = ui::FieldBox("助词框", this, 50, QStringLiteral("助记"));
  sex_ = lists::MakeSexButtons(this);
  category_ = new QComboBox(this);
  category_->setObjectName(QStringLiteral("部门框"));
  qq_ = ui::FieldBox("qq框", this, 50, QStringLiteral("QQ"));
  email_ = ui::FieldBox("EMail框", this, 50, QStringLiteral("Email"));
  phone_ = ui::FieldBox("电话框", this, 50, QStringLiteral("电话"));
  mobile_ = ui::FieldBox("手机框", this, 50, QStringLiteral("手机"));
  identity_ = ui::FieldBox("身份证框", this, 50, QStringLiteral("身份证"));
  address_ = ui::FieldBox("地址框", this, 255, QStringLiteral("地址"));
  web_ = ui::FieldBox("网址框", this, 50, QStringLiteral("网址"));
  remark_ = new QPlainTextEdit(this);
  remark_->setObjectName(QStringLiteral("备注框"));
  remark_->setTabChangesFocus(true);
  remark_->setFixedHeight(58);

  photoBox_ = new lists::PhotoBox(QStringLiteral("供应商信息"), SupplierKindFolder, this);
  photoBox_->setFixedSize(120, 150);

  closeAfterAdd_ = lists::CloseAfterAddBox(this, kAddCaption);
  confirm_ = ui::EditorButton("确定按钮供应商", QStringLiteral("确定(F2)"), this);
  cancel_ = ui::EditorButton("取消按钮供应商", QStringLiteral("关闭(Esc)"), this);

  QGridLayout* grid = ui::FieldGrid(150);
  grid->addWidget(ui::FieldLabel(QStringLiteral("姓名*："), this), 0, 0);
  grid->addWidget(name_, 0, 1);
  grid->addWidget(ui::FieldLabel(QStringLiteral("助记："), this), 0, 2);
  grid->addWidget(mnemonic_, 0, 3);
  grid->addWidget(ui::FieldLabel(QStringLiteral("性别："), this), 1, 0);
  grid->addLayout(sex_.row, 1, 1);
  grid->addWidget(ui::FieldLabel(QStringLiteral("类别："), this), 1, 2);
  grid->addWidget(category_, 1, 3);
  grid->addWidget(ui::FieldLabel(QStringLiteral("电话："), this), 2, 0);
  grid->addWidget(phone_, 2, 1);
  grid->addWidget(ui::FieldLabel(QStringLiteral("手机："), this), 2, 2);
  grid->addWidget(mobile_, 2, 3);
  grid->addWidget(ui::FieldLabel(QStringLiteral("QQ："), this), 3, 0);
  grid->addWidget(qq_, 3, 1);
  grid->addWidget(ui::FieldLabel(QStringLiteral("Email："), this), 3, 2);
  grid->addWidget(email_, 3, 3);
  grid->addWidget(ui::FieldLabel(QStringLiteral("身份证："), this), 4, 0);
  grid->addWidget(identity_, 4, 1);
  grid->addWidget(ui::FieldLabel(QStringLiteral("网址："), this), 4, 2);
  grid->addWidget(web_, 4, 3);
  grid->addWidget(ui::FieldLabel(QStringLiteral("地址："), this), 5, 0);
  grid->addWidget(address_, 5, 1, 1, 3);
  grid->addWidget(ui::FieldLabel(QStringLiteral("备注："), this), 6, 0, Qt::AlignRight | Qt::AlignTop);
  grid->addWidget(remark_, 6, 1, 1, 3);
  // The photo spans rows 0 to 5 of column 4, beside the fields, while the remark row 6 does not
  // reach it.
  grid->addWidget(photoBox_, 0, 4, 6, 1, Qt::AlignTop);

  ui::LayOutEditor(this, heading_, grid, closeAfterAdd_, confirm_, cancel_);

  // Sixteen widgets chained pairwise, so the loop below makes fifteen setTabOrder calls, ending on
  // the close-after-add box.
  QWidget* order[] = {name_,    mnemonic_, sex_.male,  sex_.female,   category_, phone_,   mobile_, qq_,
                      email_,   identity_, web_,   address_,  remark_,   confirm_, cancel_, closeAfterAdd_};
  for (QWidget* w : order) w->setFocusPolicy(Qt::StrongFocus);
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

  name_->installEventFilter(this);
  // Every name change regenerates the mnemonic, including the setText calls in load() and the
  // clear in clearForNext().
  connect(name_, &QLineEdit::textChanged, this,
          [this](const QString& t) { mnemonic_->setText(MakeMnemonicCode(t)); });
  connect(confirm_, &QPushButton::clicked, this, &SupplierEditWindow::SaveSupplier);
  connect(cancel_, &QPushButton::clicked, this, &SupplierEditWindow::reject);
}

// The columns are read by position, so rs.text(n) must follow the select list order (0 is XM, 10
// is ZJ, 11 is WZ). If no row is found the fields keep their built values, with id_ still showing
// the requested ID.
void SupplierEditWindow::load(qint64 id) {
  const db::Recordset rs = app().DbConnection.query(
      QStringLiteral("select XM, XB, BM, QQ, EMAIL, DH, SJ, SFZ, DZ, BZ, ZJ, WZ from GYSSJ where ID = ?"), {id});
  if (rs.RecordCount() < 1) return;
  name_->setText(rs.text(0));
  sex_.show(rs.text(1));
  lists::SelectStoredCategory(category_, rs.text(2));
  qq_->setText(rs.text(3));
  email_->setText(rs.text(4));
  phone_->setText(rs.text(5));
  mobile_->setText(rs.text(6));
  identity_->setText(rs.text(7));
  address_->setText(rs.text(8));
  remark_->setPlainText(rs.text(9));
  // Set after name_ so the stored mnemonic overwrites the one generated from the name by the
  // textChanged connection.
  mnemonic_->setText(rs.text(10));
  web_->setText(rs.text(11));
}

// Returns false without checking in modify mode; SaveSupplier makes its own check there, which
// excludes the record's own ID.
bool SupplierEditWindow::WarnDuplicateSupplierName(lists::NameCheck when) {
  return mode_ == kAdd && lists::WarnDuplicateName(name_, QStringLiteral("GYSSJ"), when);
}

// The value list follows the column list order exactly: XM, ZJ, XB, BM and onward to WZ last.
bool SupplierEditWindow::insertSupplier(const QString& sex) {
  return app().DbConnection.execute(
      QStringLiteral("insert into GYSSJ (XM, ZJ, XB, BM, QQ, EMAIL, DH, SJ, SFZ, DZ, BZ, WZ) "
                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {name_->text(), mnemonic_->text(), sex, category_->currentText(), qq_->text(), email_->text(), phone_->text(),
       mobile_->text(), identity_->text(), address_->text(), remark_->toPlainText(), web_->text()});
}

// Two statements are passed: the GYSSJ update keyed by ID, and the CKSJ update that replaces the
// old name. For example, renaming A to B changes each CKSJ row whose GYSXM is A to B. The message
// text is given for the case where the record no longer exists.
bool SupplierEditWindow::updateSupplier(const QString& sex) {
  // The stock lines name the supplier: they follow the new name.
  return lists::RunNameCarryingUpdate(
      app().DbConnection,
      {QStringLiteral("update GYSSJ set XM = ?, ZJ = ?, XB = ?, BM = ?, QQ = ?, EMAIL = ?, DH = ?, "
                      "SJ = ?, SFZ = ?, DZ = ?, BZ = ?, WZ = ? where ID = ?"),
       {name_->text(), mnemonic_->text(), sex, category_->currentText(), qq_->text(), email_->text(), phone_->text(),
        mobile_->text(), identity_->text(), address_->text(), remark_->toPlainText(), web_->text(),
        id_->text().toLongLong()},
       QStringLiteral("这个供应商已经不存在（可能已被删除），修改没有保存。"),
       QStringLiteral("update CKSJ set GYSXM = ? where GYSXM = ?"), name_->text(), oldName_});
}

// Each entry is column, caption, widget. GYSXM maps to name_ as well because the CKSJ rename
// writes the name into that column.
ColumnFields SupplierEditWindow::fields() const {
  return {{QStringLiteral("XM"), QStringLiteral("姓名"), name_},      {QStringLiteral("ZJ"), QStringLiteral("助记"), mnemonic_},
          {QStringLiteral("BM"), QStringLiteral("类别"), category_},  {QStringLiteral("QQ"), QStringLiteral("QQ"), qq_},
          {QStringLiteral("EMAIL"), QStringLiteral("Email"), email_}, {QStringLiteral("DH"), QStringLiteral("电话"), phone_},
          {QStringLiteral("SJ"), QStringLiteral("手机"), mobile_},    {QStringLiteral("SFZ"), QStringLiteral("身份证"), identity_},
          {QStringLiteral("DZ"), QStringLiteral("地址"), address_},   {QStringLiteral("WZ"), QStringLiteral("网址"), web_},
          {QStringLiteral("BZ"), QStringLiteral("备注"), remark_},    {QStringLiteral("GYSXM"), QStringLiteral("姓名"), name_}};
}

void SupplierEditWindow::SaveSupplier() {
  const QString sex = sex_.text();
  lists::TrimNameBox(name_);
  // A true result means the required name is missing, and the save stops before any duplicate
  // check or write.
  if (CheckRequiredField(name_, {}, true)) return;
  // A name another supplier has is refused with the warning before anything is written; a
  // rename only to other letter case is the supplier's own name.
  const bool taken = mode_ == kAdd ? WarnDuplicateSupplierName(lists::NameCheck::Saving)
                                   : lists::WarnDuplicateName(name_, QStringLiteral("GYSSJ"), lists::NameCheck::Saving,
                                                              {}, id_->text().toLongLong());
  if (taken) return;
  // setFocus uses Qt::OtherFocusReason, so the resulting focus-out of the name box is ignored by
  // eventFilter and the duplicate warning is not shown a second time.
  confirm_->setFocus();

  if (mode_ == kAdd) {
    if (!insertSupplier(sex)) {
      ShowDatabaseError(this, fields());
      return;
    }
    // lastInsertId gives the new row's ID, recorded together with the photo box.
    saves_.saved(app().DbConnection.lastInsertId(), photoBox_);
    emit supplierSaved(saves_.lastId());
    if (closeAfterAdd_->isChecked()) {
      accept();
      return;
    }
    // The dialog stays open in add mode. id_ stays "0", so the next save inserts again.
    clearForNext();
    return;
  }

  if (!updateSupplier(sex)) {
    ShowDatabaseError(this, fields());
    return;
  }
  // Modify mode records the edited ID and always closes after a successful save.
  saves_.saved(id_->text().toLongLong(), photoBox_);
  emit supplierSaved(saves_.lastId());
  accept();
}

// mnemonic_ is not in the list because clearing name_ regenerates it through textChanged.
void SupplierEditWindow::clearForNext() {
  // Sex, category and photo stay for the next supplier.
  for (QLineEdit* e : {name_, phone_, mobile_, qq_, address_, identity_, email_, web_}) e->clear();
  remark_->clear();
  name_->setFocus();
}

bool SupplierEditWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == name_ && event->type() == QEvent::FocusOut) {
    // Only when the user leaves the box, not when a message or another window takes the focus.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Only focus reasons such as Tab, a mouse click or Backtab trigger the check.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::OtherFocusReason)
      WarnDuplicateSupplierName();
  }
  return QDialog::eventFilter(watched, event);
}

// Every close path passes through here; the signal fires only when announce() reports a save worth
// announcing.
void SupplierEditWindow::done(int result) {
  if (saves_.announce()) emit closedAfterSave(saves_.lastId());
  QDialog::done(result);
}

}  // namespace sk::stock
