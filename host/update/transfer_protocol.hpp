#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "update/http_transport.hpp"
#include "update/update_error.hpp"

// What the application and its transfer process say to each other over one socket: the request
// as JSON, then the answer as frames of a type byte, a big-endian 32-bit length and the payload.
namespace zentrel::update::transfer {

enum class Kind { kGet, kDownload };

struct Request {
  Kind kind = Kind::kGet;
  HttpRequest http{};
  TransferLimits limits{};
};

std::string encode(const Request& request);
/// Throws UpdateError for a request that is not one `encode` could have written.
Request decode_request(std::string_view text);

enum class FrameType : char {
  kHead = 'H',   // JSON: {"status": n, "length": n or null}, before any data
  kData = 'D',   // a piece of the body
  kDone = 'K',   // the transfer succeeded; nothing follows
  kError = 'E',  // why it failed, as text; nothing follows
};

/// No frame's payload is longer: a body that is goes in several data frames, and a head or an
/// error text is far shorter.
inline constexpr std::size_t kMaxFrame = 64 * 1024;

struct Head {
  long status = 0;
  std::optional<std::uint64_t> length{};
};

std::string encode(const Head& head);
/// Throws UpdateError for a head that is not one `encode` could have written.
Head decode_head(std::string_view text);

/// What the application reports for an answer it cannot read as frames of this protocol.
UpdateError malformed_answer(std::string_view detail);

/// A frame's type byte and payload length.
inline constexpr std::size_t kFrameHeaderSize = 5;

/// A frame's first kFrameHeaderSize bytes, for `payload_length` bytes of type `type`.
std::string frame_header(FrameType type, std::size_t payload_length);

struct FrameHeader {
  FrameType type;
  std::uint32_t length;
};
/// Reads a frame's first kFrameHeaderSize bytes; throws UpdateError for an unknown type or a
/// length over kMaxFrame.
FrameHeader parse_frame_header(std::span<const std::uint8_t, kFrameHeaderSize> bytes);

}  // namespace zentrel::update::transfer
