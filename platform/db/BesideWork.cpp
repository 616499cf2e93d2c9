#include "platform/db/BesideWork.h"

#include <sqlite3.h>

#include <algorithm>
#include <thread>

namespace sk::db {

namespace {
// Work of several windows runs side by side up to this; more waits for a free worker.
constexpr size_t kMaxWorkers = 4;
}  // namespace

struct BesideWorkers::Worker {
  std::thread thread;
  Connection connection;
  bool busy = false;
  bool closeWanted = false;  // its file was closed by the program while it worked
  std::shared_ptr<BesideJob> job;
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
  queue_.push_back(job);
  const size_t free = std::count_if(workers_.begin(), workers_.end(), [](const auto& w) { return !w->busy; });
  if (free < queue_.size() && workers_.size() < kMaxWorkers) {
    auto w = std::make_unique<Worker>();
    Worker* raw = w.get();
    raw->connection.setWorkerConnection();
    workers_.push_back(std::move(w));
    raw->thread = std::thread([this, raw] { run(raw); });
  }
  wake_.notify_all();
  return job;
}

void BesideWorkers::run(Worker* w) {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return shuttingDown_ || !queue_.empty(); });
    if (queue_.empty()) break;  // shutting down with nothing left
    std::shared_ptr<BesideJob> job = queue_.front();
    queue_.erase(queue_.begin());
    w->busy = true;
    w->job = job;
    ++running_;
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
    {
      std::lock_guard jl(job->mutex_);
      job->running_ = nullptr;
      job->error_ = openError.isError() ? openError : c.lastDbError();
      job->completed_ = !job->stop_;
      job->done_ = true;
    }
    job->work_ = nullptr;  // what the work held goes with it, on this thread
    job->ended_.notify_all();
    std::function<void()> finished = std::move(job->finished_);
    if (finished) finished();

    lock.lock();
    --running_;
    w->busy = false;
    w->job.reset();
    if (w->closeWanted) {
      w->closeWanted = false;
      c.close();
    }
    if (shuttingDown_ && queue_.empty()) break;
  }
  lock.unlock();
  w->connection.close();
}

void BesideWorkers::closeConnections(const QString& path) {
  std::lock_guard lock(mutex_);
  for (auto& w : workers_) {
    if (!w->connection.isOpen() || (!path.isEmpty() && w->connection.path() != path)) continue;
    if (w->busy) w->closeWanted = true;
    else w->connection.close();
  }
}

bool BesideWorkers::busy() const {
  std::lock_guard lock(mutex_);
  return running_ > 0 || !queue_.empty();
}

void BesideWorkers::shutDown() {
  std::vector<std::unique_ptr<Worker>> workers;
  {
    std::lock_guard lock(mutex_);
    shuttingDown_ = true;
    for (const auto& job : queue_) job->stop();
    for (auto& w : workers_)
      if (w->job) w->job->stop();
    workers.swap(workers_);
  }
  wake_.notify_all();
  for (auto& w : workers)
    if (w->thread.joinable()) w->thread.join();
  std::lock_guard lock(mutex_);
  shuttingDown_ = false;
}

}  // namespace sk::db
