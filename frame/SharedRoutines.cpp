/*
 * Shared helpers for the windows. They count rows and take maxima through the app's connection,
 * and build error boxes from the connection's last error. They also write dates and lunar dates in
 * the program's fixed texts and post synthetic keystrokes. The error routines copy lastDbError
 * before doing anything that might run another query. Keystrokes go to the focused widget, else to
 * the active window, as posted press and release pairs, so they are handled after the caller
 * returns.
 */
#include "frame/SharedRoutines.h"

#include "frame/App.h"
#include "platform/calendar/LunarCalendar.h"
#include "platform/files/Launcher.h"
#include "platform/prompts/Prompts.h"
#include "platform/text/Pinyin.h"
#include "ui/FieldRefusal.h"
#include "ui/LunarDateBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QWidget>

namespace sk {

namespace {

// 5 gives "05" and 12 gives "12"; only the last two characters are kept.
QString twoDigits(int n) { return QStringLiteral("0%1").arg(n).right(2); }


struct KeyName {
  const char* name;
  Qt::Key key;
};

// The brace names that SendKeystrokes knows, matched after upper-casing; ENTER posts Return.
const KeyName kKeyNames[] = {
    {"ESC", Qt::Key_Escape},     {"ESCAPE", Qt::Key_Escape}, {"ENTER", Qt::Key_Return},
    {"TAB", Qt::Key_Tab},        {"DEL", Qt::Key_Delete},    {"DELETE", Qt::Key_Delete},
    {"BS", Qt::Key_Backspace},   {"BACKSPACE", Qt::Key_Backspace}, {"HOME", Qt::Key_Home},
    {"END", Qt::Key_End},        {"PGUP", Qt::Key_PageUp},   {"PGDN", Qt::Key_PageDown},
    {"UP", Qt::Key_Up},          {"DOWN", Qt::Key_Down},     {"LEFT", Qt::Key_Left},
    {"RIGHT", Qt::Key_Right},    {"INSERT", Qt::Key_Insert}, {"INS", Qt::Key_Insert},
};

// Whole numbers as they are; floats truncated toward zero (QVariant would round them).
long long toInteger(const QVariant& v) {
  // 3.9 gives 3 and -3.9 gives -3.
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return static_cast<long long>(v.toDouble());
  return v.toLongLong();
}

void postKey(QWidget* target, int key, const QString& text) {
  // Posted, not sent: the event queue owns each event and delivers the pair after the current
  // handler returns.
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

// A failure's text as an error box, with the support note the failure needs.
void showFailure(QWidget* parent, const db::DbError& error, QString text) {
  const SupportNote note = SupportNoteFor(error);
  // With no note the failure text is shown alone.
  if (note != SupportNote::None) {
    // Who to call is the shop's own business: [设置] 技术支持 of 配置.ini, else a plain sentence.
    QString contact = app().Settings.read(QStringLiteral("设置"), QStringLiteral("技术支持")).trimmed();
    if (contact.isEmpty()) contact = QStringLiteral("请记下以上信息，与为本店安装和维护本软件的人员联系。");
    text += note == SupportNote::Program ? QStringLiteral("\n（程序出错，请联系作者处理：")
                                         : QStringLiteral("\n（电脑的磁盘或文件出了问题，请找人检查电脑：");
    text += contact + QStringLiteral("）");
  }
  prompts::prompts().message(parent, text, QStringLiteral("出错信息："), prompts::Icon::Exclamation);
}

}  // namespace

long long QueryMaxValue(const QString& table, const QString& column) {
  // A name that isSafeIdentifier refuses, and an empty table whose max is NULL, both give 0.
  if (!db::isSafeIdentifier(table) || !db::isSafeIdentifier(column)) return 0;
  const db::Recordset r =
      app().DbConnection.query(QStringLiteral("select max(%1) from %2").arg(column, table));
  return toInteger(r.scalar(0));
}

long long CountRows(const QString& table, const QString& condition, const QVariantList& args) {
  if (!db::isSafeIdentifier(table)) return 0;
  QString sql = QStringLiteral("select count(*) from %1").arg(table);
  // The condition is appended as written, with args bound to its placeholders; a blank condition
  // counts every row.
  if (!condition.trimmed().isEmpty()) sql += QStringLiteral(" where ") + condition;
  return toInteger(app().DbConnection.query(sql, args).scalar(0));
}

bool CheckRequiredField(QWidget* box, const QString& message, bool refocus) {
  // Returns true when the field is blank and a tip was shown, and false when the field holds text.
  if (!values::IsBlank(ui::FieldText(box))) return false;
  ShowBalloonTip(box, message.isEmpty() ? QStringLiteral("此处不能为空，请重新填写！[后面带*的都不能为空]") : message);
  if (refocus && box) box->setFocus();
  return true;
}

void ShowDatabaseError(QWidget* parent, const ColumnFields& fields) {
  // A copy: finding the refused field's caption runs a query that may set the last error anew.
  const db::DbError error = app().DbConnection.lastDbError();
  // A refused value is reported at its field when fields name that field with a box, otherwise in
  // a message box. Other errors get the database text and the support note.
  if (error.kind == db::ErrorKind::ValueRefused) {
    const std::optional<ColumnField> field = FieldOfRefusal(error, fields);
    const QString text = RefusedValueText(error, field ? field->caption : QString());
    if (field && field->box) ui::RefuseAtField(field->box, text);
    else prompts::prompts().message(parent, text, QStringLiteral("出错信息："), prompts::Icon::Exclamation);
    return;
  }
  showFailure(parent, error, DatabaseErrorText(error, fields));
}

void ShowDatabaseReadError(QWidget* parent, const QString& unread) {
  const db::DbError error = app().DbConnection.lastDbError();
  showFailure(parent, error, unread + QStringLiteral("没有读出来：") + DatabaseErrorText(error));
}

void ShowBalloonTip(QWidget* control, const QString& text, int dx, int dy) {
  if (!control) return;
  // dx and dy are offsets from the control's top-left, mapped to the screen.
  prompts::prompts().balloon(control, control->mapToGlobal(QPoint(dx, dy)), text);
}

QString FormatDateTime(const QDateTime& dt) {
  const QTime t = dt.time();
  // Gives year/month/day hour:minute:second, with every part but the year in two digits.
  return FormatDate(dt.date()) + QLatin1Char(' ') + twoDigits(t.hour()) + QLatin1Char(':') + twoDigits(t.minute()) +
         QLatin1Char(':') + twoDigits(t.second());
}

QString FormatDate(const QDate& d) {
  return QString::number(d.year()) + QLatin1Char('/') + twoDigits(d.month()) + QLatin1Char('/') + twoDigits(d.day());
}

QString WeekdayName(const QDate& d) {
  static const QString names[] = {QStringLiteral("星期天"), QStringLiteral("星期一"), QStringLiteral("星期二"),
                                  QStringLiteral("星期三"), QStringLiteral("星期四"), QStringLiteral("星期五"),
                                  QStringLiteral("星期六")};
  // An invalid date gives empty text; a valid Sunday's 7 wraps to index 0.
  if (!d.isValid()) return {};
  return names[d.dayOfWeek() % 7];  // Qt counts Monday 1 … Sunday 7
}

// The same year, month and day with no separators, eight characters for a four-digit year.
QString DateDigitsText(const QDate& d) { return QString::number(d.year()) + twoDigits(d.month()) + twoDigits(d.day()); }

QString LunarBoxDateText(int lunarYear, int lunarMonth, int lunarDay) {
  return QString::number(lunarYear) + QLatin1Char('/') + twoDigits(lunarMonth) + QLatin1Char('/') + twoDigits(lunarDay);
}

QString LunarBoxDateText(const QDate& solar) {
  const calendar::LunarDate lunar = calendar::solarToLunar(solar);
  if (!lunar.isValid()) return {};
  return LunarBoxDateText(lunar.year, lunar.month, lunar.day);
}

QString LunarBoxDateText(const ui::LunarDateBox* box) {
  if (!box) return {};
  const calendar::LunarDate lunar = box->lunarDate();
  return lunar.isValid() ? LunarBoxDateText(lunar.year, lunar.month, lunar.day) : QString();
}

QString LunarBirthdayValue(const calendar::LunarDate& lunar) {
  // The value has the form year-month-day hour:00:00, with the year padded to four digits and the
  // hour 01 for a leap month, 00 otherwise. Years outside 1 to 9999 give empty text.
  if (!lunar.isValid() || lunar.year < 1 || lunar.year > 9999) return {};
  return QStringLiteral("%1-%2-%3 %4:00:00")
      .arg(lunar.year, 4, 10, QLatin1Char('0'))
      .arg(twoDigits(lunar.month), twoDigits(lunar.day), lunar.leapMonth ? QStringLiteral("01") : QStringLiteral("00"));
}

QString MakeMnemonicCode(const QString& text) { return text::mnemonicCode(text); }

void SendKeystrokes(const QString& keys) {
  QWidget* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  if (!target) return;
  // A brace group names a key, such as {TAB} or {F5}. A name that is neither in the table nor F1
  // to F12 posts nothing but is still used up. A '{' with no closing brace is typed as itself.
  for (int i = 0; i < keys.size(); ++i) {
    if (keys[i] == QLatin1Char('{')) {
      const int close = keys.indexOf(QLatin1Char('}'), i + 1);
      if (close > i) {
        const QString name = keys.mid(i + 1, close - i - 1).toUpper();
        for (const KeyName& k : kKeyNames)
          if (name == QLatin1String(k.name)) postKey(target, k.key, {});
        if (name.size() >= 2 && name[0] == QLatin1Char('F')) {
          bool ok = false;
          const int n = name.mid(1).toInt(&ok);
          if (ok && n >= 1 && n <= 12) postKey(target, Qt::Key_F1 + n - 1, {});
        }
        i = close;
        continue;
      }
    }
    if (keys[i] == QLatin1Char('~')) {
      // '~' stands for Enter.
      postKey(target, Qt::Key_Return, {});
      continue;
    }
    const QChar ch = keys[i];
    const bool latin = ch.unicode() < 0x80 && ch.isLetter();
    // ASCII letters map to Key_A to Key_Z by their upper case, with the typed character as text,
    // so 'b' posts Key_B with text "b". Other characters use their upper-case code point as the
    // key.
    postKey(target, latin ? Qt::Key_A + (ch.toUpper().unicode() - 'A') : ch.toUpper().unicode(), QString(ch));
  }
}

void ShellOpen(const QString& path) { files::launcher().open(path); }

QColor RandomColour() {
  auto* g = QRandomGenerator::global();
  // Each channel is 1 to 255, so no component is ever zero.
  return QColor(g->bounded(1, 256), g->bounded(1, 256), g->bounded(1, 256));
}

}  // namespace sk
