#pragma once

#include <memory>

#include "app/app_builder.hpp"
#include "app/autostart_entry.hpp"
#include "bridge/worker_pool.hpp"

namespace zentrel::bridge {

/// Start at login: `get` tells whether the autostart entry is there, `set` writes or removes it.
/// The file work runs on the worker pool; answers come back on the main thread.
class AutostartPlugin final : public app::Plugin {
 public:
  /// `entry` is empty when no autostart folder could be found.
  AutostartPlugin(std::optional<app::AutostartEntry> entry, std::shared_ptr<WorkerPool> pool,
                  PostToMain post_to_main)
      : entry_(std::move(entry)), pool_(std::move(pool)), post_to_main_(std::move(post_to_main)) {}
  [[nodiscard]] std::string_view name() const override { return "autostart"; }
  void handle(std::string_view command, const Json& args, const ReplyPtr& reply) override;

 private:
  std::optional<app::AutostartEntry> entry_;
  std::shared_ptr<WorkerPool> pool_;
  PostToMain post_to_main_;
};

}  // namespace zentrel::bridge
