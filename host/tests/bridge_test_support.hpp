#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/reply.hpp"

namespace zentrel::bridge {

using namespace std::chrono_literals;

/// Records the one answer a call gets.
struct RecordedReply final : Reply {
  std::mutex mutex;
  std::condition_variable answered;
  std::vector<std::string> answers;  // "ok:<json>" or "error:<text>"
  void resolve(const Json& value) override { add("ok:" + value.dump()); }
  void reject(const std::string& error) override { add("error:" + error); }
  void add(std::string answer) {
    const std::lock_guard lock(mutex);
    // Every answer is kept, so a second one would remain visible to a test.
    answers.push_back(std::move(answer));
    answered.notify_all();
  }
  std::string wait() {
    std::unique_lock lock(mutex);
    answered.wait_for(lock, 5s, [&] { return !answers.empty(); });
    return answers.empty() ? "<none>" : answers.front();
  }
};

/// The main loop of the tests: work posted to it runs when the test pumps it.
struct MainQueue {
  std::mutex mutex;
  std::condition_variable posted;
  std::deque<std::function<void()>> tasks;
  // The returned function holds this queue's address, so the queue must outlive whoever posts.
  PostToMain poster() {
    return [this](std::function<void()> task) {
      const std::lock_guard lock(mutex);
      tasks.push_back(std::move(task));
      posted.notify_all();
    };
  }
  void pump_one() {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(posted.wait_for(lock, 5s, [&] { return !tasks.empty(); }));
    auto task = std::move(tasks.front());
    tasks.pop_front();
    // Released before the task runs, since a task that posts again would otherwise deadlock.
    lock.unlock();
    task();
  }
};

}  // namespace zentrel::bridge
