#include "tests/support/FullDisk.h"

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

namespace sk::test {

FileSizeLimit::FileSizeLimit(qint64 limit) {
  rlimit r{};
  getrlimit(RLIMIT_FSIZE, &r);
  previous_ = r.rlim_cur;
  // The signal would end the process; the failed write is what the code must see.
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  r.rlim_cur = rlim_t(limit);
  setrlimit(RLIMIT_FSIZE, &r);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit r{};
  getrlimit(RLIMIT_FSIZE, &r);
  r.rlim_cur = rlim_t(previous_);
  setrlimit(RLIMIT_FSIZE, &r);
  std::signal(SIGXFSZ, previousHandler_);
}

WithoutWriteRights::WithoutWriteRights() {
  if (geteuid() == 0) switched_ = seteuid(65534) == 0;  // nobody
}

WithoutWriteRights::~WithoutWriteRights() {
  if (switched_ && seteuid(0) != 0) std::abort();  // every later test would run without rights
}

}  // namespace sk::test
