#pragma once

#include <optional>
#include <span>
#include <string>

namespace zentrel::documents {

/// Decompresses a whole Brotli stream; empty when the stream is corrupt or truncated.
std::optional<std::string> brotli_decode(std::span<const unsigned char> compressed);

}  // namespace zentrel::documents
