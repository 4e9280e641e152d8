#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace zentrel::bridge {

/// A small fixed pool of threads for native work that blocks (permission queries, downloads), so
/// the main thread never waits. Destroying the pool does not wait for running work: a permission
/// prompt may block for minutes, and quitting must not.
class WorkerPool {
 public:
  explicit WorkerPool(std::size_t threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  /// Runs `task` on a pool thread; an exception escaping it is reported to `on_failure`.
  void post(std::function<void()> task, std::function<void()> on_failure = {});

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace zentrel::bridge
