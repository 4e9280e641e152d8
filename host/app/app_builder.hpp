#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/application_context.hpp"

namespace zentrel::app {

/// A platform service registered with the window shell.
class Plugin {
 public:
  virtual ~Plugin() = default;
  [[nodiscard]] virtual std::string_view name() const = 0;
  /// Scripts the plug-in injects into the main frame before any document script.
  [[nodiscard]] virtual std::vector<std::string> document_start_scripts() const { return {}; }
};

/// Collects the plug-ins and the setup step, in the order they are registered, and runs the shell.
class AppBuilder {
 public:
  AppBuilder& plugin(std::unique_ptr<Plugin> plugin);
  AppBuilder& setup(std::function<void()> step);
  AppBuilder& automation(bool allowed);

  /// Runs the window shell with `context` until the application ends; returns the exit status.
  int run(const ApplicationContext& context);

  [[nodiscard]] const std::vector<std::unique_ptr<Plugin>>& plugins() const { return plugins_; }

 private:
  std::vector<std::unique_ptr<Plugin>> plugins_;
  std::function<void()> setup_;
  bool automation_ = false;
};

}  // namespace zentrel::app
