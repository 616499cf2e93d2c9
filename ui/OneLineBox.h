#pragma once
// A one-line box (a name, a title) never holds a line break: a text pasted or put into it is
// taken up to its first line break, so what it shows is all that is saved.
class QLineEdit;

namespace sk::ui {

void KeepOneLine(QLineEdit* box);

}  // namespace sk::ui
