#pragma once
// The birthday box of the customer and staff editors. It starts on today, which stands for
// "no birthday": a box still on today stores none. An identity-card number fills it while it
// is still on today.
#include <QString>
#include <QVariantList>

namespace sk::ui {
class LunarDateBox;
}

namespace sk::sales {

// Today, in the view (农历主视图) the form's settings under formCaption keep.
void StartBirthdayBox(ui::LunarDateBox* box, const QString& formCaption);
bool HasBirthday(const ui::LunarDateBox* box);
// The birth date of the number, unless a birthday is chosen already; a number of another length,
// or digits that are no real day, leave the box as it is.
void TakeBirthdayOfIdNumber(ui::LunarDateBox* box, const QString& idNumber);
// GLSR and NLSR as stored.
QVariantList BirthdayValues(const ui::LunarDateBox* box);

}  // namespace sk::sales
