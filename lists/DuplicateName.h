#pragma once
// The warning of the person editors (suppliers, customers, staff) when a name being added is
// already in the table: a balloon at the name box, and the focus back into it. Only a warning:
// the caller goes on, and the table's unique name refuses a real duplicate.
#include <QString>

class QLineEdit;

namespace sk::lists {

QString duplicateNameText();
// True (after the balloon) when table has a row whose XM is the box's text; text: the
// balloon's (duplicateNameText() when empty).
bool WarnDuplicateName(QLineEdit* nameBox, const QString& table, const QString& text = {});

}  // namespace sk::lists
