#pragma once
// A failed statement said in the staff's words. A value the table refused becomes the message
// of its field (names the field, says what it must be), never the database's text; a known
// reason of the machine (a full disk, a read-only file, a missing right, a failing disk, a
// damaged file) is said in Chinese; a full disk, a read-only file and a missing right, which
// staff can mend, without the engine's words, the others with the original after them. Only
// faults of the program or the machine get a support note, and only the program's are called
// a program error.
#include "platform/db/DbError.h"

#include <QList>
#include <QString>
#include <optional>

class QWidget;

namespace sk {

// A column that a window writes and the field staff type it in.
struct ColumnField {
  QString column;          // "XM", or "GYSSJ.XM" for one table's
  QString caption;         // "姓名"
  QWidget* box = nullptr;  // where a refusal is pointed out; none: a message box
};
using ColumnFields = QList<ColumnField>;

// The caption that [窗口设置] gives table's column in a list ("GYSSJ", "XM" give 姓名); empty
// when no list shows it.
QString ListColumnCaption(const QString& table, const QString& column);

// The field of the column a refused value names: the caller's, else the lists' caption. e is a
// copy, since reading the caption may set the connection's last error that e came from.
std::optional<ColumnField> FieldOfRefusal(db::DbError e, const ColumnFields& fields);

// What a refused value must be, for the field of that caption: "姓名最多50个字",
// "数量必须是数字", "已有相同的姓名，姓名不能重复".
QString RefusedValueText(const db::DbError& e, const QString& caption);

// The message of a failure (without the support note); e is a copy for the same reason.
QString DatabaseErrorText(db::DbError e, const ColumnFields& fields = {});
// Whom a failure needs: nobody (staff mend it or it is theirs to mend), the shop's support for a
// fault of the program, or for a failing disk or a damaged file.
enum class SupportNote { None, Program, Machine };
SupportNote SupportNoteFor(const db::DbError& e);

}  // namespace sk
