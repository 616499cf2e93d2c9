#pragma once
// Setting the computer's clock from the login window's date box. Tried only with the right to
// do so; a refusal stays silent.
#include <QDateTime>
#include <functional>

namespace sk {

// Sets the system date to date, keeping the time of day. False when not allowed or refused.
bool SetSystemDate(const QDate& date);
// Tests replace the real clock setter; an empty function restores it.
void setSystemDateSetter(std::function<bool(const QDateTime&)> setter);

}  // namespace sk
