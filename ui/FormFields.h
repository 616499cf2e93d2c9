#pragma once
// The fields of an editor laid out in a grid: a caption standing right in its cell before the
// box it names, and edit boxes named for their role.
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace sk::ui {

QLabel* FieldLabel(const QString& text, QWidget* parent);
// maxLength keeps what is typed within its column; 0 leaves the box's own limit.
QLineEdit* FieldBox(const char* name, QWidget* parent, int maxLength = 0);

}  // namespace sk::ui
