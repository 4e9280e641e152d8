/*
 * Answers the page's `get` and `set` calls about starting at login. Arguments are checked on the
 * calling thread, the entry is read or changed in a worker pool task, and the outcome is posted to
 * the main thread, where the reply is settled.
 */
#include "bridge/autostart_plugin.hpp"

#include <cstdio>

#include "bridge/command_router.hpp"

namespace zentrel::bridge {

void AutostartPlugin::handle(std::string_view command, const Json& args, const ReplyPtr& reply) {
  const bool set = command == "set";
  if (!set && command != "get") {
    reply->reject(unknown_command_error("plugin:autostart|" + std::string(command)));
    return;
  }
  const auto enabled = args.is_object() ? args.find("enabled") : args.end();
  if (set && (enabled == args.end() || !enabled->is_boolean())) {
    reply->reject(
        "invalid argument `enabled` for command `plugin:autostart|set`: true or false is "
        "required");
    return;
  }
  if (!entry_) {
    reply->reject("Start at login is not available: no configuration folder (HOME is not set)");
    return;
  }
  // The `&&` matters: for `get`, `enabled` may be the end iterator and must not be read.
  const bool wanted = set && enabled->get<bool>();
  auto answer = [post = post_to_main_, reply](app::AutostartEntry::State state) {
    post([reply, state = std::move(state)] {
      if (state.error.empty()) {
        reply->resolve({{"enabled", state.enabled}});
      } else {
        std::fprintf(stderr, "start at login: %s\n", state.error.c_str());
        reply->reject(state.error);
      }
    });
  };
  // The task holds its own copy of the entry and of `answer`, so it touches no member of the
  // plug-in while it runs.
  pool_->post(
      [entry = *entry_, set, wanted, answer] {
        if (!set) return answer(entry.read());
        const std::string error = wanted ? entry.write() : entry.remove();
        answer(error.empty() ? app::AutostartEntry::State{wanted, {}}
                             : app::AutostartEntry::State{!wanted, error});
      },
      [answer] {
        answer({false, "the start-at-login change stopped unexpectedly"});
      });
}

}  // namespace zentrel::bridge
