#include "sales/IdentityCard.h"

namespace sk::sales {

QString BirthDateFromIdNumber(const QString& idNumber) {
  const QString n = idNumber.trimmed();
  if (n.size() == 15) return QStringLiteral("19") + n.mid(6, 6);
  if (n.size() == 18) return n.mid(6, 8);
  return {};
}

QDate BirthDateOfIdNumber(const QString& idNumber) {
  const QString digits = BirthDateFromIdNumber(idNumber);
  for (QChar c : digits)
    if (!c.isDigit()) return {};
  return QDate::fromString(digits, QStringLiteral("yyyyMMdd"));
}

}  // namespace sk::sales
