/*
 * Stands in for the system's notification centre: it keeps what it was asked to do in public
 * members that tests read, and answers through the completions it is given. Switches set by the
 * test decide whether an answer comes at once, is held in a list for later, or is handed to
 * another function. The recorded calls are written under one mutex, and completions run outside
 * it.
 */
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "notifications/notification_center.hpp"

namespace zentrel::testing {

/// An in-memory notification centre that records every call. By default it answers at once;
/// a test can hold answers back or make calls fail.
class FakeNotificationCenter final : public notifications::NotificationCenter {
 public:
  struct Posted {
    std::string id, title, body;
    std::vector<notifications::NotificationAction> actions;
  };

  void set_presentation_options(int options) override {
    const std::lock_guard lock(mutex);
    presentation_options.push_back(options);
  }
  void add(const std::string& id, const std::string& title, const std::string& body,
           const std::vector<notifications::NotificationAction>& actions,
           std::function<void(std::optional<std::string>)> completion) override {
    {
      // The lock ends with this block, before the completion runs; a completion that called back
      // into this object would otherwise deadlock on the non-recursive mutex.
      const std::lock_guard lock(mutex);
      posted.push_back({id, title, body, actions});
      shown.insert(id);
    }
    completion(add_error);
  }
  void set_action_handler(notifications::ActionHandler handler) override {
    action_handler = std::move(handler);
  }
  void remove_delivered(const std::string& id) override {
    const std::lock_guard lock(mutex);
    // Throws before anything is recorded, so a failed removal leaves the id in `shown` and out of
    // `removed`.
    if (throw_on_remove) throw std::runtime_error("centre is gone");
    removed.push_back(id);
    shown.erase(id);
  }
  void authorization_status(std::function<void(int)> completion) override {
    // The function for later answers takes precedence over `answers_status`; the held list is used
    // only when neither applies.
    if (answer_status_later)
      answer_status_later(std::move(completion));
    else if (answers_status)
      completion(status);
    else
      held_status.push_back(std::move(completion));
  }
  void request_authorization(
      int options, std::function<void(bool, std::optional<std::string>)> completion) override {
    {
      const std::lock_guard lock(mutex);
      request_options.push_back(options);
    }
    if (answers_request)
      completion(true, request_error);
    else
      held_requests.push_back(std::move(completion));
  }

  // Guards the recorded options, posts, shown ids and removals. The switches, the held completions
  // and the action handler are used without it, so a test should set them while no other thread
  // calls in.
  std::mutex mutex;
  std::vector<int> presentation_options;
  std::vector<Posted> posted;
  // Ids posted and not yet removed, that is, what a user would still see.
  std::set<std::string> shown;
  std::vector<std::string> removed;
  std::vector<int> request_options;
  int status = 2;
  bool answers_status = true;
  bool answers_request = true;
  bool throw_on_remove = false;
  std::optional<std::string> add_error;
  std::optional<std::string> request_error;
  std::vector<std::function<void(int)>> held_status;
  /// When set, receives each status question to answer from elsewhere.
  std::function<void(std::function<void(int)>)> answer_status_later;
  std::vector<std::function<void(bool, std::optional<std::string>)>> held_requests;
  /// What the centre calls when someone acts on a reminder.
  notifications::ActionHandler action_handler;
};

}  // namespace zentrel::testing
