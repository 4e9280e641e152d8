#include "app/run.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <variant>

#include "app/app_builder.hpp"
#include "app/background.hpp"
#include "app/build_config.hpp"
#include "app/bundle_identity.hpp"
#include "app/context_thread.hpp"
#include "bridge/host_commands.hpp"
#include "bridge/plugins.hpp"
#include "bridge/quiet_plugin.hpp"
#include "bridge/session_plugin.hpp"
#include "bridge/updater_plugin.hpp"
#include "bridge/worker_pool.hpp"
#include "notifications/freedesktop_notification_center.hpp"
#include "notifications/notification_service.hpp"
#include "session/desktop_session.hpp"
#include "session/do_not_disturb.hpp"
#include "session/fullscreen_watch.hpp"
#include "session/session_monitor.hpp"
#include "shell/window_shell.hpp"
#include "update/bundle_kind.hpp"
#include "update/curl_transport.hpp"
#include "update/transfer_process.hpp"
#include "update/updater.hpp"

namespace zentrel::app {
namespace {

// Permission queries may each block for seconds; a few threads keep them from queueing.
constexpr std::size_t kBlockingThreads = 4;
// How often idle time is asked where it has to be polled: an absence starts minutes after the
// last input, so seconds late is soon enough. The test variant asks often so that tests are quick.
constexpr std::chrono::milliseconds kIdlePoll{build_config::kAutomation ? 250 : 5000};

std::shared_ptr<notifications::NotificationService> make_notification_service(
    const std::filesystem::path& executable,
    std::shared_ptr<notifications::NotificationCenter> center) {
  const std::string id = build_config::kApplicationId;
  return std::make_shared<notifications::NotificationService>(
      notifications::NotificationService::Dependencies{
          .identity = [executable, id] { return installed_identity(executable, id); },
          .center = [center] { return center; },
      });
}

std::shared_ptr<const update::Updater> make_updater(const std::filesystem::path& executable) {
  // The same compiled-in values the application context carries; nothing at run time changes them.
  update::UpdaterConfig config;
  config.endpoints = {build_config::kUpdateEndpoint};
  config.public_key = build_config::kUpdatePublicKey;
  config.current_version = build_config::kVersion;
  config.executable = executable;
  config.bundle_kind = update::installed_bundle_kind(executable, build_config::kApplicationId);
  // The transfer process is this executable, as it is now, even after an update renamed a newer
  // one over its file.
  auto updater = std::make_shared<update::Updater>(
      std::move(config), std::make_shared<update::ProcessTransport>(std::vector<std::string>{
                             "/proc/self/exe", update::kTransferArgument}));
  // At start, before this process downloads anything: what a quit cut short is of no more use.
  updater->remove_leftover_downloads();
  return updater;
}

// Starts and stops watching full screen and do-not-disturb as the interface's setting says.
std::function<void(bool)> quiet_watcher(std::shared_ptr<bridge::QuietChannel> channel) {
  struct Watches {
    bool on = false;
    std::shared_ptr<void> fullscreen;
    std::shared_ptr<void> do_not_disturb;
  };
  auto watches = std::make_shared<Watches>();
  return [channel = std::move(channel), watches](bool on) {
    if (on == watches->on) return;
    if (!on) {
      *watches = Watches{};
      return;
    }
    watches->on = true;
    watches->fullscreen = session::watch_fullscreen(
        build_config::kApplicationId, [channel](bool full) { channel->fullscreen(full); });
    watches->do_not_disturb =
        session::watch_do_not_disturb([channel](bool quiet) { channel->do_not_disturb(quiet); });
  };
}

}  // namespace

int run_update_transfer() {
  // Only the test variant fetches its updates from a local server.
  return update::run_update_transfer(build_config::kAutomation ? update::LoopbackHttp::kAllowed
                                                               : update::LoopbackHttp::kRefused);
}

int run(const RunOptions& options) {
  // Resolved now: after an update the running file's link names the replaced inode.
  const std::filesystem::path executable = current_executable();
  auto pool = std::make_shared<bridge::WorkerPool>(kBlockingThreads);
  auto center = notifications::make_freedesktop_notification_center(build_config::kApplicationId);
  auto notifications = make_notification_service(executable, center);
  auto resources = std::make_shared<bridge::ResourceTable>();
  // The plug-ins' only way to the window; it outlives the window, which fills it in while it runs.
  auto window = std::make_shared<shell::ShellHandle>();
  const bridge::PostToMain post_to_main = [window](std::function<void()> task) {
    window->post_to_main(std::move(task));
  };
  const bridge::ChannelSender send_to_channel = [window](const std::string& channel,
                                                         const bridge::Json& message) {
    window->send_channel_event(channel, message);
  };

  // Sleep, absence and the reminder's actions, told to the interface on one channel.
  auto session_channel = std::make_shared<bridge::SessionChannel>(
      send_to_channel, [window] { window->present_window(); });
  center->set_action_handler(
      [post_to_main, session_channel](const std::string&, const std::string& action) {
        post_to_main([session_channel, action] { session_channel->reminder_action(action); });
      });
  auto session_monitor =
      std::make_shared<session::SessionMonitor>(session::SessionMonitor::Dependencies{
          .emit = [session_channel](
                      const session::SessionEvent& event) { session_channel->send(event); },
          .find_idle_source =
              [](std::weak_ptr<session::SessionObserver> observer, session::IdleSourceFound found) {
                session::find_idle_source(std::move(observer), kIdlePoll, std::move(found));
              },
      });
  std::shared_ptr<void> logind;  // watched from the start: wake events are always sent

  // The order of assembly is fixed: plug-ins, then the command handler, then the setup step,
  // then the context, then the event loop.
  AppBuilder builder;
  builder.automation(options.automation);
  builder.shell_handle(window);
  const auto background = add_background_plugins(builder, {.window = window,
                                                           .notifications = notifications,
                                                           .pool = pool,
                                                           .executable = executable,
                                                           .start_hidden = options.hidden});
  builder.plugin(std::make_unique<bridge::OpenerPlugin>(&shell::open_with_default_handler));
  builder.plugin(std::make_unique<bridge::NotificationPlugin>(notifications, pool, post_to_main));
  builder.plugin(std::make_unique<bridge::UpdaterPlugin>(make_updater(executable), resources, pool,
                                                         post_to_main, send_to_channel));
  builder.plugin(std::make_unique<bridge::ProcessPlugin>([window] { window->request_restart(); }));
  builder.plugin(std::make_unique<bridge::ResourcesPlugin>(resources));
  builder.plugin(std::make_unique<bridge::SessionPlugin>(
      session_channel, [session_monitor](bool watch) { session_monitor->watch_away(watch); }));
  // Full screen and do-not-disturb hold a break back; watched only while the interface asks.
  auto quiet_channel = std::make_shared<bridge::QuietChannel>(send_to_channel);
  builder.plugin(
      std::make_unique<bridge::QuietPlugin>(quiet_channel, quiet_watcher(quiet_channel)));
  builder.invoke_handler(std::make_shared<bridge::HostCommands>(notifications, pool, post_to_main));
  builder.setup([notifications, session_monitor, &logind] {
    notifications->init();
    logind = session::watch_logind(session_monitor);
  });

  ContextResult built = build_context_on_thread(&build_application_context);
  if (auto* failure = std::get_if<StartupFailure>(&built)) {
    std::fprintf(stderr, "%s\n", failure->message.c_str());
    return failure->exit_status;
  }
  const AppBuilder::Outcome outcome = builder.run(std::get<ApplicationContext>(built));
  if (outcome.restart && !executable.empty()) {
    const std::string path = executable.string();
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    execv(path.c_str(), argv);
    std::fprintf(stderr, "restarting failed: %s\n", std::strerror(errno));
    return 1;
  }
  return outcome.exit_status;
}

}  // namespace zentrel::app
