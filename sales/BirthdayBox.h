#pragma once
// The birthday box of the customer and staff editors. It starts on today, which stands for
// "no birthday": a box still on the day it started stores none. A stored birthday shown in it
// stays a birthday, so that it is saved as the box shows it, today's date included. An
// identity-card number fills it while it still shows its first day, or the date an earlier
// number gave it; a birthday stored or chosen stays.
#include <QDate>
#include <QString>
#include <QVariantList>

namespace sk::ui {
class LunarDateBox;
}

namespace sk::sales {

// Today, in the view (农历主视图) the form's settings under formCaption keep.
void StartBirthdayBox(ui::LunarDateBox* box, const QString& formCaption);
// A record's stored birthday (an invalid or out-of-range date leaves the box without one).
void ShowStoredBirthday(ui::LunarDateBox* box, const QDate& birthday);
bool HasBirthday(const ui::LunarDateBox* box);
// The birth date of the number (ReadIdNumberBirth), unless a birthday is stored or chosen
// already; a number that gives no date leaves the box as it is. Returns the number's refusal
// (digits of no real day), else empty.
QString TakeBirthdayOfIdNumber(ui::LunarDateBox* box, const QString& idNumber);
// GLSR and NLSR as stored.
QVariantList BirthdayValues(const ui::LunarDateBox* box);

}  // namespace sk::sales
