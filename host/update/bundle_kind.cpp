/*
 * Decides from the directory layout alone how the tree around an executable was installed.
 */
#include "update/bundle_kind.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace zentrel::update {

std::optional<std::string> installed_bundle_kind(const std::filesystem::path& executable,
                                                 const std::string& application_id) {
  const auto bin = executable.parent_path();
  if (bin.filename() != "bin") return std::nullopt;
  const auto share = bin.parent_path() / "share";
  std::error_code ec;
  // With an error code passed in, an unreadable path counts as absent here rather than throwing.
  if (!std::filesystem::is_regular_file(share / "applications" / (application_id + ".desktop"),
                                        ec)) {
    return std::nullopt;
  }
  std::ifstream marker(share / application_id / "bundle-kind");
  if (!marker) return "tar";
  std::string kind;
  // Extraction stops at whitespace, so "deb\n" yields "deb", while an empty file leaves `kind`
  // empty and fails the test below, as "Deb" does.
  marker >> kind;
  const bool is_word =
      !kind.empty() && kind.size() <= 16 && std::all_of(kind.begin(), kind.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
      });
  // A marker that is not one plain word is ignored rather than put into the platform key.
  return is_word ? std::optional(kind) : std::nullopt;
}

}  // namespace zentrel::update
