#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/reply.hpp"

namespace zentrel::bridge {

/// Which plug-in commands a window may call. Fixed when the application is assembled.
class PermissionGrant {
 public:
  /// The grant of the window labelled "main".
  static PermissionGrant main_window();

  /// Why `command` ("plugin:<name>|<command>") is refused for `window`, or nothing when allowed.
  [[nodiscard]] std::optional<std::string> refusal(std::string_view window,
                                                   std::string_view command,
                                                   const Json& args) const;

 private:
  std::string window_;
  std::map<std::string, std::set<std::string, std::less<>>, std::less<>>
      commands_;                             // plug-in → commands
  std::vector<std::string> open_url_scope_;  // patterns; '*' matches any run of characters
};

/// Matches `text` against a pattern whose only special character is '*'.
bool matches_glob(std::string_view pattern, std::string_view text);

/// Splits "plugin:<name>|<command>"; nothing when `command` has another form.
std::optional<std::pair<std::string_view, std::string_view>> split_plugin_command(
    std::string_view command);

}  // namespace zentrel::bridge
