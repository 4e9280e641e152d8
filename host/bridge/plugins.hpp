#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/app_builder.hpp"
#include "bridge/resource_table.hpp"
#include "bridge/worker_pool.hpp"
#include "notifications/notification_service.hpp"

namespace zentrel::bridge {

/// Opens a URL with the system's handler; the grant limits which URLs reach it. Also injects the
/// link script that hands new-window and modified-click links to it.
class OpenerPlugin final : public app::Plugin {
 public:
  using Open = std::function<bool(const std::string& url, std::string& error)>;
  explicit OpenerPlugin(Open open) : open_(std::move(open)) {}
  [[nodiscard]] std::string_view name() const override { return "opener"; }
  [[nodiscard]] std::vector<std::string> document_start_scripts() const override;
  void handle(std::string_view command, const Json& args, const ReplyPtr& reply) override;

 private:
  Open open_;
};

/// The web notification commands, answered through the same notification service; the interface
/// uses only `notify`, as a fallback.
class NotificationPlugin final : public app::Plugin {
 public:
  NotificationPlugin(std::shared_ptr<notifications::NotificationService> service,
                     std::shared_ptr<WorkerPool> pool, PostToMain post_to_main)
      : service_(std::move(service)),
        pool_(std::move(pool)),
        post_to_main_(std::move(post_to_main)) {}
  [[nodiscard]] std::string_view name() const override { return "notification"; }
  void handle(std::string_view command, const Json& args, const ReplyPtr& reply) override;

 private:
  std::shared_ptr<notifications::NotificationService> service_;
  std::shared_ptr<WorkerPool> pool_;
  PostToMain post_to_main_;
};

/// Restart into the installed executable (exit is never granted).
class ProcessPlugin final : public app::Plugin {
 public:
  explicit ProcessPlugin(std::function<void()> restart) : restart_(std::move(restart)) {}
  [[nodiscard]] std::string_view name() const override { return "process"; }
  void handle(std::string_view command, const Json& args, const ReplyPtr& reply) override;

 private:
  std::function<void()> restart_;
  ReplyPtr pending_;  // kept unanswered until the process is replaced
};

/// Lets the interface release what it holds by `rid`.
class ResourcesPlugin final : public app::Plugin {
 public:
  explicit ResourcesPlugin(std::shared_ptr<ResourceTable> table) : table_(std::move(table)) {}
  [[nodiscard]] std::string_view name() const override { return "resources"; }
  void handle(std::string_view command, const Json& args, const ReplyPtr& reply) override;

 private:
  std::shared_ptr<ResourceTable> table_;
};

}  // namespace zentrel::bridge
