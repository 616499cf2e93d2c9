#include "platform/db/BesideWork.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace sk::db {

namespace {
// Work of several windows runs side by side up to this; more waits for a free worker.
constexpr size_t kMaxWorkers = 4;
// How long the window thread waiting for a piece, and a worker for its next piece, look before
// they sleep: waking a sleeping thread costs more than a short piece of work (a count).
constexpr int kLookUs = 2000;
// The page caches' budget: a large shop's lists and statistics read hundreds of MB, which the
// system's file cache keeps anyway; the program's own copy stays bounded however many
// connections read.
constexpr qint64 kDefaultBudgetKib = 24 * 1024;

// The piece the current thread runs.
thread_local BesideJob* tJob = nullptr;

// The default budget, set once: a budget set before the first worker starts stays.
void setDefaultBudgetOnce() {
  static const bool set = (sqlite3_soft_heap_limit64(kDefaultBudgetKib * 1024), true);
  (void)set;
}
}  // namespace

struct BesideWorkers::Worker {
  std::thread thread;
  std::condition_variable wake;
  Connection connection;            // its thread's while it has a piece; else touched under the lock
  QString openPath;                 // the file its connection has open: read and written under the lock
  std::shared_ptr<BesideJob> job;   // handed to it, running or about to
  bool closeAfter = false;          // the program closed its file meanwhile: close it after the piece
  quint64 lastUsed = 0;             // the worker freed last keeps its page cache warmest
  bool quit = false;
  std::atomic<bool> handed{false};  // a piece was handed to it
};

void BesideJob::stop() {
  std::lock_guard lock(mutex_);
  stop_ = true;
  // Under the lock the worker's connection stays open; only a statement running is interrupted
  // (later ones fail on the stop flag).
  if (running_ && running_->statementRunning()) sqlite3_interrupt(running_->handle());
}

bool BesideJob::done() const { return doneFlag_.load(std::memory_order_acquire); }

void BesideJob::wait() const {
  std::unique_lock lock(mutex_);
  ended_.wait(lock, [this] { return done_; });
}

bool BesideJob::waitFor(int ms) const {
  // Looked at first without sleeping: a short piece ends before a sleeping thread is woken.
  const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(std::min(kLookUs, ms * 1000));
  while (!doneFlag_.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until) {
  }
  std::unique_lock lock(mutex_);
  return ended_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return done_; });
}

bool BesideJob::completed() const {
  std::lock_guard lock(mutex_);
  return completed_;
}

DbError BesideJob::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

bool WorkStopRequested() { return tJob && tJob->stopRequested(); }

namespace {
// Set while this thread runs a commit step: one inside another (a file writer's own, inside its
// caller's) is part of it.
thread_local bool tCommitting = false;
}  // namespace

bool CommitUnlessStopped(const std::function<bool()>& commit) {
  if (!tJob || tCommitting) return commit();
  std::lock_guard lock(tJob->mutex_);
  if (tJob->stop_) return false;
  tCommitting = true;
  const bool done = commit();
  tCommitting = false;
  return done;
}

