#include "sales/BirthdayBox.h"

#include "frame/App.h"
#include "frame/SharedRoutines.h"
#include "platform/db/Connection.h"
#include "sales/Clock.h"
#include "sales/IdentityCard.h"
#include "ui/LunarDateBox.h"

namespace sk::sales {

void StartBirthdayBox(ui::LunarDateBox* box, const QString& formCaption) {
  box->setViewMode(app().Settings.readInt(formCaption, QStringLiteral("农历主视图"), 0));
  box->setDate(CurrentDateTime().date());
}

bool HasBirthday(const ui::LunarDateBox* box) { return box->date() != CurrentDateTime().date(); }

void TakeBirthdayOfIdNumber(ui::LunarDateBox* box, const QString& idNumber) {
  if (HasBirthday(box)) return;
  const QDate born = BirthDateOfIdNumber(idNumber);
  if (born.isValid()) box->setDate(born);
}

QVariantList BirthdayValues(const ui::LunarDateBox* box) {
  return {db::toDbDate(box->date()), LunarBirthdayValue(box->lunarDate())};
}

}  // namespace sk::sales
