#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/application_context.hpp"
#include "bridge/host_commands.hpp"
#include "bridge/reply.hpp"

namespace zentrel::shell {
class ShellHandle;
}

namespace zentrel::app {

/// A platform service registered with the window shell.
class Plugin {
 public:
  virtual ~Plugin() = default;
  [[nodiscard]] virtual std::string_view name() const = 0;
  /// Scripts the plug-in injects into the main frame before any document script.
  [[nodiscard]] virtual std::vector<std::string> document_start_scripts() const { return {}; }
  /// Answers one of its commands, after the window's grant allowed it.
  virtual void handle(std::string_view command, const bridge::Json& args,
                      const bridge::ReplyPtr& reply) = 0;
};

/// Collects the plug-ins and the setup step, in the order they are registered, and runs the shell.
class AppBuilder {
 public:
  AppBuilder& plugin(std::unique_ptr<Plugin> plugin);
  AppBuilder& invoke_handler(std::shared_ptr<bridge::HostCommands> host);
  AppBuilder& setup(std::function<void()> step);
  AppBuilder& automation(bool allowed);
  /// Loads the window without showing it (something else shows it through the shell handle).
  AppBuilder& start_hidden(bool hidden);
  /// The handle the plug-ins were given to reach the window.
  AppBuilder& shell_handle(std::shared_ptr<shell::ShellHandle> handle);

  struct Outcome {
    int exit_status = 0;
    bool restart = false;  // start the installed executable again in place of this process
  };

  /// Runs the window shell with `context` until the application ends.
  Outcome run(const ApplicationContext& context);

  [[nodiscard]] const std::vector<std::unique_ptr<Plugin>>& plugins() const { return plugins_; }

 private:
  std::vector<std::unique_ptr<Plugin>> plugins_;
  std::shared_ptr<bridge::HostCommands> host_;
  std::function<void()> setup_;
  bool automation_ = false;
  bool start_hidden_ = false;
  std::shared_ptr<shell::ShellHandle> shell_handle_;
};

}  // namespace zentrel::app
