#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zentrel::update::testing {

std::string base64_encode(std::string_view bytes);
std::string base64_decode(std::string_view text);

enum class SignatureKind { kPrehashed, kLegacy };

/// A throwaway minisign key pair made with libsodium, signing as minisign does.
class TestSigningKey {
 public:
  TestSigningKey();

  /// The base64 form of the public-key file, as the build setting holds it.
  std::string public_key_setting() const;

  /// The base64 form of a signature file for `data`, as the manifest's `signature` holds it.
  std::string sign(std::string_view data, SignatureKind kind = SignatureKind::kPrehashed,
                   std::string_view trusted_comment = "timestamp:1700000000\tfile:zentrel") const;

 private:
  std::array<std::uint8_t, 8> key_id_{};
  std::array<std::uint8_t, 32> public_key_{};
  std::array<std::uint8_t, 64> secret_key_{};
};

}  // namespace zentrel::update::testing
