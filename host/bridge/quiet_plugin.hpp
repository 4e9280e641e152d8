#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/app_builder.hpp"
#include "bridge/updater_plugin.hpp"

namespace zentrel::bridge {

/// Whether the desktop asks for quiet, told on the interface's channel as
/// `{ "quiet": bool, "reason": "fullscreen" | "dnd" | null }`: at once when it listens, then on
/// every change. Main thread only.
class QuietChannel {
 public:
  explicit QuietChannel(ChannelSender send) : send_(std::move(send)) {}

  void listen(std::string channel);
  /// Another program's window is active and full screen.
  void fullscreen(bool on) { set(fullscreen_, on); }
  void do_not_disturb(bool on) { set(do_not_disturb_, on); }
  /// Watching stopped: nothing holds breaks back any more.
  void clear();

 private:
  [[nodiscard]] Json message() const;
  void set(bool& field, bool on);

  ChannelSender send_;
  std::optional<std::string> channel_;
  bool fullscreen_ = false;
  bool do_not_disturb_ = false;
};

/// `listen {channel}` for the quiet state; `configure {watch}` to start or stop watching the
/// active window and do-not-disturb.
class QuietPlugin final : public app::Plugin {
 public:
  QuietPlugin(std::shared_ptr<QuietChannel> channel, std::function<void(bool)> watch)
      : channel_(std::move(channel)), watch_(std::move(watch)) {}
  [[nodiscard]] std::string_view name() const override { return "quiet"; }
  void handle(std::string_view command, const Json& args, const ReplyPtr& reply) override;

 private:
  std::shared_ptr<QuietChannel> channel_;
  std::function<void(bool)> watch_;
};

}  // namespace zentrel::bridge
