/*
 * Decides who answers a call from the page. The sender is checked first, then names without the
 * `plugin:` prefix go to the host commands, and the rest must pass the grant before the handler
 * registered under the plug-in's name is run.
 */
#include "bridge/command_router.hpp"

namespace zentrel::bridge {

std::string unknown_command_error(std::string_view command) {
  return "unknown command `" + std::string(command) + "`";
}

CommandRouter::CommandRouter(std::shared_ptr<HostCommands> host, PermissionGrant grant)
    : host_(std::move(host)), grant_(std::move(grant)) {}

void CommandRouter::add_plugin(std::string name, PluginHandler handler) {
  // A second handler under the same name replaces the first.
  plugins_[std::move(name)] = std::move(handler);
}

void CommandRouter::dispatch(const Sender& sender, std::string_view command, const Json& args,
                             const ReplyPtr& reply) const {
  // Only the application's own documents in its own window may reach the host.
  if (!sender.own_origin || sender.window != "main") {
    reply->reject("permission denied: only Zentrel's own documents may call the host");
    return;
  }
  if (!command.starts_with("plugin:")) {
    if (!host_->handle(command, args, reply)) reply->reject(unknown_command_error(command));
    return;
  }
  if (auto refusal = grant_.refusal(sender.window, command, args)) {
    reply->reject(*refusal);
    return;
  }
  const auto parts = split_plugin_command(command);
  // `parts` needs no test: `refusal` returns nothing only after the same split has succeeded.
  const auto plugin = plugins_.find(parts->first);
  if (plugin == plugins_.end()) {
    reply->reject(unknown_command_error(command));
    return;
  }
  plugin->second(parts->second, args, reply);
}

}  // namespace zentrel::bridge
