#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/app_builder.hpp"
#include "bridge/updater_plugin.hpp"
#include "session/session_monitor.hpp"

namespace zentrel::bridge {

/// The channel the interface listens on for session events; events before it listens are dropped.
/// Main thread only.
class SessionChannel {
 public:
  SessionChannel(ChannelSender send, std::function<void()> present_window)
      : send_(std::move(send)), present_window_(std::move(present_window)) {}

  void listen(std::string channel) { channel_ = std::move(channel); }
  void send(const session::SessionEvent& event) const;
  /// An action of the break reminder: "default" (it was clicked) and "go" also bring the window
  /// up; anything but the reminder's own actions is ignored.
  void reminder_action(const std::string& action) const;

 private:
  void send(const Json& message) const;

  ChannelSender send_;
  std::function<void()> present_window_;
  std::optional<std::string> channel_;
};

/// `listen {channel}` for wake, away and reminder events; `configure {watchAway}` to start or stop
/// watching idle time and the lock.
class SessionPlugin final : public app::Plugin {
 public:
  SessionPlugin(std::shared_ptr<SessionChannel> channel, std::function<void(bool)> watch_away)
      : channel_(std::move(channel)), watch_away_(std::move(watch_away)) {}
  [[nodiscard]] std::string_view name() const override { return "session"; }
  void handle(std::string_view command, const Json& args, const ReplyPtr& reply) override;

 private:
  std::shared_ptr<SessionChannel> channel_;
  std::function<void(bool)> watch_away_;
};

}  // namespace zentrel::bridge
