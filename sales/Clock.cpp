#include "sales/Clock.h"

namespace sk::sales {

namespace {
std::function<QDateTime()>& clock() {
  static std::function<QDateTime()> c;
  return c;
}
}  // namespace

QDateTime CurrentDateTime() {
  if (clock()) return clock()();
  // Stored times have whole seconds; so has "now", or a time would pass before it is reached.
  QDateTime now = QDateTime::currentDateTime();
  now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
  return now;
}

void setClockForTests(std::function<QDateTime()> c) { clock() = std::move(c); }

}  // namespace sk::sales
