#pragma once
// A plain text box (a remark of several lines) holds at most so many characters, counted as a
// one-line box counts them (ui/OneLineBox): an edit that would make it longer is undone whole,
// and a balloon at the box says so ("备注最多200个字"). A text the program puts in (setPlainText)
// is kept whole, as a one-line box keeps it, for the save's check to refuse; an edit of it that
// makes it no longer is taken.
#include <QString>

class QPlainTextEdit;

namespace sk::ui {

void LimitPlainText(QPlainTextEdit* box, int maxChars, const QString& field = {});

}  // namespace sk::ui
