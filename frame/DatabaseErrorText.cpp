/*
 * Turns a failed database statement into a Chinese message for staff and decides whom the failure
 * needs. DatabaseErrorText switches on the error's kind: a refused value goes through
 * FieldOfRefusal, which matches the error's column against the caller's fields and otherwise asks
 * ListColumnCaption for a caption from 窗口设置; RefusedValueText then words the broken rule with that
 * caption. Machine reasons get fixed sentences, some followed by the engine's text. SupportNoteFor
 * maps the same kinds to a support note on its own.
 */
#include "frame/DatabaseErrorText.h"

#include "frame/App.h"
#include "platform/text/TypedValues.h"

namespace sk {

namespace {

using db::DbError;
using db::ErrorKind;
using db::ValueRule;

// The column a list expression shows: "GYSSJ.XM as[姓名]" gives GYSSJ.XM.
QString expressionHead(const QString& expression) {
  QString head = expression.trimmed();
  const qsizetype blank = head.indexOf(QLatin1Char(' '));
  if (blank >= 0) head.truncate(blank);
  // Cut a second time for an alias written without a blank: "GYSSJ.XMas[姓名]" also gives GYSSJ.XM.
  const qsizetype alias = head.indexOf(QStringLiteral("as["), 0, Qt::CaseInsensitive);
  if (alias >= 0) head.truncate(alias);
  return head;
}

// The lists whose expressions name their table's columns without the table.
QString tableOfUnqualifiedList(int listType) {
  switch (listType) {
    case 12: return QStringLiteral("CKSJ");
    case 13: return QStringLiteral("PDSJ");
    // Every other list type gives empty, which never equals the non-empty table that
    // ListColumnCaption requires.
    default: return {};
  }
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool matches(const ColumnField& f, const DbError& e) {
  const qsizetype dot = f.column.lastIndexOf(QLatin1Char('.'));
  const QString column = dot >= 0 ? f.column.mid(dot + 1) : f.column;
  const QString table = dot >= 0 ? f.column.left(dot) : QString();
  // A side without a table matches any table: field "XM" matches an error on GYSSJ.XM, while field
  // "KHSJ.XM" does not.
  return sameName(column, e.column) && (table.isEmpty() || e.table.isEmpty() || sameName(table, e.table));
}

QString withOriginal(const QString& chinese, const DbError& e) {
  // The engine's text follows in full-width parentheses; with no text the Chinese sentence stands
  // alone.
  return e.message.isEmpty() ? chinese : chinese + QStringLiteral("（") + e.message + QStringLiteral("）");
}

}  // namespace

QString ListColumnCaption(const QString& table, const QString& column) {
  // Empty, without querying, when there is no app or the connection is closed.
  if (table.isEmpty() || column.isEmpty() || !hasApp() || !app().DbConnection.isOpen()) return {};
  const db::Recordset rs =
      app().DbConnection.query(QStringLiteral("select 标题, 字段名, 类型 from 窗口设置 order by 类型, 位置, rowid"));
  const QString qualified = table + QLatin1Char('.') + column;
  for (const QVariantList& r : rs.rows()) {
    const QString head = expressionHead(r.value(1).toString());
    // An unqualified head matches only through the list type's own table.
    const bool found = sameName(head, qualified) ||
                       (sameName(head, column) && sameName(tableOfUnqualifiedList(r.value(2).toInt()), table));
    if (found) return r.value(0).toString().remove(QLatin1Char(' '));
  }
  return {};
}

std::optional<ColumnField> FieldOfRefusal(DbError e, const ColumnFields& fields) {
  // A refusal that names no column cannot be tied to a field, so the caller words it without a
  // caption.
  if (e.column.isEmpty()) return std::nullopt;
  for (const ColumnField& f : fields)
    if (matches(f, e)) return f;
  // Reached only when no caller field matches; the field built here has no box.
  const QString caption = ListColumnCaption(e.table, e.column);
  if (caption.isEmpty()) return std::nullopt;
  return ColumnField{e.column, caption, nullptr};
}

QString RefusedValueText(const DbError& e, const QString& caption) {
  const QString f = caption.isEmpty() ? QStringLiteral("输入的内容") : caption;
  switch (e.rule) {
    case ValueRule::NotNull:
      return f + QStringLiteral("不能为空");
    case ValueRule::Unique:
      return QStringLiteral("已有相同的") + f + QStringLiteral("，") + f + QStringLiteral("不能重复");
    case ValueRule::Type:
      if (e.columnType == QLatin1String("REAL")) return f + QStringLiteral("必须是数字");
      // The prefix also covers INTEGER.
      if (e.columnType.startsWith(QLatin1String("INT"))) return f + QStringLiteral("必须是整数");
      if (e.columnType == QLatin1String("TEXT")) return f + QStringLiteral("必须是文字");
      return f + QStringLiteral("的类型不对");
    case ValueRule::TooBig:
      return f + QStringLiteral("的内容太长");
    case ValueRule::Check: {
      // A length limit and a "<> ''" check together give one sentence, so neither hides the other.
      const int limit = db::CheckLengthLimit(e.check, e.column);
      const bool required = e.check.contains(QStringLiteral("<> ''"));
      if (limit > 0 && required)
        return f + QStringLiteral("不能为空，最多") + QString::number(limit) + QStringLiteral("个字");
      if (limit > 0) return values::TooLongText(f, limit);
      if (required) return f + QStringLiteral("不能为空");
      if (e.check.contains(QStringLiteral("typeof("), Qt::CaseInsensitive))
        return f + QStringLiteral("必须是不超过18位的数字");
      if (e.check.contains(QStringLiteral("GLOB"), Qt::CaseInsensitive)) return f + QStringLiteral("必须是日期");
      // A check that none of the tests above recognise falls through to the general sentence.
      break;
    }
    case ValueRule::None:
      break;
  }
  return f + QStringLiteral("的值不符合要求");
}

QString DatabaseErrorText(DbError e, const ColumnFields& fields) {
  switch (e.kind) {
    case ErrorKind::ValueRefused: {
      const std::optional<ColumnField> field = FieldOfRefusal(e, fields);
      return RefusedValueText(e, field ? field->caption : QString());
    }
    // What staff can mend themselves is said in their words alone.
    case ErrorKind::DiskFull:
      return QStringLiteral("磁盘已满（或数据库文件已达到系统允许的大小），请腾出磁盘空间后再试");
    case ErrorKind::ReadOnly:
      return QStringLiteral("数据库文件或它所在的磁盘只能读、不能写");
    case ErrorKind::NoPermission:
      return QStringLiteral("没有读写数据库文件或其文件夹的权限");
    case ErrorKind::IoError:
      return withOriginal(QStringLiteral("读写磁盘时出错"), e);
    case ErrorKind::Damaged:
      return withOriginal(QStringLiteral("数据库文件已损坏"), e);
    case ErrorKind::Busy:
      return withOriginal(QStringLiteral("数据库文件正被其他程序使用，请稍后再试"), e);
    case ErrorKind::Explained:
      return e.message;
    case ErrorKind::UnknownName:
    case ErrorKind::SyntaxError:
    case ErrorKind::Other:
    case ErrorKind::None:
      break;
  }
  // The program's own reasons are in Chinese already; the engine's get a Chinese sentence.
  if (!e.fromEngine && !e.message.isEmpty()) return e.message;
  return withOriginal(QStringLiteral("数据库操作没有完成"), e);
}

SupportNote SupportNoteFor(const DbError& e) {
  switch (e.kind) {
    case ErrorKind::ValueRefused:
    case ErrorKind::Explained:
    case ErrorKind::Busy:
    case ErrorKind::DiskFull:
    case ErrorKind::ReadOnly:
    case ErrorKind::NoPermission:
      return SupportNote::None;
    case ErrorKind::IoError:
    case ErrorKind::Damaged:
      return SupportNote::Machine;
    // Every other kind, including UnknownName, SyntaxError, Other and None, counts as a fault of
    // the program.
    default:
      return SupportNote::Program;
  }
}

}  // namespace sk
