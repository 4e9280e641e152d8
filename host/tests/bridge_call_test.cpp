/*
 * Checks which texts `parse_call` accepts as a call and which it refuses, including the limit on
 * nesting depth.
 */
#include "bridge/bridge_call.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zentrel::bridge {
namespace {

// A depth of 2 gives `[[]]`.
std::string nested_arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(BridgeCall, ReadsTheCommandAndItsArguments) {
  const auto call = parse_call(R"({"cmd":"show_notification","args":{"title":"T","body":"B"}})");
  ASSERT_TRUE(call);
  EXPECT_EQ(call->command, "show_notification");
  EXPECT_EQ(call->args, Json::parse(R"({"title":"T","body":"B"})"));

  // Missing arguments become an empty object, so handlers need not tell the two apart.
  const auto bare = parse_call(R"({"cmd":"request_notification_permission"})");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->args, Json::object());
}

TEST(BridgeCall, RefusesWhatIsNotACall) {
  const std::string cases[] = {
      "",
      "null",
      "not json",
      R"(["cmd","x"])",
      R"({"args":{}})",
      R"({"cmd":7})",
      R"({"cmd":"x",)",
      // Too deep to copy or answer safely, however short.
      R"({"cmd":"x","args":)" + nested_arrays(kCallMaxDepth) + "}",
      R"({"cmd":"x","args":)" + nested_arrays(100'000) + "}",
  };
  // The deepest case is over 200,000 characters long, so a failure prints only its start.
  for (const auto& text : cases) EXPECT_FALSE(parse_call(text)) << text.substr(0, 80);
}

TEST(BridgeCall, AcceptsNestingUpToTheLimit) {
  // The enclosing call object counts as one level, so this reaches the limit exactly; one more
  // array is refused above.
  const auto call = parse_call(R"({"cmd":"x","args":)" + nested_arrays(kCallMaxDepth - 1) + "}");
  ASSERT_TRUE(call);
  EXPECT_TRUE(call->args.is_array());
}

}  // namespace
}  // namespace zentrel::bridge
