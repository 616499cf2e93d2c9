#include "platform/files/UsableCores.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace sk::files {

namespace {

QByteArray readSmallFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.read(256).trimmed() : QByteArray();
}

// Cores of a quota of microseconds per period; 0 for none ("max", -1, unreadable).
int coresOf(qint64 quota, qint64 period) {
  if (quota <= 0 || period <= 0) return 0;
  return int(std::min<qint64>((quota + period - 1) / period, 1 << 20));
}

// 0 stands for no limit.
int smaller(int a, int b) { return a == 0 ? b : b == 0 ? a : std::min(a, b); }

// A group and the groups above it, as paths below the mount ("/a/b" → "/a/b", "/a", "").
// A quota set higher up binds the groups below it too.
QStringList groupAndAncestors(const QString& group) {
  QStringList out;
  QString g = QDir::cleanPath(QStringLiteral("/") + group);
  while (g != QLatin1String("/") && !g.isEmpty()) {
    out << g;
    g = g.left(g.lastIndexOf(QLatin1Char('/')));
  }
  out << QString();
  return out;
}

}  // namespace

int CgroupQuotaCores(const QString& cgroupRoot, const QString& procCgroup) {
  QFile f(procCgroup);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  int cores = 0;
  for (const QByteArray& line : f.readAll().split('\n')) {
    // "hierarchy:controllers:path"; the unified hierarchy (v2) is "0::path".
    const int first = line.indexOf(':');
    const int second = first < 0 ? -1 : line.indexOf(':', first + 1);
    if (second < 0) continue;
    const QByteArray controllers = line.mid(first + 1, second - first - 1);
    const QString group = QString::fromUtf8(line.mid(second + 1));
    const bool unified = line.left(first) == "0" && controllers.isEmpty();
    if (!unified && !controllers.split(',').contains("cpu")) continue;
    // The cpu hierarchy of v1 is mounted under its controllers' name ("cpu", "cpu,cpuacct").
    const QString mount = unified ? cgroupRoot : cgroupRoot + QLatin1Char('/') + QString::fromUtf8(controllers);
    for (const QString& g : groupAndAncestors(group)) {
      const QString dir = mount + g;
      if (unified) {
        const QList<QByteArray> max = readSmallFile(dir + QStringLiteral("/cpu.max")).split(' ');
        if (max.size() == 2) cores = smaller(cores, coresOf(max[0].toLongLong(), max[1].toLongLong()));
      } else {
        cores = smaller(cores, coresOf(readSmallFile(dir + QStringLiteral("/cpu.cfs_quota_us")).toLongLong(),
                                       readSmallFile(dir + QStringLiteral("/cpu.cfs_period_us")).toLongLong()));
      }
    }
  }
  return cores;
}

int UsableCores() {
  int cores = 0;
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
#endif
  // More cores than the mask above holds, or no mask to ask: the machine's count.
  if (cores <= 0) cores = int(std::thread::hardware_concurrency());
  return std::max(smaller(cores, CgroupQuotaCores()), 1);
}

}  // namespace sk::files
