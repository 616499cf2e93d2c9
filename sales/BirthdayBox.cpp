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
}  // namespace

void StartBirthdayBox(ui::LunarDateBox* box, const QString& formCaption) {
  box->setViewMode(app().Settings.readInt(formCaption, QStringLiteral("农历主视图"), 0));
  const QDate today = CurrentDateTime().date();
  box->setDate(today);
  box->setProperty(kStartDay, today);
  box->setProperty(kStored, false);
}

void ShowStoredBirthday(ui::LunarDateBox* box, const QDate& birthday) {
  if (birthday.isValid() && box->setDate(birthday)) box->setProperty(kStored, true);
}

bool HasBirthday(const ui::LunarDateBox* box) {
  return box->property(kStored).toBool() || box->date() != box->property(kStartDay).toDate();
}

void TakeBirthdayOfIdNumber(ui::LunarDateBox* box, const QString& idNumber) {
  if (HasBirthday(box)) return;
  const QDate born = BirthDateOfIdNumber(idNumber);
  if (born.isValid()) box->setDate(born);
}

QVariantList BirthdayValues(const ui::LunarDateBox* box) {
  return {db::toDbDate(box->date()), LunarBirthdayValue(box->lunarDate())};
}

}  // namespace sk::sales
