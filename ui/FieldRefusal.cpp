/*
 * Reads the text of the field kinds the editors use and turns a failed check into a refusal at the
 * field: the focus put back, its text selected, a balloon naming the problem. The number and text
 * readers run the typed-values check on FieldText and call RefuseAtField only when it fails. The
 * event tests tell a box's owner when a refused value should be named.
 */
#include "ui/FieldRefusal.h"

#include "platform/prompts/Prompts.h"
#include "ui/OneLineBox.h"
#include "ui/PlainTextLimit.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace sk::ui {

// Checked in this order; any other widget yields an empty text.
QString FieldText(QWidget* box) {
  if (auto* e = qobject_cast<QLineEdit*>(box)) return e->text();
  if (auto* e = qobject_cast<QComboBox*>(box)) return e->currentText();
  if (auto* e = qobject_cast<QTextEdit*>(box)) return e->toPlainText();
  if (auto* e = qobject_cast<QPlainTextEdit*>(box)) return e->toPlainText();
  if (auto* e = qobject_cast<QAbstractSpinBox*>(box)) return e->text();
  return {};
}

void RefuseAtField(QWidget* box, const QString& message) {
  if (!box) return;
  // The focus and the selection come before the balloon, so the next keys replace the refused
  // text.
  box->setFocus();
  if (auto* e = qobject_cast<QLineEdit*>(box)) e->selectAll();
  else if (auto* c = qobject_cast<QComboBox*>(box); c && c->lineEdit()) c->lineEdit()->selectAll();
  else if (auto* n = qobject_cast<QAbstractSpinBox*>(box)) n->selectAll();
  ShowAtField(box, message);
}

void ShowAtField(QWidget* box, const QString& message) {
  if (box) prompts::prompts().balloon(box, box->mapToGlobal(QPoint(8, 2)), message);
}

bool Leaves(const QEvent* event) {
  if (event->type() != QEvent::FocusOut) return false;
  const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
  // Bringing a window to the front, opening a popup and a focus moved by the program report these
  // reasons, so none of them counts as leaving.
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::OtherFocusReason;
}

bool LeavesOrEnters(const QEvent* event) {
  if (event->type() == QEvent::FocusOut) return Leaves(event);
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  // Any Return or Enter press counts, with or without modifiers.
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

std::optional<double> NumberFromField(QWidget* box, const QString& field, const values::NumberRule& rule) {
  const values::NumberCheck c = values::CheckNumber(field, FieldText(box), rule);
  if (c.ok) return c.value;
  RefuseAtField(box, c.message);
  return std::nullopt;
}

std::optional<QString> TextFromField(QWidget* box, const QString& field, int maxChars, bool required) {
  const QString text = FieldText(box);
  const QString message = values::CheckText(field, text, maxChars, required);
  if (message.isEmpty()) return text;
  RefuseAtField(box, message);
  return std::nullopt;
}

void LimitLength(QWidget* box, int maxChars, const QString& field) {
  if (auto* p = qobject_cast<QPlainTextEdit*>(box)) {
    LimitPlainText(p, maxChars, field);
    return;
  }
  QLineEdit* e = qobject_cast<QLineEdit*>(box);
  // For a combo box, its own line edit is the one limited.
  if (auto* c = qobject_cast<QComboBox*>(box)) e = c->lineEdit();
  KeepOneLine(e, maxChars, field);
}

}  // namespace sk::ui
