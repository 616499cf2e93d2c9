#pragma once
// How many cores this process may keep busy: a machine's core count says nothing when the
// process is bound to fewer (taskset, a container's cpuset or CPU quota).
#include <QString>

namespace sk::files {

// The cores of the calling thread's affinity mask (which threads it starts inherit), fewer when
// a CPU quota of the process's control group allows less. At least 1.
int UsableCores();

// The cores a CPU quota of the process's control group allows (quota / period, rounded up),
// the smallest along its group and the groups above it; 0 when none is set or none can be read.
// cgroupRoot and procCgroup stand in for /sys/fs/cgroup and /proc/self/cgroup (tests).
int CgroupQuotaCores(const QString& cgroupRoot = QStringLiteral("/sys/fs/cgroup"),
                     const QString& procCgroup = QStringLiteral("/proc/self/cgroup"));

}  // namespace sk::files
