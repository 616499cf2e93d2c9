/*
 * Reads the birth date out of an identity-card number: digits cut from fixed byte places, checked
 * to be digits and then a real calendar day.
 */
#include "sales/IdentityCard.h"

#include "platform/text/Gbk.h"
#include "platform/text/TypedValues.h"

namespace sk::sales {

QString BirthDateFromIdNumber(const QString& number) {
  const QByteArray bytes = text::toGbk(number);
  if (bytes.size() == 15) return QStringLiteral("19") + text::fromGbk(bytes.mid(6, 6));
  if (bytes.size() == 18) return text::fromGbk(bytes.mid(6, 8));
  return {};
}

IdNumberBirth ReadIdNumberBirth(const QString& number) {
  // The check character X may come full width from an input method as well.
  QString typed = values::HalfWidthTyped(number).trimmed();
  typed.replace(QChar(0xFF38), QLatin1Char('X')).replace(QChar(0xFF58), QLatin1Char('x'));
  const QString digits = BirthDateFromIdNumber(typed);
  // Another length gives an empty string, and any non-digit in the eight places ends here too,
  // with neither a date nor a refusal.
  if (digits.size() != 8) return {};
  for (const QChar c : digits)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
  // Digits of no real day, such as 20230230, give an invalid date and so the refusal.
  const QDate date = QDate::fromString(digits, QStringLiteral("yyyyMMdd"));
  if (date.isValid()) return {date, {}};
  return {{}, QStringLiteral("身份证号码中的出生日期“") + digits + QStringLiteral("”不存在，请纠正！")};
}

}  // namespace sk::sales
