/*
 * Runs update checks and installs on the worker pool and posts their results back to the main
 * thread. `check` stores the update it finds in the resource table and returns its id, and
 * `download_and_install` needs that id to get the same update back. Arguments are validated before
 * any work is queued, so a bad call is rejected straight away. The queued jobs capture shared
 * pointers and copies instead of `this`, so they can finish after the plugin is gone.
 */
#include "bridge/updater_plugin.hpp"

#include <cstdio>

#include "bridge/command_router.hpp"
#include "update/update_error.hpp"

namespace zentrel::bridge {

// Takes "__CHANNEL__:42" to "42". The bare prefix, a text without it and a non-string all give
// nothing; what follows the prefix is not checked further.
std::optional<std::string> channel_id(const Json& reference) {
  constexpr std::string_view kPrefix = "__CHANNEL__:";
  if (!reference.is_string()) return std::nullopt;
  const auto& text = reference.get_ref<const std::string&>();
  if (!text.starts_with(kPrefix) || text.size() == kPrefix.size()) return std::nullopt;
  return text.substr(kPrefix.size());
}

UpdaterPlugin::UpdaterPlugin(std::shared_ptr<const update::Updater> updater,
                             std::shared_ptr<ResourceTable> resources,
                             std::shared_ptr<WorkerPool> pool, PostToMain post_to_main,
                             ChannelSender send)
    : updater_(std::move(updater)),
      resources_(std::move(resources)),
      pool_(std::move(pool)),
      post_to_main_(std::move(post_to_main)),
      send_(std::move(send)) {}

void UpdaterPlugin::handle(std::string_view command, const Json& args, const ReplyPtr& reply) {
  if (command == "check") return check(reply);
  if (command == "download_and_install") return download_and_install(args, reply);
  // `download` and `install` as separate steps are granted but the interface never uses them.
  reply->reject("`plugin:updater|" + std::string(command) +
                "` is not supported; use download_and_install");
}

void UpdaterPlugin::check(const ReplyPtr& reply) {
  pool_->post(
      [updater = updater_, resources = resources_, post = post_to_main_, reply] {
        try {
          auto found = updater->check();
          // Stays JSON null when there is no newer version, so "nothing found" resolves the call
          // and does not reject it.
          Json result = nullptr;
          if (found) {
            auto update = std::make_shared<update::Update>(std::move(*found));
            // The table gets its own reference here, on the worker thread, which its mutex allows.
            // That reference keeps the update alive after this job ends.
            result = update::to_check_result(*update, resources->add(update));
          }
          post([reply, result] { reply->resolve(result); });
        } catch (const std::exception& e) {
          std::fprintf(stderr, "update check failed: %s\n", e.what());
          post([reply, error = std::string(e.what())] { reply->reject(error); });
        }
      },
      [post = post_to_main_, reply] {
        // Reached when something other than a std::exception escapes the task, since the handler
        // above does not catch that. Without it the caller would not get this specific error.
        post([reply] { reply->reject("the update check stopped unexpectedly"); });
      });
}

void UpdaterPlugin::download_and_install(const Json& args, const ReplyPtr& reply) {
  const auto channel =
      args.is_object() && args.contains("onEvent") ? channel_id(args["onEvent"]) : std::nullopt;
  const auto rid = args.is_object() ? args.find("rid") : args.end();
  if (!channel) {
    reply->reject(
        "invalid argument `onEvent` for `plugin:updater|download_and_install`: a channel is "
        "required");
    return;
  }
  // The range test has to come before the conversion to the 32-bit id: 4294967296 is refused here,
  // where a plain conversion would wrap it to 0.
  if (!args.is_object() || rid == args.end() || !is_resource_id(*rid)) {
    reply->reject(
        "invalid argument `rid` for `plugin:updater|download_and_install`: the number from the "
        "check is required");
    return;
  }
  // The job shares ownership of the update, so closing the id during the download does not free
  // it. The entry is not removed here, so a failed install can be tried again with the same id.
  auto update = resources_->get<update::Update>(rid->get<ResourceTable::Rid>());
  if (!update) {
    reply->reject("no update with this resource id; check for updates again");
    return;
  }
  pool_->post(
      [updater = updater_, update, post = post_to_main_, send = send_, channel = *channel, reply] {
        try {
          updater->download_and_install(*update, [&](const update::DownloadEvent& event) {
            // The message is built now and moved into the closure with a copy of the channel id,
            // because the main thread runs it later, when `event` may no longer exist.
            post([send, channel, message = update::to_channel_message(event)] {
              send(channel, message);
            });
          });
          post([reply] { reply->resolve(nullptr); });
        } catch (const std::exception& e) {
          std::fprintf(stderr, "update install failed: %s\n", e.what());
          post([reply, error = std::string(e.what())] { reply->reject(error); });
        }
      },
      [post = post_to_main_, reply] {
        post([reply] { reply->reject("the update stopped unexpectedly"); });
      });
}

}  // namespace zentrel::bridge
