#pragma once

#include <memory>
#include <string_view>

#include "bridge/reply.hpp"
#include "bridge/worker_pool.hpp"
#include "notifications/notification_service.hpp"

namespace zentrel::bridge {

/// The four commands the host answers itself: showing and closing the reminder, and reading and
/// requesting the notification permission.
class HostCommands {
 public:
  HostCommands(std::shared_ptr<notifications::NotificationService> service,
               std::shared_ptr<WorkerPool> pool, PostToMain post_to_main);

  /// Handles `name` when it is one of the four; returns false, leaving `reply` untouched, when
  /// it is not.
  bool handle(std::string_view name, const Json& args, const ReplyPtr& reply);

 private:
  void answer_permission(bool request, const ReplyPtr& reply);

  std::shared_ptr<notifications::NotificationService> service_;
  std::shared_ptr<WorkerPool> pool_;
  PostToMain post_to_main_;
};

/// The argument error for a missing or non-text argument.
std::string argument_error(std::string_view command, std::string_view argument);

}  // namespace zentrel::bridge
