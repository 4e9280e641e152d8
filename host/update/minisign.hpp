#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace zentrel::update {

using MinisignKeyId = std::array<std::uint8_t, 8>;

struct MinisignPublicKey {
  MinisignKeyId key_id{};
  std::array<std::uint8_t, 32> key{};  // Ed25519
};

struct MinisignSignature {
  enum class Algorithm {
    kPrehashed,  // "ED": signs the BLAKE2b-512 hash of the file
    kLegacy,     // "Ed": signs the file itself
  };
  Algorithm algorithm = Algorithm::kPrehashed;
  MinisignKeyId key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;
  std::array<std::uint8_t, 64> global_signature{};  // over `signature` followed by the comment
};

/// Reads the base64 form of a minisign public-key file (an untrusted comment line, then the key
/// line). Throws UpdateError when it is anything else.
MinisignPublicKey parse_public_key(std::string_view base64_file);

/// Reads the base64 form of a minisign signature file (untrusted comment, signature line,
/// trusted comment, global signature line). Only the "ED" and "Ed" algorithms are accepted;
/// anything else throws UpdateError.
MinisignSignature parse_signature(std::string_view base64_file);

/// Checks that the signature names the key's id, that the global signature covers the trusted
/// comment, and that the comment is exactly `expected`. Throws UpdateError saying which failed.
void verify_trusted_comment(const MinisignPublicKey& key, const MinisignSignature& signature,
                            std::string_view expected);

/// Checks, in this order, that the signature names the key's id, that the global signature
/// covers the trusted comment, and that the signature covers the data. Throws UpdateError
/// saying which check failed.
void verify(const MinisignPublicKey& key, const MinisignSignature& signature,
            std::span<const std::uint8_t> data);

/// The same for the file open on `fd`, read from its start: the file that was written is the one
/// verified, whatever its name points to meanwhile. "ED" signatures hash it in pieces; "Ed" ones
/// need the whole file in memory, which the download's size limit bounds.
void verify_descriptor(const MinisignPublicKey& key, const MinisignSignature& signature, int fd);

/// The same for a file on disk.
void verify_file(const MinisignPublicKey& key, const MinisignSignature& signature,
                 const std::filesystem::path& file);

}  // namespace zentrel::update
