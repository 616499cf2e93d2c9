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
}  // namespace

struct BesideWorkers::Worker {
  std::thread thread;
  std::condition_variable wake;
  Connection connection;
  std::shared_ptr<BesideJob> job;  // handed to it, running or about to
  quint64 lastUsed = 0;             // the worker freed last keeps its page cache warmest
  bool closeWanted = false;         // its file was closed by the program while it worked
  bool quit = false;
  std::atomic<bool> handed{false};  // a piece was handed to it
};

void BesideJob::stop() {
  std::lock_guard lock(mutex_);
  stop_ = true;
  if (running_) sqlite3_interrupt(running_);
}

bool BesideJob::done() const {
  std::lock_guard lock(mutex_);
  return done_;
}

void BesideJob::wait() const {
  std::unique_lock lock(mutex_);
  ended_.wait(lock, [this] { return done_; });
}

bool BesideJob::waitFor(int ms) const {
  // Looked at first without sleeping: a short piece ends before a sleeping thread is woken.
  const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(kLookUs);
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

BesideWorkers& BesideWorkers::instance() {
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
  // The free worker that worked last, with its connection to the file still warm.
  Worker* free = nullptr;
  for (auto& w : workers_)
    if (!w->job && (!free || w->lastUsed > free->lastUsed)) free = w.get();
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
    if (!w->job) break;  // told to quit with nothing to do
    std::shared_ptr<BesideJob> job = w->job;
    lock.unlock();

    Connection& c = w->connection;
    c.restoreError(DbError());
    // A file that does not open fails the work's statements as a closed connection does; the
    // reason is the open's.
    DbError openError;
    if (!job->path_.isEmpty() && (!c.isOpen() || c.path() != job->path_)) {
      c.close();
      if (!c.open(job->path_)) openError = c.lastDbError();
    }
    if (c.isOpen()) c.setGuardTimeLimit(job->guardLimitMs_);
    bool stopped;
    {
      std::lock_guard jl(job->mutex_);
      job->running_ = c.isOpen() ? c.handle() : nullptr;
      stopped = job->stop_;
    }
    c.setStopFlag(&job->stop_);
    if (!stopped) job->work_(c);
    c.setStopFlag(nullptr);
    job->work_ = nullptr;  // what the work held goes with it, on this thread
    std::function<void()> finished = std::move(job->finished_);

    lock.lock();
    w->lastUsed = ++uses_;
    if (w->closeWanted) {
      w->closeWanted = false;
      c.close();
    }
    // Free before the one who waits wakes, so that the next piece comes back to this worker.
    w->job.reset();
    if (!queue_.empty()) {
      w->job = queue_.front();
      queue_.erase(queue_.begin());
      w->handed.store(true, std::memory_order_relaxed);
    }
    {
      std::lock_guard jl(job->mutex_);
      job->running_ = nullptr;
      job->error_ = openError.isError() ? openError : c.lastDbError();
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
    if (!w->connection.isOpen() || (!path.isEmpty() && w->connection.path() != path)) continue;
    if (w->job) w->closeWanted = true;
    else w->connection.close();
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

}  // namespace sk::db
