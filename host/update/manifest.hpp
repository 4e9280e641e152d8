#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "update/semantic_version.hpp"

namespace zentrel::update {

/// A manifest names one version and a few packages; anything larger is not one.
inline constexpr std::size_t kManifestMaxBytes = 64 * 1024;

/// Deepest nesting of arrays and objects a manifest may have, the manifest object itself counted.
inline constexpr int kManifestMaxDepth = 64;

/// Where one package is and the base64 minisign signature that must verify it.
struct PackageEntry {
  std::string url;
  std::string signature;
};

/// The update manifest the product site publishes.
struct Manifest {
  std::string version_text;  // as written, from `version` or else `name`
  SemanticVersion version;
  std::optional<std::string> notes;
  std::optional<std::string> pub_date;
  nlohmann::json platforms;  // the `platforms` object, or null when the manifest has none
  std::optional<PackageEntry> package;  // top-level `url` and `signature`, used without platforms
};

/// Reads a manifest body. Throws UpdateError "failed to deserialize update response: <reason>",
/// also for a body over kManifestMaxBytes or nested deeper than kManifestMaxDepth.
Manifest parse_manifest(std::string_view body);

/// The platform keys to look up, in order: "<target>-<arch>-<bundle kind>" when the kind is
/// known, then "<target>-<arch>".
std::vector<std::string> platform_keys(std::string_view target, std::string_view arch,
                                       const std::optional<std::string>& bundle_kind);

/// A package with the platform key it was chosen under, which its signature must name.
struct SelectedPackage {
  PackageEntry entry;
  std::string platform_key;
};

/// The package for this program: under `platforms`, the first key whose entry has both a `url`
/// and a `signature` text; without `platforms`, the top-level pair under the last key, the plain
/// "<target>-<arch>". Throws UpdateError when no key has one.
SelectedPackage select_package(const Manifest& manifest, const std::vector<std::string>& keys);

}  // namespace zentrel::update
