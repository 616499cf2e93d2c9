#pragma once
// The supplier editor (供应商信息窗口): adds suppliers to GYSSJ (mode "添加") or changes one
// ("修改"), with the supplier's photo. Owned by the supplier list, not modal. F2 saves, Esc
// closes. In add mode with 添加后关闭窗口 not ticked it stays open for the next supplier,
// keeping sex, category and photo. A changed name is carried into the stock lines that hold
// the old one (CKSJ.GYSXM) in the same transaction. Closing after a save announces
// closedAfterSave with the last saved supplier's ID, so the list can refresh and select it.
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

namespace sk::stock {

class SupplierEditWindow : public QDialog {
  Q_OBJECT
 public:
  // mode: "添加" or "修改"; supplierId: the supplier to modify.
  SupplierEditWindow(QWidget* parent, const QString& mode, qint64 supplierId = 0);

  const QString& mode() const { return mode_; }

  void SaveSupplier();
  // Add mode: a name another supplier has is warned about (a save then writes nothing). True
  // when it warned. Leaving the box only says it; a save puts the focus back into the box.
  bool WarnDuplicateSupplierName(lists::NameCheck when = lists::NameCheck::Leaving);

  QComboBox* categoryBox() const { return category_; }
  lists::PhotoBox* photoBox() const { return photoBox_; }

 signals:
  void supplierSaved(qint64 id);
  void closedAfterSave(qint64 id);

 protected:
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void load(qint64 id);
  bool insertSupplier(const QString& sex);
  bool updateSupplier(const QString& sex);
  void clearForNext();
  // Which field each column written is, for a refusal of the database.
  ColumnFields fields() const;

  QString mode_;
  QString oldName_;
  lists::EditorSaves saves_;
  ui::WindowHotkeys saveKey_;  // F2

  QLabel* heading_ = nullptr;
  QLineEdit* id_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* mnemonic_ = nullptr;
  lists::SexButtons sex_;
  QComboBox* category_ = nullptr;
  QLineEdit* qq_ = nullptr;
  QLineEdit* email_ = nullptr;
  QLineEdit* phone_ = nullptr;
  QLineEdit* mobile_ = nullptr;
  QLineEdit* identity_ = nullptr;
  QLineEdit* address_ = nullptr;
  QLineEdit* web_ = nullptr;
  QPlainTextEdit* remark_ = nullptr;
  lists::PhotoBox* photoBox_ = nullptr;
  QCheckBox* closeAfterAdd_ = nullptr;
  QPushButton* confirm_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// The balloon for a supplier name that is taken.
QString duplicateSupplierNameText();

}  // namespace sk::stock
