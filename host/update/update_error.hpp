#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zentrel::update {

/// Why a check, download, verification or install failed. The text says what failed; the
/// interface shows its own message and the host writes this one to standard error.
class UpdateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The failure of an answer over a transfer's byte limit, wherever the limit caught it.
inline UpdateError answer_too_large(std::string_view url, std::uint64_t max_bytes) {
  return UpdateError("the answer from " + std::string(url) + " is larger than " +
                     std::to_string(max_bytes) + " bytes");
}

}  // namespace zentrel::update
