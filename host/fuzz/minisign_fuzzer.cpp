// Signatures come from the manifest and keys from the build setting: the parsers and the check
// must refuse anything malformed with an UpdateError.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "update/minisign.hpp"
#include "update/update_error.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zentrel::update;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    (void)parse_public_key(text);
  } catch (const UpdateError&) {
  }
  try {
    const MinisignSignature signature = parse_signature(text);
    MinisignPublicKey key;
    key.key_id = signature.key_id;
    verify(key, signature, std::span<const std::uint8_t>(data, size));
  } catch (const UpdateError&) {
  }
  return 0;
}
