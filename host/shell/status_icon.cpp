/*
 * Maps a phase to its themed icon name and finds the folder that holds those icons, trying the
 * installed tree before the fallback.
 */
#include "shell/status_icon.hpp"

#include <system_error>

namespace zentrel::shell {

std::string status_icon_name(StatusIconPhase phase) {
  switch (phase) {
    case StatusIconPhase::kWorking:
      return "com.zentrel.app-working";
    case StatusIconPhase::kAlert:
      return "com.zentrel.app-alert";
    case StatusIconPhase::kExercising:
      return "com.zentrel.app-exercising";
    case StatusIconPhase::kIdle:
      break;
  }
  // Outside the switch, so a value that matches no case also gets a name.
  return "com.zentrel.app-idle";
}

std::filesystem::path status_icon_folder(const std::filesystem::path& executable,
                                         const std::filesystem::path& fallback) {
  std::error_code ec;
  const auto bin = executable.parent_path();
  if (bin.filename() == "bin") {
    // For /opt/x/bin/app this gives /opt/x/share/icons/hicolor/scalable/status.
    auto installed = bin.parent_path() / "share/icons/hicolor/scalable/status";
    // With an error code the check answers false for a missing or unreadable folder instead of
    // throwing.
    if (std::filesystem::is_directory(installed, ec)) return installed;
  }
  if (!fallback.empty() && std::filesystem::is_directory(fallback, ec)) return fallback;
  return {};
}

}  // namespace zentrel::shell
