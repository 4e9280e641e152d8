#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/app_builder.hpp"
#include "bridge/updater_plugin.hpp"
#include "shell/status_icon.hpp"

namespace zentrel::bridge {

/// The status icon and what closing the window does. The interface owns the menu's state and
/// sends it with `set_menu`; items it acts on come back on the channel given to `listen`, while
/// Show and Quit are answered here. Main thread only.
class TrayPlugin final : public app::Plugin {
 public:
  struct Dependencies {
    /// Creates the icon; asked once, at the first menu.
    shell::StatusIconFactory make_icon;
    /// Runs its argument with whether a status icon host is on the session bus, once known.
    std::function<void(std::function<void(bool)>)> when_host_known;
    /// Whether one is there now.
    std::function<bool()> host_present;
    ChannelSender send;
    std::function<void()> present_window;
    std::function<void()> quit;
    /// From now on closing the window hides it and calls the argument; an empty one makes closing
    /// quit again.
    std::function<void(std::function<void()> on_hidden)> hide_on_close;
    /// Posts a notification.
    std::function<void(const std::string& title, const std::string& body)> notify;
  };

  explicit TrayPlugin(Dependencies deps) : deps_(std::move(deps)) {}
  [[nodiscard]] std::string_view name() const override { return "tray"; }
  void handle(std::string_view command, const Json& args, const ReplyPtr& reply) override;

 private:
  struct Notice {
    std::string title, body;
  };

  void set_menu(const Json& args, const ReplyPtr& reply);
  void configure(const Json& args, const ReplyPtr& reply);
  void on_item(shell::StatusMenuItem item);
  void on_hidden();

  Dependencies deps_;
  std::unique_ptr<shell::StatusIcon> icon_;
  std::optional<std::string> channel_;
  std::optional<Notice> hidden_notice_;
  bool notice_posted_ = false;
  // Outlives nothing it is handed to: callbacks hold it weakly.
  std::shared_ptr<TrayPlugin*> self_ = std::make_shared<TrayPlugin*>(this);
};

/// The menu in a `set_menu` call, or why it is not one.
struct ParsedMenu {
  std::optional<shell::StatusMenu> menu;
  std::string error;
};
ParsedMenu parse_status_menu(const Json& args);

}  // namespace zentrel::bridge
