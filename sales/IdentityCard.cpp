#include "sales/IdentityCard.h"

#include "platform/text/Gbk.h"

namespace sk::sales {

QString BirthDateFromIdNumber(const QString& number) {
  const QByteArray bytes = text::toGbk(number);
  if (bytes.size() == 15) return QStringLiteral("19") + text::fromGbk(bytes.mid(6, 6));
  if (bytes.size() == 18) return text::fromGbk(bytes.mid(6, 8));
  return {};
}

QDate BirthDateOfIdNumber(const QString& number) {
  const QString digits = BirthDateFromIdNumber(number.trimmed());
  if (digits.size() != 8) return {};
  for (const QChar c : digits)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
  return QDate::fromString(digits, QStringLiteral("yyyyMMdd"));
}

}  // namespace sk::sales
