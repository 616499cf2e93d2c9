#pragma once
// 同事信息窗口: adds one staff member to TSSJ (mode "添加") or changes one ("修改"), with photo,
// typed ID, department and birthday. Owned by the staff list, not modal; F2 saves, Esc closes.
// In add mode with 添加后关闭窗口 not ticked it stays open and proposes the next ID.
//
// The department is the operator's role, so only an administrator chooses it: for anyone else
// the box is disabled, a change keeps the stored department (also one that is no longer in
// TSLB), and an add into 管理员 is refused. The last administrator keeps the department. A new
// staff member has no password (the login takes the empty one); the editor never writes it,
// so a rename keeps it. A rename rewrites the salesperson of the sales lines (XSSJ.TSXM) in
// the same transaction. Closing after a save announces closedAfterSave with the last saved ID.
#include <QDialog>
#include <QString>

#include "frame/DatabaseErrorText.h"
#include "lists/DuplicateName.h"
#include "lists/SexButtons.h"
#include "lists/EditorSaves.h"
#include "ui/WindowHotkeys.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace sk::lists {
class PhotoBox;
}
namespace sk::ui {
class LunarDateBox;
}

namespace sk::sales {

inline const QString StaffKindFolder = QStringLiteral("同事");

class StaffEditWindow : public QDialog {
  Q_OBJECT
 public:
  // mode: "添加" or "修改"; staffId: the staff member to change.
  StaffEditWindow(QWidget* owner, const QString& mode, qint64 staffId = 0);

  const QString& mode() const { return mode_; }
  const QString& StaffEditOldName() const { return oldName_; }

  void SaveStaffMember();
  // The duplicate-name warning (add mode only); true when it was shown. Leaving the box only
  // says it; a save refuses any name another staff member has with it, before anything is
  // written, and puts the focus back into the box.
  bool WarnDuplicateStaffName(lists::NameCheck when = lists::NameCheck::Leaving);
  // Selects the department by name (the list's tree); a name the box lacks selects nothing new.
  void selectDepartment(const QString& name);

  QComboBox* departmentBox() const { return department_; }
  ui::LunarDateBox* birthdayBox() const { return birthday_; }
  lists::PhotoBox* photoBox() const { return photo_; }

 signals:
  void staffSaved(qint64 id);
  void closedAfterSave(qint64 id);

 protected:
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void load(qint64 id);
  bool addStaffMember();
  bool modifyStaffMember();
  // Which field each column written is, for a refusal of the database.
  ColumnFields fields() const;

  QString mode_;
  qint64 staffId_ = 0;
  lists::EditorSaves saves_;
  QString oldName_;
  QString storedDepartment_;
  ui::WindowHotkeys saveKey_;  // F2

  QLabel* heading_ = nullptr;
  QLineEdit* id_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* mnemonic_ = nullptr;
  lists::SexButtons sex_;
  QComboBox* department_ = nullptr;
  QLineEdit* qq_ = nullptr;
  QLineEdit* email_ = nullptr;
  QLineEdit* phone_ = nullptr;
  QLineEdit* mobile_ = nullptr;
  QLineEdit* idNumber_ = nullptr;
  QLineEdit* address_ = nullptr;
  QPlainTextEdit* remark_ = nullptr;
  ui::LunarDateBox* birthday_ = nullptr;
  lists::PhotoBox* photo_ = nullptr;
  QCheckBox* closeAfterAdd_ = nullptr;
  QPushButton* confirm_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// The editor's captions by mode.
QString StaffEditCaption(const QString& mode);

}  // namespace sk::sales
