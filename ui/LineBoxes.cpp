#include "ui/LineBoxes.h"

#include "ui/ComboChoice.h"
#include "ui/FieldRefusal.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace sk::ui {

namespace {
QLineEdit* editOf(QWidget* box) {
  if (auto* c = qobject_cast<QComboBox*>(box)) return c->lineEdit();
  return qobject_cast<QLineEdit*>(box);
}
}  // namespace

LineBoxes::LineBoxes(LineBoxesModel& model, QObject* parent) : QObject(parent), model_(model) {}

void LineBoxes::add(QWidget* box, int field) {
  boxes_.append({box, field});
  watched_.append({box, field});
  box->installEventFilter(this);
  QLineEdit* edit = editOf(box);
  if (edit && edit != box) {
    // An editable combo box takes the focus and the keys itself and hands them to its line edit
    // past any filter: both are watched.
    watched_.append({edit, field});
    edit->installEventFilter(this);
  }
  // Only what the operator types (or chooses from the box's list) is typing; a text the window
  // puts in sends neither, nor does the box merely left with a text its list holds.
  if (edit) connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) { typed(field, text); });
  if (auto* c = qobject_cast<QComboBox*>(box)) {
    auto* choice = new ComboChoice(c, [this, field] { return model_.boxText(field); });
    connect(choice, &ComboChoice::chosen, this, [this, field](int, const QString& text) { typed(field, text); });
  }
}

QWidget* LineBoxes::box(int field) const {
  for (const auto& [box, f] : boxes_)
    if (f == field) return box;
  return nullptr;
}

int LineBoxes::fieldOf(const QObject* object) const {
  // Compared as addresses only: the boxes may be going while the window closes.
  for (const auto& [watched, field] : watched_)
    if (watched == object) return field;
  return -1;
}

void LineBoxes::draw() {
  for (const auto& [box, field] : boxes_) {
    const QString text = model_.boxText(field);
    if (auto* c = qobject_cast<QComboBox*>(box)) {
      if (c->currentText() != text) c->setEditText(text);
    } else if (auto* e = qobject_cast<QLineEdit*>(box)) {
      if (e->text() != text) e->setText(text);
    }
    box->setEnabled(model_.boxOpen(field));
  }
}

void LineBoxes::typed(int field, const QString& text) {
  model_.typeIntoBox(field, text);
  emit changed(field);
  draw();
}

bool LineBoxes::finish(int field, bool leaving) {
  QPointer<QWidget> at = box(field);
  const QString refusal = model_.finishBox(field, leaving);
  emit changed(field);
  draw();
  if (refusal.isEmpty() || !at) return false;
  // Said where it was typed; the focus stays where the operator put it.
  ShowAtField(at, refusal);
  if (!leaving)
    if (QLineEdit* e = editOf(at)) e->selectAll();
  return true;
}

bool LineBoxes::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::FocusOut && type != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const int field = fieldOf(watched);
  if (field < 0 || !LeavesOrEnters(event)) return QObject::eventFilter(watched, event);
  if (type == QEvent::FocusOut) {
    finish(field, true);
    return QObject::eventFilter(watched, event);
  }
  // An Enter refused is spent: it does not reach the combo box around the line edit again.
  if (finish(field, false)) return true;
  return QObject::eventFilter(watched, event);
}

}  // namespace sk::ui
