// The page caches' memory budget: one set before any work beside the window thread has started
// holds once the first worker starts (the default is put in only where no budget was set).
#include "platform/db/BesideWork.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace db = sk::db;

namespace {

// In a process of its own, so that no worker has started before the budget is set.
void budgetSetBeforeTheFirstWorker() {
  db::SetMemoryBudget(12345);
  auto job = db::BesideWorkers::instance().start({}, 0, [](db::Connection&) {}, {});
  job->wait();
  std::exit(db::MemoryBudget() == 12345 ? 0 : 1);
}

}  // namespace

TEST(MemoryBudget, ABudgetSetBeforeTheFirstWorkerStays) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(budgetSetBeforeTheFirstWorker(), ::testing::ExitedWithCode(0), "");
}

TEST(MemoryBudget, ABudgetSetLaterReplacesTheOneInForce) {
  const qint64 before = db::MemoryBudget();
  db::SetMemoryBudget(before + 1024);
  EXPECT_EQ(db::MemoryBudget(), before + 1024);
  db::SetMemoryBudget(before);
  EXPECT_EQ(db::MemoryBudget(), before);
}
