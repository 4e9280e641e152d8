#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "bridge/host_commands.hpp"
#include "bridge/permission_grant.hpp"
#include "bridge/reply.hpp"

namespace zentrel::bridge {

/// Who sent a call, as the window shell saw it.
struct Sender {
  std::string window;       // the window's label
  bool own_origin = false;  // the main frame shows a document of the application's own scheme
};

/// Answers one plug-in command ("plugin:<name>|<command>" after the grant allowed it).
using PluginHandler =
    std::function<void(std::string_view command, const Json& args, const ReplyPtr& reply)>;

/// Routes every bridge call: refuses foreign senders, gives host commands to the host, checks
/// plug-in commands against the grant, and answers anything else as unknown.
class CommandRouter {
 public:
  CommandRouter(std::shared_ptr<HostCommands> host, PermissionGrant grant);

  void add_plugin(std::string name, PluginHandler handler);
  void dispatch(const Sender& sender, std::string_view command, const Json& args,
                const ReplyPtr& reply) const;

 private:
  std::shared_ptr<HostCommands> host_;
  PermissionGrant grant_;
  std::map<std::string, PluginHandler, std::less<>> plugins_;
};

std::string unknown_command_error(std::string_view command);

}  // namespace zentrel::bridge
