#pragma once
// A typed value refused at its field: the balloon tip that a missing required field gets,
// the focus kept in the box and its text selected, so the next keys replace the mistake.
#include "platform/text/TypedValues.h"

#include <QString>
#include <optional>

class QEvent;
class QWidget;

namespace sk::ui {

// The text a box holds (line edit, editable combo box, text edit, spin box).
QString FieldText(QWidget* box);

// Shows message at box and keeps the focus there.
void RefuseAtField(QWidget* box, const QString& message);
// Shows message at box, leaving the focus and the text as they are.
void ShowAtField(QWidget* box, const QString& message);

// The operator leaving a box (not a window brought to the front, a popup, or the program moving
// the focus): a value typed into it and refused is named there, the focus going on.
bool Leaves(const QEvent* event);
// An event on a box after which a value typed into it and refused is named there: leaving it
// (Leaves), or Enter pressed in it.
bool LeavesOrEnters(const QEvent* event);

// The box's text checked as a number; refused at the box (nothing) when it breaks the rule.
std::optional<double> NumberFromField(QWidget* box, const QString& field, const values::NumberRule& rule);
// The box's text checked as a text of at most maxChars characters (required: not blank).
std::optional<QString> TextFromField(QWidget* box, const QString& field, int maxChars, bool required);

// Every line edit and editable combo box stops at maxChars characters (0: no limit), and at a
// line break (ui/OneLineBox); a plain text box (its lines kept) at maxChars characters. An edit
// that does not fit is refused at the box, naming field: the caption the operator reads there.
void LimitLength(QWidget* box, int maxChars, const QString& field);

}  // namespace sk::ui
