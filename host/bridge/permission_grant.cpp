/*
 * Checks a plug-in call against a fixed allow list. `refusal` tests the window, splits the
 * command, looks up both halves by exact name, and for `open_url` also matches the address against
 * the scope patterns. It returns the reason as text, so an empty result is the permission.
 */
#include "bridge/permission_grant.hpp"

namespace zentrel::bridge {

// The pattern has to cover the whole text, and case counts. With `ms-settings:*` and
// `ms-settings:display`, the first 12 characters match one by one, then the star is noted at index
// 12 and takes the remaining 7 characters one at a time.
bool matches_glob(std::string_view pattern, std::string_view text) {
  // Iterative wildcard match with backtracking to the last '*'.
  std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      // A mismatch lets the last star take one more character and retries the rest of the pattern
      // from there.
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// `plugin:tray|listen` gives `tray` and `listen`. Only the first bar splits, so later ones stay in
// the command; an empty half gives nothing. Both views point into the caller's text and must not
// outlive it.
std::optional<std::pair<std::string_view, std::string_view>> split_plugin_command(
    std::string_view command) {
  constexpr std::string_view kPrefix = "plugin:";
  if (!command.starts_with(kPrefix)) return std::nullopt;
  command.remove_prefix(kPrefix.size());
  const auto bar = command.find('|');
  if (bar == std::string_view::npos || bar == 0 || bar + 1 == command.size()) return std::nullopt;
  return std::pair{command.substr(0, bar), command.substr(bar + 1)};
}

PermissionGrant PermissionGrant::main_window() {
  PermissionGrant grant;
  grant.window_ = "main";
  // A command that a plug-in gains stays refused until its exact name is listed here.
  grant.commands_ = {
      {"notification",
       {"batch", "cancel", "check_permissions", "create_channel", "delete_channel", "get_active",
        "get_pending", "is_permission_granted", "list_channels", "notify", "permission_state",
        "register_action_types", "register_listener", "remove_active", "remove_listener",
        "request_permission", "show"}},
      {"updater", {"check", "download", "install", "download_and_install"}},
      {"process", {"restart"}},
      {"opener", {"open_url"}},
      {"resources", {"close"}},
      {"session", {"listen", "configure"}},
      {"tray", {"listen", "set_menu", "configure"}},
      {"autostart", {"get", "set"}},
      {"quiet", {"listen", "configure"}},
  };
  // The only addresses the interface opens: the system's notification settings.
  grant.open_url_scope_ = {"x-apple.systempreferences:*", "ms-settings:*"};
  return grant;
}

std::optional<std::string> PermissionGrant::refusal(std::string_view window,
                                                    std::string_view command,
                                                    const Json& args) const {
  const std::string quoted = "`" + std::string(command) + "`";
  if (window != window_) {
    return "permission denied: " + quoted + " may only be called from the window `" + window_ + "`";
  }
  const auto parts = split_plugin_command(command);
  if (!parts) return "permission denied: " + quoted + " is not a plug-in command";
  const auto plugin = commands_.find(parts->first);
  if (plugin == commands_.end() || !plugin->second.contains(parts->second)) {
    return "permission denied: " + quoted + " is not granted to the window `" + window_ + "`";
  }
  // The name alone is not enough here: the address must also match a pattern.
  // `OpenerPlugin::handle` reads `url` without a check of its own and relies on this one.
  if (parts->first == "opener" && parts->second == "open_url") {
    const auto url = args.is_object() ? args.find("url") : args.end();
    if (!args.is_object() || url == args.end() || !url->is_string()) {
      return "permission denied: " + quoted + " needs a `url` text inside the allowed scope";
    }
    const std::string text = url->get<std::string>();
    for (const auto& pattern : open_url_scope_) {
      if (matches_glob(pattern, text)) return std::nullopt;
    }
    return "permission denied: " + quoted +
           " may only open the system's notification settings, not `" + text + "`";
  }
  return std::nullopt;
}

}  // namespace zentrel::bridge