void LetWaitingWritersIn() {
  // The writer sleeps in SQLite's busy handler and takes the file when it wakes; a millisecond
  // here is nothing next to a part.
  while (WritersWaiting() > 0 && !WorkStopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void SetMemoryBudget(qint64 kib) {
  setDefaultBudgetOnce();
  sqlite3_soft_heap_limit64(kib * 1024);
}

qint64 MemoryBudget() {
  setDefaultBudgetOnce();
  return sqlite3_soft_heap_limit64(-1) / 1024;
}

BesideWorkers& BesideWorkers::instance() {
  setDefaultBudgetOnce();
  static BesideWorkers workers;
  return workers;
}

BesideWorkers::~BesideWorkers() { shutDown(); }

std::shared_ptr<BesideJob> BesideWorkers::start(const QString& path, int guardLimitMs,
                                                std::function<void(Connection&)> work,
                                                std::function<void()> finished) {
  auto job = std::make_shared<BesideJob>();
  job->work_ = std::move(work);
  job->finished_ = std::move(finished);
  job->path_ = path;
  job->guardLimitMs_ = guardLimitMs;
  std::lock_guard lock(mutex_);
  ++open_;
  // The free worker with this file open that worked last, its cache the warmest.
  Worker* free = nullptr;
  for (auto& w : workers_) {
    if (w->job) continue;
    const bool same = w->openPath == path, freeSame = free && free->openPath == path;
    if (!free || (same && !freeSame) || (same == freeSame && w->lastUsed > free->lastUsed)) free = w.get();
  }
  if (!free && workers_.size() < kMaxWorkers) {
    auto w = std::make_unique<Worker>();
    free = w.get();
    free->connection.setWorkerConnection();
    workers_.push_back(std::move(w));
    free->thread = std::thread([this, free] { run(free); });
  }
  if (free) {
    free->job = job;
    free->handed.store(true, std::memory_order_release);
    free->wake.notify_one();
  } else {
    queue_.push_back(job);
  }
  return job;
}

void BesideWorkers::run(Worker* w) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!w->job && !w->quit) {
      // The next piece often follows at once.
      lock.unlock();
      const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(kLookUs);
      while (!w->handed.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until) {
      }
      lock.lock();
    }
    w->wake.wait(lock, [w] { return w->quit || w->job; });
    w->handed.store(false, std::memory_order_relaxed);
    Connection& c = w->connection;
    if (!w->job) break;  // told to quit with nothing to do
    std::shared_ptr<BesideJob> job = w->job;
    const bool reopen = !job->path_.isEmpty() && w->openPath != job->path_;
    if (reopen) w->openPath = job->path_;
    lock.unlock();

    c.restoreError(DbError());
    // A file that does not open fails the work's statements as a closed connection does; the
    // reason is the open's.
    DbError openError;
    if (reopen || (!job->path_.isEmpty() && !c.isOpen())) {
      c.close();
      if (!c.open(job->path_)) openError = c.lastDbError();
    }
    if (c.isOpen()) c.setGuardTimeLimit(job->guardLimitMs_);
    bool stopped;
    {
      std::lock_guard jl(job->mutex_);
      job->running_ = c.isOpen() ? &c : nullptr;
      stopped = job->stop_;
    }
    c.setStopFlag(&job->stop_);
    tJob = job.get();
    if (!stopped) job->work_(c);
    tJob = nullptr;
    c.setStopFlag(nullptr);
    {
      // From here the connection is no longer the job's to interrupt: it may be closed below.
      std::lock_guard jl(job->mutex_);
      job->running_ = nullptr;
    }
    const DbError error = openError.isError() ? openError : c.lastDbError();
    // What the piece changed of the connection goes back, whether it ended or was stopped, so
    // that the next piece finds the worker as this one did.
    c.restoreSettings();
    job->work_ = nullptr;  // what the work held goes with it, on this thread
    std::function<void()> finished = std::move(job->finished_);

    lock.lock();
    w->lastUsed = ++uses_;
    if (c.isOpen() && (w->openPath.isEmpty() || w->closeAfter)) {
      // Its file was closed by the program while it worked.
      w->openPath.clear();
      lock.unlock();
      c.close();
      lock.lock();
    }
    w->closeAfter = false;
    // Free before the one who waits wakes, so that the next piece comes back to this worker.
    w->job.reset();
    if (!queue_.empty()) {
      w->job = queue_.front();
      queue_.erase(queue_.begin());
      w->handed.store(true, std::memory_order_relaxed);
    }
    --open_;
    {
      std::lock_guard jl(job->mutex_);
      job->error_ = error;
      job->completed_ = !job->stop_;
      job->done_ = true;
    }
    job->doneFlag_.store(true, std::memory_order_release);
    job->ended_.notify_all();
    lock.unlock();
    if (finished) finished();
    lock.lock();
  }
  lock.unlock();
  w->connection.close();
}

void BesideWorkers::closeConnections(const QString& path) {
  std::lock_guard lock(mutex_);
  for (auto& w : workers_) {
    // A free worker touches its connection only with a piece, which it takes under the lock;
    // a busy one (its piece perhaps not begun yet) closes it itself when its piece has ended.
    if (w->job) {
      if (path.isEmpty() || w->openPath == path || w->job->path_ == path) w->closeAfter = true;
      continue;
    }
    if (w->openPath.isEmpty() || (!path.isEmpty() && w->openPath != path)) continue;
    w->openPath.clear();
    w->connection.close();
  }
}

void BesideWorkers::shutDown() {
  std::vector<std::unique_ptr<Worker>> workers;
  {
    std::lock_guard lock(mutex_);
    for (const auto& job : queue_) job->stop();
    for (auto& w : workers_) {
      if (w->job) w->job->stop();
      w->quit = true;
      w->wake.notify_one();
    }
    workers.swap(workers_);
  }
  for (auto& w : workers)
    if (w->thread.joinable()) w->thread.join();
}

int BesideWorkers::open() const {
  std::lock_guard lock(mutex_);
  return open_;
}

}  // namespace sk::db
