/*
 * Finds the running executable and tells from the folders around it whether it is installed.
 */
#include "app/bundle_identity.hpp"

#include <system_error>

namespace zentrel::app {

std::optional<std::string> installed_identity(const std::filesystem::path& executable,
                                              const std::string& application_id) {
  const auto bin = executable.parent_path();
  if (bin.filename() != "bin") return std::nullopt;
  // For example, `/usr/bin/zentrel` leads to `/usr/share/applications/<id>.desktop`.
  const auto entry = bin.parent_path() / "share" / "applications" / (application_id + ".desktop");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(entry, ec)) return std::nullopt;
  return application_id;
}

std::filesystem::path current_executable() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  // An empty path stands for failure; run() checks for it before restarting.
  return ec ? std::filesystem::path{} : path;
}

}  // namespace zentrel::app
