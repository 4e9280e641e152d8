/*
 * Makes throwaway minisign keys and signatures, so tests can work with the real layout without a
 * real key. The constructor sets up libsodium and fills the key pair and key id; the other two
 * methods only read them, so one object gives a public key and signatures that match. Both build
 * the text of a minisign file and encode it in base64 once more.
 */
#include "test_signing.hpp"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace zentrel::update::testing {
namespace {

std::string as_text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace

std::string base64_encode(std::string_view bytes) {
  // The length from libsodium counts the terminating zero: 3 bytes give 5 here and 4 characters in
  // the end.
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating zero
  return out;
}

std::string base64_decode(std::string_view text) {
  std::string out(text.size(), '\0');
  std::size_t length = 0;
  // Decoding never yields more bytes than characters, so the buffer is large enough. `length`
  // tells how much of it was filled.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(),
                        text.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0) {
    throw std::invalid_argument("not base64");
  }
  out.resize(length);
  return out;
}

TestSigningKey::TestSigningKey() {
  // A repeated sodium_init returns 1, so only a negative result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium");
  crypto_sign_keypair(public_key_.data(), secret_key_.data());
  randombytes_buf(key_id_.data(), key_id_.size());
}

std::string TestSigningKey::public_key_setting() const {
  const std::string line = base64_encode("Ed" + as_text(key_id_.data(), key_id_.size()) +
                                         as_text(public_key_.data(), public_key_.size()));
  return base64_encode("untrusted comment: minisign public key\n" + line + "\n");
}

std::string TestSigningKey::sign(std::string_view data, SignatureKind kind,
                                 std::string_view trusted_comment) const {
  std::vector<std::uint8_t> message(data.begin(), data.end());
  // The prehashed form signs the 64-byte BLAKE2b hash of the data, the legacy form the data
  // itself.
  if (kind == SignatureKind::kPrehashed) {
    message.assign(crypto_generichash_BYTES_MAX, 0);
    crypto_generichash(message.data(), message.size(),
                       reinterpret_cast<const unsigned char*>(data.data()), data.size(), nullptr,
                       0);
  }
  std::array<std::uint8_t, 64> signature{};
  crypto_sign_detached(signature.data(), nullptr, message.data(), message.size(),
                       secret_key_.data());
  const std::string signature_text = as_text(signature.data(), signature.size());
  // The second signature covers the first one plus the trusted comment, so changing either breaks
  // it.
  const std::string signed_comment = signature_text + std::string(trusted_comment);
  std::array<std::uint8_t, 64> global{};
  crypto_sign_detached(global.data(), nullptr,
                       reinterpret_cast<const unsigned char*>(signed_comment.data()),
                       signed_comment.size(), secret_key_.data());
  // Only the case of the D tells a reader whether the hash or the data was signed.
  const std::string algorithm = kind == SignatureKind::kPrehashed ? "ED" : "Ed";
  const std::string file =
      "untrusted comment: signature from a test key\n" +
      base64_encode(algorithm + as_text(key_id_.data(), key_id_.size()) + signature_text) +
      "\ntrusted comment: " + std::string(trusted_comment) + "\n" +
      base64_encode(as_text(global.data(), global.size())) + "\n";
  return base64_encode(file);
}

}  // namespace zentrel::update::testing
