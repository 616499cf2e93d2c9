#pragma once
// Small query, format and message routines that every window calls.
#include "frame/DatabaseErrorText.h"
#include "platform/calendar/LunarCalendar.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>

class QWidget;

namespace sk::ui {
class LunarDateBox;
}

namespace sk {

// Largest value of column in table as an integer (0 when the table is empty). The names must be
// plain identifiers; anything else gives 0.
long long QueryMaxValue(const QString& table, const QString& column);
// Rows of table matching condition (SQL written by the program, values as ? in args).
long long CountRows(const QString& table, const QString& condition, const QVariantList& args = {});

// True when the box holds nothing that shows (values::IsBlank); then a balloon points at it (the
// standard text unless message is given) and, with refocus, the focus goes back into it.
bool CheckRequiredField(QWidget* box, const QString& message = {}, bool refocus = false);
// The connection's last failure in the staff's words. A value the table refused is the message
// of its field: a balloon at the field's box when fields give one, else a message box; it never
// shows the database's text. Any other failure is an error box: a known reason of the machine in
// Chinese (DatabaseErrorText), and for faults of the program, a failing disk or a damaged file a
// support note naming the contact in [设置] 技术支持 of 配置.ini when one is set. fields: which field
// each column written is (columns not given take the lists' captions).
void ShowDatabaseError(QWidget* parent = nullptr, const ColumnFields& fields = {});
// The connection's last failure as ShowDatabaseError says it, after what a read could not
// give: "钱箱的结余和销售收入没有读出来：" + the reason.
void ShowDatabaseReadError(QWidget* parent, const QString& unread);
// A balloon pointing at (dx, dy) inside control.
void ShowBalloonTip(QWidget* control, const QString& text, int dx = 8, int dy = 2);

// Display forms: 2009/01/05 08:03:09, 2009/01/05, 星期一, 20090105.
QString FormatDateTime(const QDateTime& dt);
QString FormatDate(const QDate& d);
QString WeekdayName(const QDate& d);
QString DateDigitsText(const QDate& d);
// Lunar year, two-digit month and day as a lunar date box shows them: 2009/03/07.
QString LunarBoxDateText(int lunarYear, int lunarMonth, int lunarDay);
// The same for the lunar date of a solar date (the leap-month mark is dropped); empty outside
// the lunar calendar's range.
QString LunarBoxDateText(const QDate& solar);
// The same for the day a lunar date box holds.
QString LunarBoxDateText(const ui::LunarDateBox* box);

// The stored form of a lunar birthday (NLSR of customers and staff): the lunar year, month and
// day written as a date, "2023-02-30 00:00:00", so that a 30th is kept and the birthday lists
// compare month and day as they do for solar birthdays; a day of a leap month carries the time
// 01:00:00. Empty for an invalid date.
QString LunarBirthdayValue(const calendar::LunarDate& lunar);

// Mnemonic code: ASCII upper-cased, each Chinese character the initial of its pinyin (长袖 is
// CX), other characters kept.
QString MakeMnemonicCode(const QString& text);

// Posts keys to the focused widget, in the SendKeys notation ("{Esc}", "{Enter}", "abc").
void SendKeystrokes(const QString& keys);
// Opens a file or program with the desktop; failures are not reported.
void ShellOpen(const QString& path);
// Each component from 1 to 255.
QColor RandomColour();

}  // namespace sk
