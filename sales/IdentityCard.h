#pragma once
// The birth date written in a Chinese identity-card number, which the customer and staff
// editors take as the birthday.
#include <QDate>
#include <QString>

namespace sk::sales {

// Eight digits YYYYMMDD: for 15 characters "19" and characters 7 to 12, for 18 characters
// characters 7 to 14 (1-based), otherwise empty. Lengths and places count GBK bytes, as an
// identity-card number is plain ASCII; nothing is checked.
QString BirthDateFromIdNumber(const QString& number);
// The birth date of a number (its outer blanks trimmed); an invalid date when the number has
// no such place or its digits are no real day.
QDate BirthDateOfIdNumber(const QString& number);

}  // namespace sk::sales
