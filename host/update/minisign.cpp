/*
 * Turns base64-wrapped minisign files into fixed-size keys and signatures, and checks Ed25519
 * signatures with libsodium. The parse functions do the length and format checks, so the verify
 * functions work on arrays of known size. A verification first checks the key id and trusted
 * comment, then the content where content is given. Failure is reported by throwing UpdateError,
 * so a normal return means that the checks passed. The public functions initialise libsodium
 * themselves, directly or through the function they call, so callers need no set-up call.
 */
#include "update/minisign.hpp"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>

#include "update/update_error.hpp"

namespace zentrel::update {
namespace {

// The trailing space belongs to both prefixes: a comment line without it is rejected, and what
// follows it is the comment text.
constexpr std::string_view kUntrustedPrefix = "untrusted comment: ";
constexpr std::string_view kTrustedPrefix = "trusted comment: ";

// sodium_init returns 1 when the library is already initialised, so repeated calls are harmless
// and only a negative result is a failure.
void ensure_sodium() {
  if (sodium_init() < 0) throw UpdateError("the signature library could not be initialised");
}

// The result points into the caller's text. For " ab\n", first is 1 and the last kept index is 2,
// which gives a length of 2.
std::string_view trim(std::string_view s) {
  constexpr std::string_view kSpace = " \t\r\n";
  const auto first = s.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// Strict standard base64 with padding; nothing may follow the encoded text.
std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text) {
  // Four characters encode three bytes, and the extra three leave room for an incomplete group. A
  // 42-byte key is 56 characters: 45 bytes are reserved here and cut to 42 below.
  std::vector<std::uint8_t> out(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  const char* end = nullptr;
  // Given an end pointer, libsodium stops at the first character it can't decode and still reports
  // success. Comparing that pointer with the end of the text is what rejects trailing or embedded
  // junk.
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  out.resize(length);
  return out;
}

// The lines are views, so the text must outlive them. A final newline adds no empty line:
// "a\r\nb\n" gives "a" and "b".
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    auto line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Undoes the outer base64 layer only; the key and signature lines inside are base64 again. The
// name in `what` begins the error message.
std::string decode_file(std::string_view base64_file, const char* what) {
  const auto bytes = decode_base64(trim(base64_file));
  if (!bytes) throw UpdateError(std::string(what) + " is not valid base64");
  return std::string(bytes->begin(), bytes->end());
}

// The target's size decides how many bytes are read, so the caller must have checked the source
// length first.
template <std::size_t N>
void copy_into(std::array<std::uint8_t, N>& target, const std::uint8_t* from) {
  std::copy(from, from + N, target.begin());
}

std::string key_id_text(const MinisignKeyId& id) {
  // Written as minisign prints it: the little-endian number in upper-case hex.
  std::string text;
  // Two hex digits and the terminating null.
  char digits[3];
  for (auto it = id.rbegin(); it != id.rend(); ++it) {
    std::snprintf(digits, sizeof digits, "%02X", *it);
    text += digits;
  }
  return text;
}

// Comparing ids first lets a wrong key be reported with both ids instead of as a plain
// verification failure.
void check_key_and_comment(const MinisignPublicKey& key, const MinisignSignature& signature) {
  if (signature.key_id != key.key_id) {
    throw UpdateError("the update was signed with another key (key id " +
                      key_id_text(signature.key_id) + ", expected " + key_id_text(key.key_id) +
                      ")");
  }
  // The signed bytes are the 64 signature bytes followed directly by the comment, without prefix
  // or line ending. A 20-byte comment gives 84 bytes. This ties the comment to this one signature,
  // so it can't be moved to another.
  std::vector<std::uint8_t> signed_comment(signature.signature.begin(), signature.signature.end());
  signed_comment.insert(signed_comment.end(), signature.trusted_comment.begin(),
                        signature.trusted_comment.end());
  if (crypto_sign_verify_detached(signature.global_signature.data(), signed_comment.data(),
                                  signed_comment.size(), key.key.data()) != 0) {
    throw UpdateError("the trusted comment of the update signature does not verify");
  }
}

// The caller picks what `message` is: the file's bytes for kLegacy, their 64-byte hash for
// kPrehashed.
void check_message(const MinisignPublicKey& key, const MinisignSignature& signature,
                   std::span<const std::uint8_t> message) {
  if (crypto_sign_verify_detached(signature.signature.data(), message.data(), message.size(),
                                  key.key.data()) != 0) {
    throw UpdateError("the update package does not match its signature");
  }
}

}  // namespace

MinisignPublicKey parse_public_key(std::string_view base64_file) {
  ensure_sodium();
  // Must stay a named local, because the lines below are views into it.
  const std::string file = decode_file(base64_file, "the update public key");
  const auto lines = lines_of(file);
  const auto fail = [] {
    return UpdateError("the update public key is not a minisign public key");
  };
  if (lines.size() < 2 || !lines[0].starts_with(kUntrustedPrefix)) throw fail();
  // Blank lines after the key are tolerated; other text is not.
  for (std::size_t i = 2; i < lines.size(); ++i) {
    if (!trim(lines[i]).empty()) throw fail();
  }
  const auto bytes = decode_base64(trim(lines[1]));
  // The layout is 2 algorithm bytes, 8 of key id and 32 of key, 42 in all, hence the offsets 2 and
  // 10 below. The size is tested before the first two bytes are read.
  if (!bytes || bytes->size() != 2 + 8 + 32 || (*bytes)[0] != 'E' || (*bytes)[1] != 'd') {
    throw fail();
  }
  MinisignPublicKey key;
  copy_into(key.key_id, bytes->data() + 2);
  copy_into(key.key, bytes->data() + 10);
  return key;
}

MinisignSignature parse_signature(std::string_view base64_file) {
  ensure_sodium();
  const std::string file = decode_file(base64_file, "the update signature");
  const auto lines = lines_of(file);
  const auto fail = [] {
    return UpdateError("the update signature is not a minisign signature file");
  };
  if (lines.size() < 4 || !lines[0].starts_with(kUntrustedPrefix) ||
      !lines[2].starts_with(kTrustedPrefix)) {
    throw fail();
  }
  for (std::size_t i = 4; i < lines.size(); ++i) {
    if (!trim(lines[i]).empty()) throw fail();
  }
  const auto signature_line = decode_base64(trim(lines[1]));
  const auto global_line = decode_base64(trim(lines[3]));
  // The signature line holds 2 + 8 + 64 = 74 bytes. Both sizes must be settled here, since the
  // copies below don't check them.
  if (!signature_line || signature_line->size() != 2 + 8 + 64 || !global_line ||
      global_line->size() != 64) {
    throw fail();
  }
  MinisignSignature signature;
  // The length is given explicitly because the decoded bytes have no terminating null.
  const std::string_view algorithm(reinterpret_cast<const char*>(signature_line->data()), 2);
  if (algorithm == "ED") {
    signature.algorithm = MinisignSignature::Algorithm::kPrehashed;
  } else if (algorithm == "Ed") {
    signature.algorithm = MinisignSignature::Algorithm::kLegacy;
  } else {
    throw UpdateError("the update signature uses an unsupported algorithm");
  }
  copy_into(signature.key_id, signature_line->data() + 2);
  copy_into(signature.signature, signature_line->data() + 10);
  // Not trimmed: the global signature covers the comment's exact bytes, so dropping a trailing
  // space would make it fail. The assignment copies, so the comment outlives `file`.
  signature.trusted_comment = lines[2].substr(kTrustedPrefix.size());
  copy_into(signature.global_signature, global_line->data());
  return signature;
}

void verify_trusted_comment(const MinisignPublicKey& key, const MinisignSignature& signature,
                            std::string_view expected) {
  ensure_sodium();
  check_key_and_comment(key, signature);
  // Compared only after the global signature has verified, so the comment quoted in this error is
  // one the key really signed.
  if (signature.trusted_comment != expected) {
    throw UpdateError("the update signature is for \"" + signature.trusted_comment + "\", not \"" +
                      std::string(expected) + "\"");
  }
}

void verify(const MinisignPublicKey& key, const MinisignSignature& signature,
            std::span<const std::uint8_t> data) {
  ensure_sodium();
  check_key_and_comment(key, signature);
  if (signature.algorithm == MinisignSignature::Algorithm::kLegacy) {
    check_message(key, signature, data);
    return;
  }
  // The unkeyed 64-byte BLAKE2b hash, the same digest that verify_descriptor builds in pieces.
  std::array<std::uint8_t, crypto_generichash_BYTES_MAX> hash{};
  crypto_generichash(hash.data(), hash.size(), data.data(), data.size(), nullptr, 0);
  check_message(key, signature, hash);
}

void verify_descriptor(const MinisignPublicKey& key, const MinisignSignature& signature, int fd) {
  ensure_sodium();
  // Read with pread from the start, so the descriptor's own position does not matter.
  off_t offset = 0;
  std::array<std::uint8_t, 64 * 1024> buffer{};
  // Refills the shared buffer and returns the byte count, 0 at the end of the file. Each call
  // overwrites the last piece, so it must be used first. The offset advances by what was really
  // read, which makes short reads harmless.
  const auto read_next = [&]() -> std::size_t {
    for (;;) {
      const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), offset);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw UpdateError("reading the downloaded update failed");
      offset += n;
      return static_cast<std::size_t>(n);
    }
  };
  // The signature covers the raw bytes, so they are collected whole and handed to verify, which
  // makes all the checks.
  if (signature.algorithm == MinisignSignature::Algorithm::kLegacy) {
    std::vector<std::uint8_t> data;
    while (const std::size_t n = read_next())
      data.insert(data.end(), buffer.begin(), buffer.begin() + n);
    verify(key, signature, data);
    return;
  }
  // Done before reading, so a wrong key or comment fails without hashing the file.
  check_key_and_comment(key, signature);
  crypto_generichash_state state;
  // The output length is part of BLAKE2b's parameters, so it must equal the one passed to the
  // final call.
  crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
  while (const std::size_t n = read_next()) crypto_generichash_update(&state, buffer.data(), n);
  std::array<std::uint8_t, crypto_generichash_BYTES_MAX> hash{};
  crypto_generichash_final(&state, hash.data(), hash.size());
  check_message(key, signature, hash);
}

void verify_file(const MinisignPublicKey& key, const MinisignSignature& signature,
                 const std::filesystem::path& file) {
  // Closes the descriptor also when verification throws.
  struct Opened {
    int fd;
    ~Opened() {
      if (fd >= 0) ::close(fd);
    }
  } const opened{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
  if (opened.fd < 0) throw UpdateError("the downloaded update could not be read for verification");
  verify_descriptor(key, signature, opened.fd);
}

}  // namespace zentrel::update
