#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "update/semantic_version.hpp"

namespace zentrel::update {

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
  nlohmann::json raw;
};

/// Reads a manifest body. Throws UpdateError "failed to deserialize update response: <reason>".
Manifest parse_manifest(std::string_view body);

/// The platform keys to look up, in order: "<target>-<arch>-<bundle kind>" when the kind is
/// known, then "<target>-<arch>".
std::vector<std::string> platform_keys(std::string_view target, std::string_view arch,
                                       const std::optional<std::string>& bundle_kind);

/// The package for this program: under `platforms`, the first key whose entry has both a `url`
/// and a `signature` text; without `platforms`, the top-level pair. Throws UpdateError when no
/// key has one.
PackageEntry select_package(const Manifest& manifest, const std::vector<std::string>& keys);

}  // namespace zentrel::update
