#pragma once
// The birth date written in a Chinese identity-card number, which the customer and staff
// editors take as the birthday.
#include <QDate>
#include <QString>

namespace sk::sales {

// Eight characters YYYYMMDD: for 15 characters "19" and characters 7 to 12, for 18 characters
// characters 7 to 14 (1-based), otherwise empty. Lengths and places count GBK bytes, as an
// identity-card number is plain ASCII; nothing is checked.
QString BirthDateFromIdNumber(const QString& number);

// What a typed number (its outer blanks trimmed, full-width digits read as digits, as every
// typed number is) says of the birth date: the date, or, when the eight places are digits of no
// real day (30 February, month 13), the refusal that names the field. A number of another
// length, or one with other characters in those places, says neither.
struct IdNumberBirth {
  QDate date;
  QString refusal;
};
IdNumberBirth ReadIdNumberBirth(const QString& number);
// The refusal of ReadIdNumberBirth alone.
inline QString IdNumberBirthRefusal(const QString& number) { return ReadIdNumberBirth(number).refusal; }

}  // namespace sk::sales
