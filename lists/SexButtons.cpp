/*
 * Makes the pair of sex radio buttons on one layout row and reads or sets the stored "男"/"女" text
 * through them.
 */
#include "lists/SexButtons.h"

#include <QHBoxLayout>
#include <QRadioButton>

namespace sk::lists {

namespace {
const QString kMale = QStringLiteral("男");
const QString kFemale = QStringLiteral("女");
}  // namespace

// Anything other than 男 being checked reads as 女.
QString SexButtons::text() const { return male->isChecked() ? kMale : kFemale; }

// Only an exact "女" checks 女; checking one button clears the other.
void SexButtons::show(const QString& stored) const { (stored == kFemale ? female : male)->setChecked(true); }

SexButtons MakeSexButtons(QWidget* parent) {
  SexButtons s;
  // Two radio buttons of one parent: choosing one clears the other.
  s.male = new QRadioButton(kMale, parent);
  s.male->setObjectName(QStringLiteral("男选"));
  s.male->setChecked(true);
  s.female = new QRadioButton(kFemale, parent);
  s.female->setObjectName(QStringLiteral("女选"));
  s.row = new QHBoxLayout;
  s.row->setContentsMargins(0, 0, 0, 0);
  s.row->addWidget(s.male);
  s.row->addWidget(s.female);
  s.row->addStretch(1);
  return s;
}

}  // namespace sk::lists
