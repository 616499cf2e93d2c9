#pragma once
// The birth date an identity-card number holds: a 15-character number has the two-digit year,
// month and day at characters 7 to 12 (the year in the 1900s), an 18-character one the four-digit
// year, month and day at characters 7 to 14.
#include <QDate>
#include <QString>

namespace sk::sales {

// "19870607" for a number of 15 or 18 characters (blanks around it trimmed), else empty.
QString BirthDateFromIdNumber(const QString& idNumber);
// The same as a date; invalid when the number holds no real date.
QDate BirthDateOfIdNumber(const QString& idNumber);

}  // namespace sk::sales
