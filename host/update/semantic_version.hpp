#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::update {

/// A semantic version (major.minor.patch, optional pre-release and build metadata).
struct SemanticVersion {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> pre_release;  // dot-separated identifiers, in order
  std::string build;                     // kept for display; never affects precedence

  /// Precedence: build metadata is ignored, a pre-release sorts below its release, and
  /// pre-release identifiers compare numerically when both are numeric, else as ASCII text.
  friend std::strong_ordering operator<=>(const SemanticVersion& a, const SemanticVersion& b);
  friend bool operator==(const SemanticVersion& a, const SemanticVersion& b) {
    return (a <=> b) == std::strong_ordering::equal;
  }
};

/// Parses the strict form: no leading "v", no leading zeros in numbers, no empty identifiers.
std::optional<SemanticVersion> parse_semantic_version(std::string_view text);

}  // namespace zentrel::update
