// The backup packer keeps as many cores busy as the process may use, not as many as the
// machine has: a process bound to two cores (taskset, a container) packs on two.
#include "platform/files/PackedData.h"
#include "platform/files/ParallelDeflate.h"
#include "platform/files/SafeFile.h"
#include "platform/files/UsableCores.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sched.h>
#include <thread>

using namespace sk::files;

namespace {

// Binds the calling thread (and the threads it starts) to cores for its lifetime.
class BoundToCores {
 public:
  explicit BoundToCores(int cores) {
    sched_getaffinity(0, sizeof before_, &before_);
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu)
      if (CPU_ISSET(cpu, &before_)) {
        CPU_SET(cpu, &set);
        ++taken;
      }
    bound_ = CPU_COUNT(&set) == cores && sched_setaffinity(0, sizeof set, &set) == 0;
  }
  ~BoundToCores() { sched_setaffinity(0, sizeof before_, &before_); }
  bool bound() const { return bound_; }

 private:
  cpu_set_t before_;
  bool bound_ = false;
};

TEST(UsableCores, TheBackupPackerUsesTheTwoCoresTheProcessIsBoundTo) {
  if (std::thread::hardware_concurrency() < 3) GTEST_SKIP() << "the machine has fewer than three cores";
  BoundToCores two(2);
  ASSERT_TRUE(two.bound());
  // A quota of the process's control group below two cores would bind it further.
  const int quota = CgroupQuotaCores();
  const int expected = quota > 0 ? std::min(quota, 2) : 2;
  EXPECT_EQ(UsableCores(), expected);
  EXPECT_EQ(DeflateThreads(), expected);

  // Packed on those cores, the stream is the one plain zlib reads.
  QByteArray data;
  QRandomGenerator gen(5);
  while (data.size() < 5 * 1024 * 1024 + 123) data += QByteArray::number(gen.generate() % 1000) + ',';
  EXPECT_EQ(UnpackBytes(PackBytes(data)), std::optional<QByteArray>(data));
}

// Bound to one or two cores the packer has more blocks (of 1 MiB) in flight than threads; the file
// it writes is the same bytes on any number of cores, whether the last block is full or one byte.
TEST(UsableCores, APackedFileIsTheSameBytesOnOneTwoOrEveryCore) {
  constexpr qsizetype kMiB = 1024 * 1024;
  QTemporaryDir dir;
  const QString source = dir.filePath("data.mdb"), target = dir.filePath("data.bf");
  QByteArray text;
  QRandomGenerator gen(11);
  while (text.size() <= 7 * kMiB) text += QByteArray::number(gen.generate() % 100000) + (gen.bounded(8) ? ',' : '\n');
  for (const qsizetype size : {7 * kMiB, 7 * kMiB + 1}) {
    SCOPED_TRACE(size);
    const QByteArray data = text.left(size);
    ASSERT_TRUE(replaceFile(source, data));
    ASSERT_TRUE(PackFile(source, target, nullptr, 1));
    const QByteArray everyCore = readFile(target).value_or(QByteArray());
    EXPECT_EQ(UnpackBytes(everyCore), std::optional<QByteArray>(data));
    for (const int cores : {1, 2}) {
      BoundToCores bound(cores);
      if (!bound.bound()) continue;
      ASSERT_TRUE(PackFile(source, target, nullptr, 1));
      EXPECT_EQ(readFile(target), std::optional<QByteArray>(everyCore)) << cores << " cores";
    }
  }
}

// A CPU quota set on the process's group or a group above it, as the unified hierarchy (v2)
// and the cpu controller of v1 write it.
TEST(UsableCores, TheQuotaOfTheControlGroupCountsInWholeCores) {
  const struct {
    const char* name;
    QByteArray procCgroup;
    QList<std::pair<QString, QByteArray>> files;
    int cores;
  } cases[] = {
      {"v2 without a quota", "0::/shop/till\n", {{"shop/till/cpu.max", "max 100000"}, {"shop/cpu.max", "max 100000"}}, 0},
      {"v2 one and a half cores", "0::/shop/till\n", {{"shop/till/cpu.max", "150000 100000"}}, 2},
      {"v2 the group above binds", "0::/shop/till\n",
       {{"shop/till/cpu.max", "400000 100000"}, {"shop/cpu.max", "100000 100000"}}, 1},
      {"v2 a quota below one core", "0::/shop\n", {{"shop/cpu.max", "20000 100000"}}, 1},
      {"v1 cpu,cpuacct", "12:memory:/x\n4:cpu,cpuacct:/docker/abc\n",
       {{"cpu,cpuacct/docker/abc/cpu.cfs_quota_us", "300000"}, {"cpu,cpuacct/docker/abc/cpu.cfs_period_us", "100000"}}, 3},
      {"v1 without a quota", "3:cpu:/\n", {{"cpu/cpu.cfs_quota_us", "-1"}, {"cpu/cpu.cfs_period_us", "100000"}}, 0},
      {"no group file", "", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir root;
    for (const auto& [file, content] : c.files) {
      QDir().mkpath(QFileInfo(root.filePath(file)).absolutePath());
      ASSERT_TRUE(replaceFile(root.filePath(file), content + "\n"));
    }
    const QString proc = root.filePath("self-cgroup");
    if (!c.procCgroup.isEmpty()) ASSERT_TRUE(replaceFile(proc, c.procCgroup));
    EXPECT_EQ(CgroupQuotaCores(root.path(), proc), c.cores);
  }
}

}  // namespace
