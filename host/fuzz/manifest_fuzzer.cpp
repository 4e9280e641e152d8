// The update manifest comes from the network unsigned: any body must give a manifest or an
// UpdateError, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "update/manifest.hpp"
#include "update/update_error.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zentrel::update;
  try {
    const Manifest manifest =
        parse_manifest(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)select_package(manifest, platform_keys("linux", "x86_64", "deb"));
  } catch (const UpdateError&) {
  }
  return 0;
}
