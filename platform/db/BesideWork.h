#pragma once
// Work on the database that runs on a thread of its own, with a connection of its own to the
// file, so that the window thread goes on meanwhile (a statistic, a tree, a large list, an
// export). The file is in WAL mode: such a connection reads beside the window thread's writes.
// Each worker keeps its connection open between pieces of work, so its page cache and its
// prepared statements serve the next piece; a connection whose file was closed by the program
// (a restore, the end of the program) is closed as soon as its worker is free. Every
// connection's page cache draws on one memory budget (see SetMemoryBudget).
#include "platform/db/Connection.h"

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace sk::db {

// One piece of work handed to a worker. Shared by the one who waits for it and the worker.
class BesideJob {
 public:
  // Stops the piece: the statement running is interrupted, later ones fail at once, work not
  // yet begun is not begun, and a loop that asks WorkStopRequested() gives up. Any thread.
  void stop();
  bool stopRequested() const { return stop_.load(); }
  // Whether the work has ended (run to its end, failed or stopped).
  bool done() const;
  // Blocks until the work has ended.
  void wait() const;
  // Blocks until the work has ended or ms have passed; whether it has ended.
  bool waitFor(int ms) const;
  // Whether the work ran to its end without being stopped.
  bool completed() const;
  // The first failure the work's connection met, as that connection reported it.
  DbError error() const;

 private:
  friend class BesideWorkers;
  friend bool CommitUnlessStopped(const std::function<bool()>& commit);
  std::function<void(Connection&)> work_;
  std::function<void()> finished_;
  QString path_;
  int guardLimitMs_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  mutable std::condition_variable ended_;
  Connection* running_ = nullptr;  // the worker's connection, open, while the work runs
  bool done_ = false, completed_ = false;
  std::atomic<bool> doneFlag_{false};  // done_, read without the lock
  DbError error_;
};

// On a worker's thread: whether the piece it runs has been asked to stop. A loop (files deleted
// one by one, a workbook written row by row, blocks packed) asks between its steps. Elsewhere
// false.
bool WorkStopRequested();
// Runs commit (a file renamed into place, say) unless the piece this thread runs has been asked
// to stop; a stop asked meanwhile waits until commit has run, so a stop either comes first and
// nothing is committed, or comes after the commit. On a thread that runs no piece, and inside
// another commit step (a file writer's own, inside its caller's), commit runs.
// False when it did not run, else commit's own result.
bool CommitUnlessStopped(const std::function<bool()>& commit);

// On a worker writing in parts (a delete of many rows), between two parts: waits while a write of
// the program's own connection waits for the file (a sale at the till), so that such a write
// waits for one part at most, never for the whole work. Returns at once when the work is stopped.
void LetWaitingWritersIn();

// The memory every connection's page cache draws on together, in KiB (SQLite's soft heap limit):
// near it, a cache reuses its own pages instead of taking more. Set before the first connection
// opens, or at any time.
void SetMemoryBudget(qint64 kib);
qint64 MemoryBudget();

class BesideWorkers {
 public:
  static BesideWorkers& instance();

  // Starts work on a free worker with a connection to path (the file of the connection the
  // window thread uses; guardLimitMs its limit for guarded queries, 0 none). An empty path: work
  // that needs no database (its connection argument is closed). finished runs on the worker
  // once the work has ended and the job tells so; it must only hand the end on to whoever waits.
  std::shared_ptr<BesideJob> start(const QString& path, int guardLimitMs, std::function<void(Connection&)> work,
                                   std::function<void()> finished);
  // Closes the connections to path (empty: every file) of workers that are free now; a busy
  // worker closes its own when its work ends. Called when the program closes its own connection
  // to the file.
  void closeConnections(const QString& path);
  // Stops every piece of work and waits for the workers to end (at the end of the program).
  void shutDown();
  // Pieces handed out and not yet ended.
  int open() const;

  ~BesideWorkers();

 private:
  BesideWorkers() = default;
  struct Worker;
  void run(Worker* w);

  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Worker>> workers_;
  std::vector<std::shared_ptr<BesideJob>> queue_;  // waiting for a free worker
  quint64 uses_ = 0;
  int open_ = 0;
};

}  // namespace sk::db
