/*
 * Runs queued jobs on detached threads that share one State with the pool object. Each thread
 * holds its own reference to the State, so the mutex and queue outlive the pool while a job is
 * still running.
 */
#include "bridge/worker_pool.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace zentrel::bridge {

struct WorkerPool::State {
  struct Job {
    std::function<void()> task;
    std::function<void()> on_failure;
  };
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<Job> jobs;
  bool stopping = false;
};

WorkerPool::WorkerPool(std::size_t threads) : state_(std::make_shared<State>()) {
  for (std::size_t i = 0; i < threads; ++i) {
    std::thread([state = state_] {
      for (;;) {
        State::Job job;
        {
          std::unique_lock lock(state->mutex);
          state->ready.wait(lock, [&] { return state->stopping || !state->jobs.empty(); });
          // Stopping is tested before the queue, so a stopping pool starts no further job.
          if (state->stopping) return;
          job = std::move(state->jobs.front());
          state->jobs.pop_front();
        }
        try {
          job.task();
        } catch (...) {
          // This must not throw, as an exception leaving the thread function ends the process.
          if (job.on_failure) job.on_failure();
        }
      }
    }).detach();
  }
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    // Jobs not yet started are dropped: neither their task nor their `on_failure` runs.
    state_->jobs.clear();
  }
  state_->ready.notify_all();
}

void WorkerPool::post(std::function<void()> task, std::function<void()> on_failure) {
  {
    const std::lock_guard lock(state_->mutex);
    state_->jobs.push_back({std::move(task), std::move(on_failure)});
  }
  state_->ready.notify_one();
}

}  // namespace zentrel::bridge
