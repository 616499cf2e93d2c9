// Work that writes in parts beside the window thread lets a write of the program's own
// connection in between two parts: the write waits for one part at most, however many follow.
#include "platform/db/BesideWork.h"
#include "platform/db/Connection.h"
#include "tests/support/TempProgramDir.h"

#include <QFile>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace db = sk::db;

namespace {

TEST(WritesInParts, AWriteOfTheProgramsConnectionWaitsForOnePartAtMost) {
  sk::test::TempProgramDir home;
  const QString path = home.file("data.mdb");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  {
    db::Connection setup;
    ASSERT_TRUE(setup.open(path));
    ASSERT_TRUE(setup.execute("create table T (ID integer primary key, W integer)"));
  }
  constexpr int kParts = 400;
  std::atomic<int> parts = 0;
  std::atomic<bool> stopEarly = false;
  auto job = db::BesideWorkers::instance().start(
      path, 0,
      [&](db::Connection& c) {
        for (int i = 0; i < kParts && !stopEarly; ++i) {
          db::Transaction t(c);
          for (int r = 0; r < 50; ++r) c.execute("insert into T (W) values (1)");
          t.commit();
          ++parts;
          db::LetWaitingWritersIn();
        }
      },
      {});
  // The program's connection, on a thread of its own as the window thread is.
  int before = -1, after = -1;
  bool wrote = false;
  std::thread program([&] {
    db::Connection c;
    if (!c.open(path)) return;
    while (parts < 2) std::this_thread::yield();
    for (int i = 0; i < 5; ++i) {
      before = parts;
      wrote = c.execute("insert into T (W) values (2)");
      after = parts;
      if (!wrote || after - before > 2) break;
    }
    stopEarly = true;
  });
  program.join();
  job->wait();
  EXPECT_TRUE(wrote);
  // The part running when the write came, and one begun as it came, at most.
  EXPECT_LE(after - before, 2);
}

}  // namespace
