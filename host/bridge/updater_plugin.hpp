#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/app_builder.hpp"
#include "bridge/resource_table.hpp"
#include "bridge/worker_pool.hpp"
#include "update/updater.hpp"

namespace zentrel::bridge {

/// Sends one message to a channel the interface created (main thread only).
using ChannelSender = std::function<void(const std::string& channel, const Json& message)>;

/// The update commands: `check` finds a newer version and keeps it under a resource id,
/// `download_and_install` installs that version and reports progress on the given channel. The
/// network and disk work runs on the worker pool; answers and events go back to the main thread.
class UpdaterPlugin final : public app::Plugin {
 public:
  UpdaterPlugin(std::shared_ptr<const update::Updater> updater,
                std::shared_ptr<ResourceTable> resources, std::shared_ptr<WorkerPool> pool,
                PostToMain post_to_main, ChannelSender send);
  [[nodiscard]] std::string_view name() const override { return "updater"; }
  void handle(std::string_view command, const Json& args, const ReplyPtr& reply) override;

 private:
  void check(const ReplyPtr& reply);
  void download_and_install(const Json& args, const ReplyPtr& reply);

  std::shared_ptr<const update::Updater> updater_;
  std::shared_ptr<ResourceTable> resources_;
  std::shared_ptr<WorkerPool> pool_;
  PostToMain post_to_main_;
  ChannelSender send_;
};

/// The channel id inside the interface's reference text "__CHANNEL__:<id>".
std::optional<std::string> channel_id(const Json& reference);

}  // namespace zentrel::bridge
