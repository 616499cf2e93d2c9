#pragma once
// GBK (code page 936) where a byte count or a code of the old text form matters.
#include <QByteArray>
#include <QString>

namespace sk::text {

QByteArray toGbk(const QString& s);
QString fromGbk(const QByteArray& bytes);
// Number of bytes s takes in GBK (a CJK character counts 2).
int gbkByteCount(const QString& s);
// The longest prefix of s that fits in maxBytes GBK bytes, never splitting a character.
QString truncateToGbkBytes(const QString& s, int maxBytes);

}  // namespace sk::text
