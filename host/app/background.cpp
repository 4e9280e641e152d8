/*
 * Wires the tray and autostart plug-ins to the window, the notifications and the worker pool, and
 * registers both with the builder. The plug-ins get callbacks instead of the objects themselves,
 * and one status notifier watch serves both the tray and the hidden start. The caller has to keep
 * the returned pointer for the whole run.
 */
#include "app/background.hpp"

#include "app/autostart_entry.hpp"
#include "app/build_config.hpp"
#include "bridge/autostart_plugin.hpp"
#include "bridge/tray_plugin.hpp"
#include "shell/status_icon.hpp"
#include "shell/status_notifier_host.hpp"

#ifndef ZENTREL_SOURCE_STATUS_ICONS
#define ZENTREL_SOURCE_STATUS_ICONS ""
#endif

namespace zentrel::app {

std::shared_ptr<void> add_background_plugins(AppBuilder& builder, const BackgroundParts& parts) {
  std::shared_ptr<shell::StatusNotifierHostWatch> host = shell::watch_status_notifier_host();
  // The callbacks below can run after `parts` is gone, so they capture copies of its shared
  // pointers, never a reference to it.
  const auto window = parts.window;
  // From the build tree the icons are taken from the sources; installed, from beside bin/.
  const auto icons = shell::status_icon_folder(parts.executable, ZENTREL_SOURCE_STATUS_ICONS);

  builder.start_hidden(parts.start_hidden);
  if (parts.start_hidden) {
    // With no host to show the icon, a hidden window would leave the person no way to reach the
    // program, so it is shown after all.
    host->when_known([window](bool present) {
      if (!present) window->present_window();
    });
  }
  builder.plugin(std::make_unique<bridge::TrayPlugin>(bridge::TrayPlugin::Dependencies{
      .make_icon =
          [icons](shell::StatusMenuHandler on_item) {
            return shell::make_status_icon(build_config::kApplicationId, "Zentrel", icons,
                                           std::move(on_item));
          },
      .when_host_known =
          [host](std::function<void(bool)> answer) { host->when_known(std::move(answer)); },
      .host_present = [host] { return host->present(); },
      .send = [window](
                  const std::string& channel,
                  const bridge::Json& message) { window->send_channel_event(channel, message); },
      .present_window = [window] { window->present_window(); },
      .quit = [window] { window->quit(); },
      .hide_on_close =
          [window](std::function<void()> on_hidden) {
            window->hide_on_close(std::move(on_hidden));
          },
      .notify = [notifications = parts.notifications](
                    const std::string& title,
                    const std::string& body) { notifications->send(title, body); },
  }));

  // Without a usable config folder `entry` stays empty, and the plug-in is registered all the
  // same, with no file to work on.
  auto file = AutostartEntry::default_file(build_config::kApplicationId);
  std::optional<AutostartEntry> entry;
  if (file) entry.emplace(std::move(*file), parts.executable);
  builder.plugin(std::make_unique<bridge::AutostartPlugin>(
      std::move(entry), parts.pool,
      [window](std::function<void()> task) { window->post_to_main(std::move(task)); }));
  return host;
}

}  // namespace zentrel::app
