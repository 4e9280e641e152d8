/*
 * Converts the request, the answer's head and the frame headers of one transfer to bytes and back.
 * Requests and heads travel as JSON and frame headers as five raw bytes. Each decoder turns what
 * it cannot accept into an UpdateError, so callers need not know the JSON library's exceptions.
 * The functions share no state and leave reading, writing and payloads to their callers.
 */
#include "update/transfer_protocol.hpp"

#include <nlohmann/json.hpp>

#include "update/update_error.hpp"

namespace zentrel::update::transfer {
namespace {

using nlohmann::json;

}  // namespace

std::string encode(const Request& request) {
  json headers = json::array();
  // Each header becomes a two-element array, not an object member, so order and repeated names
  // survive the trip.
  for (const auto& [name, value] : request.http.headers) headers.push_back({name, value});
  return json{{"kind", request.kind == Kind::kGet ? "get" : "download"},
              {"url", request.http.url},
              {"headers", headers},
              {"maxBytes", request.limits.max_bytes},
              {"connectMs", request.limits.connect_timeout.count()},
              {"totalMs", request.limits.total_timeout.count()},
              {"stallMs", request.limits.stall_timeout.count()}}
      .dump();
}

Request decode_request(std::string_view text) {
  try {
    const json value = json::parse(text);
    const std::string kind = value.at("kind").get<std::string>();
    // UpdateError is not a json::exception, so this one passes the catch below with its text
    // unchanged.
    if (kind != "get" && kind != "download") throw UpdateError("unknown transfer kind " + kind);
    Request request{.kind = kind == "get" ? Kind::kGet : Kind::kDownload};
    request.http.url = value.at("url").get<std::string>();
    for (const auto& header : value.at("headers")) {
      request.http.headers.emplace_back(header.at(0).get<std::string>(),
                                        header.at(1).get<std::string>());
    }
    request.limits = {
        .max_bytes = value.at("maxBytes").get<std::uint64_t>(),
        .connect_timeout = std::chrono::milliseconds(value.at("connectMs").get<std::int64_t>()),
        .total_timeout = std::chrono::milliseconds(value.at("totalMs").get<std::int64_t>()),
        .stall_timeout = std::chrono::milliseconds(value.at("stallMs").get<std::int64_t>()),
    };
    return request;
  } catch (const json::exception& error) {
    throw UpdateError(std::string("malformed transfer request: ") + error.what());
  }
}

std::string encode(const Head& head) {
  // A length of 0 is written as 0; null stands for a length that is not known.
  return json{{"status", head.status}, {"length", head.length ? json(*head.length) : json(nullptr)}}
      .dump();
}

Head decode_head(std::string_view text) {
  try {
    const json value = json::parse(text);
    // at() throws when the key is absent, so a head must state its length, even if only as null.
    const json& length = value.at("length");
    return Head{
        .status = value.at("status").get<long>(),
        .length = length.is_null() ? std::nullopt : std::optional(length.get<std::uint64_t>())};
  } catch (const json::exception& error) {
    throw malformed_answer(error.what());
  }
}

UpdateError malformed_answer(std::string_view detail) {
  return UpdateError("malformed answer from the transfer process: " + std::string(detail));
}

std::string frame_header(FrameType type, std::size_t payload_length) {
  // Most significant byte first: 300 data bytes give 'D', 0, 0, 1, 44. The braced list keeps the
  // zero bytes as part of the string.
  const auto length = static_cast<std::uint32_t>(payload_length);
  return {static_cast<char>(type), static_cast<char>(length >> 24), static_cast<char>(length >> 16),
          static_cast<char>(length >> 8), static_cast<char>(length)};
}

FrameHeader parse_frame_header(std::span<const std::uint8_t, kFrameHeaderSize> bytes) {
  // The cast accepts whatever byte arrives, so the type is compared with each known value before
  // use.
  const auto type = static_cast<FrameType>(bytes[0]);
  if (type != FrameType::kHead && type != FrameType::kData && type != FrameType::kDone &&
      type != FrameType::kError) {
    throw malformed_answer("unknown frame");
  }
  // Each byte is widened to 32 unsigned bits first, so shifting by 24 cannot reach a sign bit.
  const std::uint32_t length = (std::uint32_t{bytes[1]} << 24) | (std::uint32_t{bytes[2]} << 16) |
                               (std::uint32_t{bytes[3]} << 8) | std::uint32_t{bytes[4]};
  // A length of exactly 65536 passes and 65537 is refused, before a caller can size a buffer by
  // it.
  if (length > kMaxFrame) {
    throw malformed_answer("a frame is too long");
  }
  return {type, length};
}

}  // namespace zentrel::update::transfer
