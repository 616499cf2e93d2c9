/*
 * Sets the system date through a replaceable setter. SetSystemDate combines the new date with the
 * current time of day. It passes the result to the function installed by setSystemDateSetter or,
 * when none is installed, to setRealClock. On Linux the real setter checks the process's
 * CAP_SYS_TIME capability before calling clock_settime; elsewhere it returns false.
 */
#include "frame/SystemClock.h"

#include <QFile>
#include <ctime>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace sk {

namespace {

// Empty unless a setter has been installed; an empty function falls back to the real clock.
std::function<bool(const QDateTime&)> g_setter;

#ifdef Q_OS_LINUX
// CAP_SYS_TIME (bit 25) in the effective set of this process.
bool maySetClock() {
  QFile status(QStringLiteral("/proc/self/status"));
  // Without /proc, only an effective root user counts as allowed.
  if (!status.open(QIODevice::ReadOnly)) return geteuid() == 0;
  while (!status.atEnd()) {
    const QByteArray line = status.readLine();
    if (line.startsWith("CapEff:")) {
      bool ok = false;
      // The field is hex, so a value such as 0000003fffffffff has bit 25 set and is allowed. A
      // line that does not parse counts as not allowed.
      const qulonglong caps = line.mid(7).trimmed().toULongLong(&ok, 16);
      return ok && (caps & (1ULL << 25));
    }
  }
  return false;
}

bool setRealClock(const QDateTime& when) {
  if (!maySetClock()) return false;
  // Zero-initialised, so tv_nsec is 0 and the clock lands on a whole second.
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(when.toSecsSinceEpoch());
  return clock_settime(CLOCK_REALTIME, &ts) == 0;
}
#else
bool setRealClock(const QDateTime&) { return false; }
#endif

}  // namespace

bool SetSystemDate(const QDate& date) {
  if (!date.isValid()) return false;
  const QDateTime when(date, QTime::currentTime());
  return g_setter ? g_setter(when) : setRealClock(when);
}

void setSystemDateSetter(std::function<bool(const QDateTime&)> setter) { g_setter = std::move(setter); }

}  // namespace sk
