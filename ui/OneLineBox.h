#pragma once
// A one-line box (a name, a title, a password) never holds a line break: a text pasted or put
// into it is taken up to its first line break, so what it shows is all that is saved.
// A box with a length holds at most so many characters, counted as staff count them (a
// character outside the basic plane, as in a rare name, is one) and never cut in half: an edit
// that would make it longer is not taken, whole (a key typed at the limit does nothing, a paste
// that does not fit is not pasted), and a balloon at the box says so, naming the field the box
// is for: "名称最多50个字". A text the program puts in is kept whole, for the save's check to
// refuse.
#include <QString>

class QLineEdit;

namespace sk::ui {

// One line, of any length.
void KeepOneLine(QLineEdit* box);
// One line of at most maxChars characters (0: no limit), refused naming field. A second call
// changes the limit and the field.
void KeepOneLine(QLineEdit* box, int maxChars, const QString& field);
// The characters a one-line box holds at most; 0 for no limit.
int LengthLimit(const QLineEdit* box);
// What a box refusing an edit beyond maxChars characters says ("此处" stands for a field not
// named).
QString LengthRefusalText(const QString& field, int maxChars);

}  // namespace sk::ui
