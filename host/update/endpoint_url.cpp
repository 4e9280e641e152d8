/*
 * Fills in an address in one pass from left to right: at each position `placeholder_length` tests
 * the known names, and either the encoded value or one plain character is appended. The output is
 * not scanned again, so a value that looks like a placeholder stays text.
 */
#include "update/endpoint_url.hpp"

#include <array>
#include <cctype>
#include <utility>

namespace zentrel::update {
namespace {

std::string percent_encode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : value) {
    // Without this cast a byte above 0x7F could be negative, which `isalnum` does not accept and
    // the table index below cannot use.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      // High half first: '+' is 0x2B, so "1.0+5" becomes "1.0%2B5".
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Length of the placeholder `name` written at the start of `rest`, or 0. The name itself is
// case-sensitive; only the hex digits of the percent-encoded braces are not.
std::size_t placeholder_length(std::string_view rest, std::string_view name) {
  // Opening and closing braces must share one form. "{{arch}}" gives 8 and "%7Barch%7D" with
  // doubled braces 6 + 4 + 6 = 16.
  const std::string plain = "{{" + std::string(name) + "}}";
  if (rest.starts_with(plain)) return plain.size();
  constexpr std::string_view kOpen = "%7B%7B";
  constexpr std::string_view kClose = "%7D%7D";
  if (!equals_ignoring_case(rest.substr(0, kOpen.size()), kOpen)) return 0;
  rest.remove_prefix(kOpen.size());
  if (!rest.starts_with(name)) return 0;
  rest.remove_prefix(name.size());
  if (!equals_ignoring_case(rest.substr(0, kClose.size()), kClose)) return 0;
  return kOpen.size() + name.size() + kClose.size();
}

}  // namespace

// An empty value removes its placeholder, and an unknown name is copied unchanged.
std::string expand_endpoint(std::string_view address, const EndpointValues& values) {
  const std::array<std::pair<std::string_view, const std::string*>, 4> names = {{
      {"current_version", &values.current_version},
      {"target", &values.target},
      {"arch", &values.arch},
      {"bundle_type", &values.bundle_type},
  }};
  std::string out;
  std::size_t i = 0;
  while (i < address.size()) {
    std::size_t length = 0;
    for (const auto& [name, value] : names) {
      length = placeholder_length(address.substr(i), name);
      if (length != 0) {
        out += percent_encode(*value);
        break;
      }
    }
    if (length == 0) {
      out += address[i];
      length = 1;
    }
    i += length;
  }
  return out;
}

}  // namespace zentrel::update
