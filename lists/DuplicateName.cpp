/*
 * Checks a person's name against the XM column of a table and warns with a balloon at the name
 * box. The name compared is the box's text with leading and trailing blanks trimmed. Rows with
 * that name are counted, leaving out the record being modified when one is given. A hit at saving
 * refuses at the field, and a hit on leaving only shows the message there.
 */
#include "lists/DuplicateName.h"

#include "frame/SharedRoutines.h"
#include "platform/db/Connection.h"
#include "ui/FieldRefusal.h"

#include <QLineEdit>

namespace sk::lists {

QString duplicateNameText() {
  return QStringLiteral("    此人名已经存在，一个人没有必要添加两次吧！请纠正！\r\n"
                        "（如果真的同名同姓，请在名字后面回上1、2以区分）");
}

void TrimNameBox(QLineEdit* nameBox) {
  if (!nameBox) return;
  // QString::trimmed takes the ideographic blank (U+3000) as well.
  const QString name = nameBox->text().trimmed();
  // The text is set only when trimming removed something, so an unchanged box is not rewritten.
  if (name != nameBox->text()) nameBox->setText(name);
}

bool WarnDuplicateName(QLineEdit* nameBox, const QString& table, NameCheck when, const QString& text,
                       std::optional<qint64> exceptId) {
  // No box or an unsafe table name gives no warning and counts as no duplicate.
  if (!nameBox || !db::isSafeIdentifier(table)) return false;
  const QString name = nameBox->text().trimmed();
  // With exceptId, the record's own row is left out of the count, so saving a modified record
  // under its own name is no duplicate.
  const long long taken = exceptId ? CountRows(table, QStringLiteral("XM = ? and ID <> ?"), {name, *exceptId})
                                   : CountRows(table, QStringLiteral("XM = ?"), {name});
  if (taken < 1) return false;
  const QString message = text.isEmpty() ? duplicateNameText() : text;
  if (when == NameCheck::Saving) ui::RefuseAtField(nameBox, message);
  else ui::ShowAtField(nameBox, message);
  return true;
}

}  // namespace sk::lists
