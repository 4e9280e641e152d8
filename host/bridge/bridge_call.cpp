/*
 * Turns the page's JSON text into a command name and its arguments, giving nothing instead of
 * throwing when the text is malformed, too deep or lacks a text `cmd`.
 */
#include "bridge/bridge_call.hpp"

namespace zentrel::bridge {

std::optional<BridgeCall> parse_call(std::string_view json) {
  bool too_deep = false;
  const Json::parser_callback_t limit_depth = [&too_deep](int depth, Json::parse_event_t event,
                                                          Json&) {
    // The outermost object arrives with depth 0, so with a limit of 64 the 64th nested container
    // passes and the 65th is refused.
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= kCallMaxDepth) {
      too_deep = true;
    }
    // Once too deep, nothing more is kept, so the value never grows past the limit.
    return !too_deep;
  };
  Json call = Json::parse(json, limit_depth, /*allow_exceptions=*/false);
  if (too_deep || !call.is_object()) return std::nullopt;
  const auto command = call.find("cmd");
  if (command == call.end() || !command->is_string()) return std::nullopt;
  const auto args = call.find("args");
  // Any JSON type passes as `args`, so handlers must test it.
  return BridgeCall{command->get<std::string>(),
                    args == call.end() ? Json::object() : std::move(*args)};
}

}  // namespace zentrel::bridge
