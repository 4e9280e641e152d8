#pragma once

#include <stdexcept>

namespace zentrel::update {

/// Why a check, download, verification or install failed. The text says what failed; the
/// interface shows its own message and the host writes this one to standard error.
class UpdateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zentrel::update
