#pragma once
// The condition language of the combined search. A condition exists in two forms:
// - the display form (ConditionText), which the operator sees, edits and saves: captions and
//   the words 包含 and 范围 in square brackets, the connectors (并且) and (或者), text values
//   between the full-width quotes ‘ and ’, dates between # signs;
// - the SQL form (ConditionSql), the body of a WHERE clause in which the full-width quotes
//   still mark the values; RestoreApostrophes makes it ready for the database.
// Inside a value, an apostrophe is written twice and so is the closing quote ’, so that
// nothing typed into a value can end it: a value stays a value in both forms and in SQL.
#include "lists/ListColumns.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QTextEdit;

namespace sk::lists {

// The pages of the condition editor, by 选择夹id of [窗口设置].
enum ConditionKind {
  DateCondition = 0,          // 时间0
  TextCondition = 1,          // 文本1
  NumberCondition = 2,        // 数值2
  CategoryTreeCondition = 3,  // 类别树3 (no searchable field carries it)
  CategoryBoxCondition = 4,   // 类别框4
  SexCondition = 5,           // 男女5 (no searchable field carries it)
};
constexpr int kConditionKindCount = 6;

inline constexpr QChar kOpenQuote = QChar(0x2018);   // ‘
inline constexpr QChar kCloseQuote = QChar(0x2019);  // ’

// The operator list of a page, its special form (范围, 包含, =%) first; empty for 男女5.
QStringList ConditionOperators(int kind);

// One condition as the editor holds it.
struct ConditionParts {
  int kind = TextCondition;
  QString caption;
  int operatorIndex = 0;  // entry of ConditionOperators(kind)
  QString value1, value2;  // text, number and choice pages
  QDate date1, date2;      // date page
};

// The body of one condition in display form ("[姓名] [包含] ‘%王%’"), or an empty text when
// the page composes none (类别树3, 男女5). A number that is not a plain number is written
// as a quoted value, so that it cannot become part of the statement.
QString ComposeConditionBody(const ConditionParts& c);

// Where the caret stands when a condition is inserted.
enum class CaretPlace {
  AtStart,    // position 0 of the box
  EndOfLine,  // at the end of a line that holds text
  Elsewhere,  // inside a line, or on an empty line
};
// Seven blanks without a connector or at the start; "(并且) " in place; CR LF + "(并且) "
// at the end of a line.
QString ConditionPrefix(const QString& connector, CaretPlace where);

// text between ‘ and ’, its apostrophes and closing quotes doubled.
QString QuoteConditionValue(const QString& text);

// The captions of one list kind and the SQL expression each stands for.
class CaptionColumnMap {
 public:
  CaptionColumnMap() = default;
  // From the rows of a list type: each caption stands for its field without the alias; a
  // plain "TABLE.COLUMN" is shortened to the column, any other expression is bracketed.
  explicit CaptionColumnMap(const std::vector<ListColumnSpec>& specs);
  // Reads [窗口设置] for the list kind (2, 3, 4, 11, 12, 13).
  static CaptionColumnMap forListKind(int kind);

  void add(const QString& caption, const QString& expression) { map_.insert(caption, expression); }
  std::optional<QString> expression(const QString& caption) const;

 private:
  QHash<QString, QString> map_;
};

// The SQL form of a display form. Outside values: line breaks become blanks, [包含] like,
// [范围] BETWEEN, (并且) and, (或者) or, [ID] ID, each known caption its expression, and a
// date #2009/01/05# the quoted date text ‘2009-01-05 00:00:00’; values are left as they are,
// but for the value after [包含]: the text between its "%" signs is contained as it stands
// (‘%50%棉%’ becomes ‘%50\%棉%’ escape ‘\’). Unknown captions keep their brackets (the
// database then names them).
QString TranslateConditionToSql(const QString& text, const CaptionColumnMap& map);

// The SQL form ready for the database: the quotes around each value become apostrophes and
// the value's content a proper SQL text (a doubled ’ becomes one, every apostrophe ends up
// doubled). Text outside values is left unchanged.
QString RestoreApostrophes(const QString& sql);

// The coloured runs of a display form, in order: every "[…]" blue, then every "(…)" red
// (so a caption inside parentheses ends up red). Positions are character positions.
struct ColourRun {
  int start = 0;
  int length = 0;
  QColor colour;
  bool operator==(const ColourRun&) const = default;
};
QList<ColourRun> ConditionColourRuns(const QString& text);

// Recolours the box: plain format everywhere, then the runs in "宋体" 9 points; the caret
// ends after the last character.
void ColourConditionText(QTextEdit* box);

}  // namespace sk::lists
