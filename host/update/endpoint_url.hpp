#pragma once

#include <string>
#include <string_view>

namespace zentrel::update {

/// What the placeholders of a manifest address stand for.
struct EndpointValues {
  std::string current_version;  // "{{current_version}}"
  std::string target;           // "{{target}}", the system name ("linux")
  std::string arch;             // "{{arch}}" ("x86_64")
  std::string bundle_type;      // "{{bundle_type}}"; empty when the bundle kind is unknown
};

/// Replaces each placeholder, written plainly or percent-encoded ("%7B%7Barch%7D%7D", hex
/// digits in either case), by its value percent-encoded, so a value can never change the
/// shape of the address.
std::string expand_endpoint(std::string_view address, const EndpointValues& values);

}  // namespace zentrel::update
