#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zentrel::app {

/// The application id when `executable` runs from its installed tree, that is when the desktop
/// entry `<prefix>/share/applications/<id>.desktop` stands beside `<prefix>/bin/`. A bare
/// build-tree executable has no identity, and the desktop would not attribute its notifications.
std::optional<std::string> installed_identity(const std::filesystem::path& executable,
                                              const std::string& application_id);

/// The running executable's path, resolved through /proc.
std::filesystem::path current_executable();

}  // namespace zentrel::app
