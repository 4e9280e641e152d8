// Calls come from the page: whatever it sends, the router and every plug-in answer it or refuse it,
// and never crash. The platform behind them is replaced by parts that answer at once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/bridge_call.hpp"
#include "bridge/command_router.hpp"
#include "bridge/host_commands.hpp"
#include "bridge/permission_grant.hpp"
#include "bridge/plugins.hpp"
#include "bridge/updater_plugin.hpp"
#include "notifications/notification_center.hpp"
#include "update/update_error.hpp"
#include "update/updater.hpp"

namespace {

using namespace zentrel;

// Calls each completion inside the call itself, so code that waits for an answer finds it ready
// and no input is slowed down by a timeout.
class QuietCenter final : public notifications::NotificationCenter {
 public:
  void set_presentation_options(int) override {}
  void add(const std::string&, const std::string&, const std::string&,
           const std::vector<notifications::NotificationAction>&,
           std::function<void(std::optional<std::string>)> completion) override {
    completion(std::nullopt);
  }
  void set_action_handler(notifications::ActionHandler) override {}
  void remove_delivered(const std::string&) override {}
  // 2 is AuthorizationStatus::Authorized, which the service reports as "granted".
  void authorization_status(std::function<void(int)> completion) override { completion(2); }
  void request_authorization(
      int, std::function<void(bool, std::optional<std::string>)> completion) override {
    completion(true, std::nullopt);
  }
};

// Fails each transfer with the updater's own error type, so update commands run their failure path
// without any traffic.
class NoNetwork final : public update::HttpTransport {
 public:
  update::HttpResponse get(const update::HttpRequest&, const update::TransferLimits&) override {
    throw update::UpdateError("no network while fuzzing");
  }
  void download(const update::HttpRequest&, const update::TransferLimits&,
                const update::DownloadSink&) override {
    throw update::UpdateError("no network while fuzzing");
  }
};

// Drops the answer but still serialises a resolved value, so that turning results into text is
// exercised too.
struct NullReply final : bridge::Reply {
  void resolve(const bridge::Json& value) override { (void)value.dump(); }
  void reject(const std::string&) override {}
};

// Owns one complete bridge: service, worker pool, resource table, plug-ins and the router that
// leads to them. Members are initialised in declaration order, so the shared parts must stay above
// the plug-ins that take them. The router keeps raw pointers to the plug-in members, so a Bridge
// must stay where it was built and not be copied or moved.
struct Bridge {
  std::shared_ptr<notifications::NotificationService> service =
      std::make_shared<notifications::NotificationService>(
          notifications::NotificationService::Dependencies{
              .identity = [] { return std::optional<std::string>("com.zentrel.app"); },
              .center = [] { return std::make_shared<QuietCenter>(); },
          });
  std::shared_ptr<bridge::WorkerPool> pool = std::make_shared<bridge::WorkerPool>(1);
  // Runs the task at once on the calling thread, as there is no main loop here to hand it to. Work
  // posted from the pool therefore runs on the pool's thread.
  bridge::PostToMain inline_post = [](std::function<void()> task) { task(); };
  std::shared_ptr<bridge::ResourceTable> resources = std::make_shared<bridge::ResourceTable>();
  bridge::CommandRouter router{std::make_shared<bridge::HostCommands>(service, pool, inline_post),
                               bridge::PermissionGrant::main_window()};
  // Reports success without opening anything, whatever the input asks for.
  bridge::OpenerPlugin opener{[](const std::string&, std::string&) { return true; }};
  bridge::NotificationPlugin notification{service, pool, inline_post};
  // The callback is empty, so the plug-in cannot end the fuzzing run through it.
  bridge::ProcessPlugin process{[] {}};
  bridge::ResourcesPlugin resources_plugin{resources};
  // Shares the resource table with the resources plug-in. Its transport throws on each request,
  // and its event callback serialises the message and discards it.
  bridge::UpdaterPlugin updater{
      std::make_shared<const update::Updater>(
          update::UpdaterConfig{.endpoints = {"https://u.test/latest.json"},
                                .current_version = "0.1.4",
                                .executable = "/nonexistent/zentrel"},
          std::make_shared<NoNetwork>()),
      resources, pool, inline_post,
      [](const std::string&, const bridge::Json& message) { (void)message.dump(); }};

  Bridge() {
    for (app::Plugin* plugin : std::initializer_list<app::Plugin*>{&opener, &notification, &process,
                                                                   &resources_plugin, &updater}) {
      // The handler captures the pointer by value, because the loop variable is gone once the
      // iteration ends.
      router.add_plugin(std::string(plugin->name()),
                        [plugin](std::string_view c, const bridge::Json& a,
                                 const bridge::ReplyPtr& r) { plugin->handle(c, a, r); });
    }
  }
};

}  // namespace

// The bridge is built on the first input and kept for the rest, which saves the setup cost. State
// such as the last reminder's id therefore carries over, and a result can depend on earlier
// inputs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Bridge bridge;
  const auto call = bridge::parse_call(std::string_view(reinterpret_cast<const char*>(data), size));
  // Input that does not parse as a call counts as refused and never reaches the router.
  if (!call) return 0;
  // The caller is the same for each input; only the command and its arguments vary.
  bridge.router.dispatch({"main", true}, call->command, call->args,
                         std::make_shared<bridge::OnceReply>(std::make_unique<NullReply>()));
  return 0;
}
