#pragma once
// The customer editor (客户信息窗口): adds customers to KHSJ (mode "添加") or changes one
// ("修改"), owned by the customer list and not modal. It keeps the photo, the birthday in both
// calendars (a box still on today's date means no birthday), derives the birthday from an
// identity-card number and the mnemonic from the name. A changed name is carried to the
// customer's sales lines and points journal in the same transaction. F2 saves, Esc closes; in
// add mode with 添加后关闭窗口 not ticked it stays open for the next customer. Closing after a
// save announces closedAfterSave with the last saved customer's ID.
#include <QDialog>
#include <QString>
#include <QVariantList>

#include "frame/DatabaseErrorText.h"
#include "lists/DuplicateName.h"
#include "lists/SexButtons.h"
#include "lists/EditorSaves.h"
#include "ui/WindowHotkeys.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sk::lists {
class PhotoBox;
}
namespace sk::ui {
class LunarDateBox;
}

namespace sk::sales {

class CustomerEditWindow : public QDialog {
  Q_OBJECT
 public:
  // mode: "添加" or "修改"; customerId: the customer to change.
  CustomerEditWindow(QWidget* owner, const QString& mode, qint64 customerId = 0);

  const QString& mode() const { return mode_; }
  const QString& CustomerEditOldName() const { return oldName_; }

  void SaveCustomer();
  // The balloon when the name is another customer's; true when it was shown (a save then
  // writes nothing). Leaving the box only says it; a save puts the focus back into the box.
  bool WarnDuplicateCustomerName(lists::NameCheck when = lists::NameCheck::Leaving);
  // The birthday from the identity-card number (TakeBirthdayOfIdNumber); the refusal of a
  // number whose birth date is no real day, else empty.
  QString TakeBirthdayFromIdNumber();

  ui::LunarDateBox* birthdayBox() const { return birthday_; }
  lists::PhotoBox* photoBox() const { return photo_; }
  QComboBox* categoryBox() const { return category_; }

 signals:
  void customerSaved(qint64 id);
  void closedAfterSave(qint64 id);

 protected:
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void load(qint64 id);
  // The values of the columns every save writes, XM to BZ.
  QVariantList values() const;
  bool insertCustomer(qint64 id);
  bool updateCustomer(qint64 id);
  void savedAs(qint64 id);
  void readyForNext(qint64 id);
  // A free number for the next customer (after `after`, else above the largest); empty when none.
  QString proposedId(qint64 after = -1) const;
  // Which field each column written is, for a refusal of the database.
  ColumnFields fields() const;

  QString mode_;
  QString oldName_;
  lists::EditorSaves saves_;
  bool saving_ = false;
  ui::WindowHotkeys saveKey_;  // F2

  QLabel* title_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* mnemonic_ = nullptr;
  lists::SexButtons sex_;
  QComboBox* category_ = nullptr;
  QLineEdit* phone_ = nullptr;
  QLineEdit* fax_ = nullptr;
  QLineEdit* mobile_ = nullptr;
  QLineEdit* qq_ = nullptr;
  QLineEdit* wangwang_ = nullptr;
  QLineEdit* msn_ = nullptr;
  QLineEdit* email_ = nullptr;
  QLineEdit* idCard_ = nullptr;
  ui::LunarDateBox* birthday_ = nullptr;
  QLineEdit* address_ = nullptr;
  QLineEdit* postcode_ = nullptr;
  QLineEdit* remark_ = nullptr;
  QLineEdit* id_ = nullptr;
  lists::PhotoBox* photo_ = nullptr;
  QCheckBox* closeAfterAdd_ = nullptr;
  QPushButton* confirm_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// The balloon of a name that another customer has.
QString DuplicateCustomerNameText();

}  // namespace sk::sales
