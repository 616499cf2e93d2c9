#pragma once
// The warning of the person editors (suppliers, customers, staff) when a name being added is
// already in the table: a balloon at the name box. Leaving the box only warns, the focus going
// where the operator put it; a save that meets it writes nothing and puts the focus back into
// the box with the name selected.
#include <QString>
#include <optional>

class QLineEdit;

namespace sk::lists {

QString duplicateNameText();
// Blanks typed around a name (half or full width) are no part of it: the box is given the name
// without them, so that the duplicate check and the save see what is kept.
void TrimNameBox(QLineEdit* nameBox);
// Where the name is judged: on leaving its box, or at the save.
enum class NameCheck { Leaving, Saving };
// True (after the balloon) when table has a row whose XM is the box's text without the blanks
// around it, as the unique name compares it (without regard to case); text: the balloon's
// (duplicateNameText() when empty); exceptId: the record being modified, whose own name is no
// duplicate.
bool WarnDuplicateName(QLineEdit* nameBox, const QString& table, NameCheck when, const QString& text = {},
                       std::optional<qint64> exceptId = std::nullopt);

}  // namespace sk::lists
