/*
 * Parses strict version text and orders versions by precedence. The parser cuts the build metadata
 * off first, then the pre-release, and reads what remains as three numbers. The comparison relies
 * on the parser having refused leading zeros in numeric pre-release identifiers, so versions
 * filled in by hand must keep that rule.
 */
#include "update/semantic_version.hpp"

#include <algorithm>
#include <charconv>

namespace zentrel::update {
namespace {

bool is_identifier_char(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

bool is_numeric(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "0" is accepted and "01" is not. Values above 18446744073709551615 give nullopt.
std::optional<std::uint64_t> parse_number(std::string_view s) {
  if (!is_numeric(s) || (s.size() > 1 && s.front() == '0')) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;  // overflow
  return value;
}

// Returns at least one part and keeps empty ones: "a..b" gives "a", "" and "b". The later checks
// depend on this to refuse empty identifiers.
std::vector<std::string_view> split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto at = s.find(separator);
    parts.push_back(s.substr(0, at));
    if (at == std::string_view::npos) return parts;
    s.remove_prefix(at + 1);
  }
}

// The flag is set for pre-releases and clear for build metadata: "1.0.0-01" is refused,
// "1.0.0+001" accepted.
bool valid_identifiers(const std::vector<std::string_view>& parts, bool numeric_without_zeros) {
  return std::all_of(parts.begin(), parts.end(), [&](std::string_view p) {
    if (p.empty() || !std::all_of(p.begin(), p.end(), is_identifier_char)) return false;
    return !(numeric_without_zeros && is_numeric(p) && p.size() > 1 && p.front() == '0');
  });
}

// Numeric identifiers have no leading zeros, so the longer one is the larger.
std::strong_ordering compare_identifier(const std::string& a, const std::string& b) {
  const bool a_numeric = is_numeric(a);
  const bool b_numeric = is_numeric(b);
  if (a_numeric && b_numeric) {
    // "9" sorts below "10" by length alone. Nothing is converted, so long numbers can't overflow.
    if (a.size() != b.size()) return a.size() <=> b.size();
    return a.compare(b) <=> 0;
  }
  // A numeric identifier sorts below one with letters or hyphens.
  if (a_numeric != b_numeric)
    return a_numeric ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.compare(b) <=> 0;
}

}  // namespace

std::strong_ordering operator<=>(const SemanticVersion& a, const SemanticVersion& b) {
  if (auto c = a.major <=> b.major; c != 0) return c;
  if (auto c = a.minor <=> b.minor; c != 0) return c;
  if (auto c = a.patch <=> b.patch; c != 0) return c;
  if (a.pre_release.empty() || b.pre_release.empty()) {
    // True is greater than false, so 1.0.0 sorts above 1.0.0-rc, and two releases are equal.
    return a.pre_release.empty() <=> b.pre_release.empty();
  }
  const auto n = std::min(a.pre_release.size(), b.pre_release.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (auto c = compare_identifier(a.pre_release[i], b.pre_release[i]); c != 0) return c;
  }
  // With all shared identifiers equal, the longer list is greater: "rc" is below "rc.1".
  return a.pre_release.size() <=> b.pre_release.size();
}

std::optional<SemanticVersion> parse_semantic_version(std::string_view text) {
  SemanticVersion version;
  // The plus must be handled before the hyphen, because build metadata may contain hyphens:
  // "1.0.0+a-b" has no pre-release.
  if (const auto plus = text.find('+'); plus != std::string_view::npos) {
    const auto build = text.substr(plus + 1);
    if (!valid_identifiers(split(build, '.'), false)) return std::nullopt;
    version.build = build;
    text = text.substr(0, plus);
  }
  if (const auto dash = text.find('-'); dash != std::string_view::npos) {
    const auto parts = split(text.substr(dash + 1), '.');
    if (!valid_identifiers(parts, true)) return std::nullopt;
    version.pre_release.assign(parts.begin(), parts.end());
    text = text.substr(0, dash);
  }
  const auto core = split(text, '.');
  if (core.size() != 3) return std::nullopt;
  const auto major = parse_number(core[0]);
  const auto minor = parse_number(core[1]);
  const auto patch = parse_number(core[2]);
  if (!major || !minor || !patch) return std::nullopt;
  version.major = *major;
  version.minor = *minor;
  version.patch = *patch;
  return version;
}

}  // namespace zentrel::update
