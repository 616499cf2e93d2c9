/*
 * Tests the per-folder instance lock: one InstanceLock at a time holds a folder, acquiring again
 * keeps it, and release or destruction frees it for another lock. A path that is a file gives
 * CannotWrite with an error text.
 */
#include "platform/files/InstanceLock.h"

#include "platform/files/SafeFile.h"
#include "tests/support/TempProgramDir.h"

#include <gtest/gtest.h>

using sk::files::InstanceLock;
using Result = sk::files::InstanceLock::Result;

TEST(InstanceLock, OneHolderPerFolderUntilItLetsGo) {
  sk::test::TempProgramDir dir, other;
  InstanceLock first, second;
  ASSERT_EQ(first.acquire(dir.path()), Result::Acquired);
  EXPECT_EQ(first.acquire(dir.path()), Result::Acquired) << "taking it again keeps it";
  EXPECT_EQ(second.acquire(dir.path()), Result::HeldByAnother);
  // The path with "/." appended names the same folder, so it is still refused.
  EXPECT_EQ(second.acquire(dir.path() + "/."), Result::HeldByAnother) << "the same folder by another name";
  EXPECT_EQ(second.acquire(other.path()), Result::Acquired) << "another folder is free";
  second.release();

  first.release();
  EXPECT_FALSE(first.isHeld());
  EXPECT_EQ(second.acquire(dir.path()), Result::Acquired);
  EXPECT_EQ(first.acquire(dir.path()), Result::HeldByAnother);
  {
    // Destroying a holder frees its folder: first can then take other with no release call.
    InstanceLock gone;
    EXPECT_EQ(gone.acquire(other.path()), Result::Acquired);
  }  // ends with its holder
  EXPECT_EQ(first.acquire(other.path()), Result::Acquired);
}

TEST(InstanceLock, FolderThatCannotHoldTheLockFileIsReported) {
  sk::test::TempProgramDir dir;
  ASSERT_TRUE(sk::files::replaceFile(dir.file("data.mdb"), "x"));
  InstanceLock lock;
  EXPECT_EQ(lock.acquire(dir.file("data.mdb")), Result::CannotWrite);  // a file is no folder
  EXPECT_FALSE(lock.errorString().isEmpty());
  EXPECT_FALSE(lock.isHeld());
}
