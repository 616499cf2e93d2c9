#include "sales/BirthdayBox.h"

#include "frame/App.h"
#include "frame/SharedRoutines.h"
#include "platform/db/Connection.h"
#include "sales/Clock.h"
#include "sales/IdentityCard.h"
#include "ui/LunarDateBox.h"

namespace sk::sales {

namespace {
// Kept on the box, so that every editor asks alike: the day it started on, and whether it shows
// a stored birthday.
const char* const kStartDay = "birthdayStartDay";
const char* const kStored = "birthdayStored";
// The date an identity-card number put there: the next number may put another.
const char* const kFromNumber = "birthdayFromNumber";
}  // namespace

void StartBirthdayBox(ui::LunarDateBox* box, const QString& formCaption) {
  box->setViewMode(app().Settings.readInt(formCaption, QStringLiteral("农历主视图"), 0));
  const QDate today = CurrentDateTime().date();
  box->setDate(today);
  box->setProperty(kStartDay, today);
  box->setProperty(kStored, false);
  box->setProperty(kFromNumber, QDate());
}

void ShowStoredBirthday(ui::LunarDateBox* box, const QDate& birthday) {
  if (birthday.isValid() && box->setDate(birthday)) box->setProperty(kStored, true);
}

bool HasBirthday(const ui::LunarDateBox* box) {
  return box->property(kStored).toBool() || box->date() != box->property(kStartDay).toDate();
}

QString TakeBirthdayOfIdNumber(ui::LunarDateBox* box, const QString& idNumber) {
  const IdNumberBirth born = ReadIdNumberBirth(idNumber);
  const QDate fromNumber = box->property(kFromNumber).toDate();
  const bool free = !HasBirthday(box) ||
                    (!box->property(kStored).toBool() && fromNumber.isValid() && box->date() == fromNumber);
  if (free && born.date.isValid() && box->setDate(born.date)) box->setProperty(kFromNumber, born.date);
  return born.refusal;
}

QVariantList BirthdayValues(const ui::LunarDateBox* box) {
  return {db::toDbDate(box->date()), LunarBirthdayValue(box->lunarDate())};
}

}  // namespace sk::sales
