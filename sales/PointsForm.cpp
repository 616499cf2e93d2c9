/*
 * Builds the controls the points windows share, at fixed places with every row 22 high, and turns
 * a save's result into the window's reaction. PointsEntrySaved shows a database error, puts a
 * refusal at the box the caller names, and returns true only for a saved entry.
 */
#include "sales/PointsForm.h"

#include "frame/SharedRoutines.h"
#include "lists/CloseAfterAddBox.h"
#include "lists/Picker.h"
#include "lists/SearchDropDown.h"
#include "sales/CustomerCommands.h"
#include "ui/FieldRefusal.h"
#include "ui/PlacedControls.h"
#include "ui/ReportList.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sk::sales {

namespace {
constexpr int kRowHeight = 22;
}

QLabel* FormLabel(QWidget* parent, const QString& name, const QString& text, int x, int y, int w) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setGeometry(x, y, w, kRowHeight);
  return l;
}

QLineEdit* FormBox(QWidget* parent, const QString& name, const QString& field, int x, int y, int w, bool readOnly) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setGeometry(x, y, w, kRowHeight);
  // Every box, read-only ones too, is held to FormBoxLength characters.
  ui::LimitLength(e, FormBoxLength, field);
  if (readOnly) {
    e->setReadOnly(true);
    // Read-only boxes take no focus, so tabbing passes over them.
    e->setFocusPolicy(Qt::NoFocus);
    e->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(236, 236, 236); }"));
  }
  return e;
}

QPushButton* PickerButton(QWidget* parent, const QString& name, const QString& toolTip, int x, int y) {
  return ui::PlacedPickerButton(parent, name, toolTip, x, y, 24, kRowHeight);
}

QPushButton* FormButton(QWidget* parent, const QString& name, const QString& caption, int x, int y) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // Not auto-default, so a focused button does not become the one that Enter presses in a dialog.
  b->setAutoDefault(false);
  b->setGeometry(x, y, 90, 30);
  return b;
}

ui::ReportList* DropDownList(QWidget* parent, const QString& name) {
  ui::ReportList* list = lists::MakeDropDownList(parent, name);
  // The ID as wide as the IDs shown: the name or barcode beside it gets the room.
  list->setColumnWidth(0, 24);
  list->setFirstColumnFits(true);
  return list;
}

QCheckBox* CloseAfterAddBox(QWidget* parent, const QString& section, int x, int y) {
  QCheckBox* box = lists::CloseAfterAddBox(parent, section);
  box->setGeometry(x, y, 130, kRowHeight);
  return box;
}

bool PointsEntrySaved(QWidget* window, const PointsResult& r, QWidget* refusedBox) {
  // The database error is tested first, since its result also has saved false and an empty
  // message.
  if (r.databaseError) {
    ShowDatabaseError(window);
    return false;
  }
  if (!r.saved) {
    ui::RefuseAtField(refusedBox, r.message);
    return false;
  }
  return true;
}

// Opens the customer list for the requester, with the request passed on as given.
void OpenCustomerPicker(QWidget* requester, const lists::PickRequest& request) { OpenCustomerList(requester, request); }

}  // namespace sk::sales
