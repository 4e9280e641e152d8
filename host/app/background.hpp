#pragma once

#include <filesystem>
#include <memory>

#include "app/app_builder.hpp"
#include "bridge/worker_pool.hpp"
#include "notifications/notification_service.hpp"
#include "shell/shell_handle.hpp"

namespace zentrel::app {

struct BackgroundParts {
  std::shared_ptr<shell::ShellHandle> window;
  std::shared_ptr<notifications::NotificationService> notifications;
  std::shared_ptr<bridge::WorkerPool> pool;
  std::filesystem::path executable;
  /// Started at login: the window stays hidden while a status icon host can show the icon.
  bool start_hidden = false;
};

/// Adds what lets Zentrel live in the background: the status icon with hiding on close, and start
/// at login. Returns what has to live as long as the run.
std::shared_ptr<void> add_background_plugins(AppBuilder& builder, const BackgroundParts& parts);

}  // namespace zentrel::app
