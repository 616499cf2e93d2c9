#pragma once
// The date and time the daily business works with: the computer's clock to the second, or the
// clock a test sets.
#include <QDateTime>
#include <functional>

namespace sk::sales {

QDateTime CurrentDateTime();
// Tests step through time with their own clock; an empty function goes back to the computer's.
void setClockForTests(std::function<QDateTime()> clock);

}  // namespace sk::sales
