#pragma once
// Faults of the file system made real for a test, without mounting anything.
#include <QtGlobal>

namespace sk::test {

// While it lives, no file of this process may grow past limit bytes: the kernel refuses such a
// write (EFBIG) just where a full disk refuses one (ENOSPC), buffered or not. Reading, and
// writing below the limit, go on as before.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(qint64 limit);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  unsigned long long previous_ = 0;
  void (*previousHandler_)(int) = nullptr;
};

// While it lives, this process lacks the right to write where the file modes forbid it, as a
// shop's user account does (root, which may write anywhere, acts as another user meanwhile).
class WithoutWriteRights {
 public:
  WithoutWriteRights();
  ~WithoutWriteRights();
  WithoutWriteRights(const WithoutWriteRights&) = delete;
  WithoutWriteRights& operator=(const WithoutWriteRights&) = delete;

 private:
  bool switched_ = false;
};

}  // namespace sk::test
