#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bridge/reply.hpp"

namespace zentrel::bridge {

/// One call from the page: `{cmd, args}`.
struct BridgeCall {
  std::string command;
  Json args;
};

/// Deeper calls are refused: no command takes more than a few levels, and copying or writing a
/// JSON value recurses once per level.
inline constexpr int kCallMaxDepth = 64;

/// Reads the JSON text of a call; none when it is not an object with a text `cmd`, or when it is
/// nested deeper than kCallMaxDepth. A missing `args` is an empty object.
std::optional<BridgeCall> parse_call(std::string_view json);

}  // namespace zentrel::bridge
