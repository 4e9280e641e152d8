/*
 * Tests the parts that decide when the application should keep quiet: detecting a full-screen
 * window, telling its own windows from others, and the plug-in that reports the state. `Quiet`
 * drives the plug-in by commands and feeds state changes straight into its channel, then compares
 * the recorded messages. The last test checks which window may use these commands.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bridge/permission_grant.hpp"
#include "bridge/quiet_plugin.hpp"
#include "bridge_test_support.hpp"
#include "session/fullscreen_watch.hpp"

namespace zentrel {
namespace {

using session::WindowOwner;

// An arbitrary atom number for these cases; the rule gets the atom as an argument, so no display
// server is needed.
constexpr std::uint32_t kFullscreen = 301;

TEST(FullscreenRule, TheStateHoldsTheFullScreenAtom) {
  const std::vector<std::tuple<std::vector<std::uint32_t>, std::uint32_t, bool>> cases = {
      {{kFullscreen}, kFullscreen, true},
      {{12, 44, kFullscreen}, kFullscreen, true},
      {{12, 44}, kFullscreen, false},
      {{}, kFullscreen, false},
      {{0}, 0, false},  // an atom the server never made matches nothing
  };
  for (const auto& [state, atom, expected] : cases)
    EXPECT_EQ(session::holds_fullscreen(state, atom), expected) << state.size();
}

TEST(FullscreenRule, OwnWindowsNeverCount) {
  using namespace std::string_literals;
  // A matching process id is enough, and so is a class name that matches in full without regard to
  // case. The class text holds NUL-terminated strings, so the second is reached in
  // "zentrel\0COM.ZENTREL.APP\0", while "com.zentrel.application" shows that a shared prefix does
  // not count.
  const std::vector<std::pair<WindowOwner, bool>> cases = {
      {{4242, ""}, true},
      {{4243, ""}, false},
      {{std::nullopt, "com.zentrel.app\0Com.zentrel.app\0"s}, true},
      {{4243, "zentrel\0COM.ZENTREL.APP\0"s}, true},
      {{4243, "mpv\0mpv\0"s}, false},
      {{std::nullopt, "com.zentrel.application\0X\0"s}, false},
      {{std::nullopt, "com.zentrel.app"s}, true},  // no ending NUL
      {{std::nullopt, ""}, false},
  };
  for (const auto& [owner, own] : cases)
    EXPECT_EQ(session::is_own_window(owner, 4242, "com.zentrel.app"), own) << owner.wm_class;
  // An empty application id must not match the empty strings in a class text made only of NULs.
  // The length 2 keeps both bytes in the string.
  EXPECT_FALSE(session::is_own_window({std::nullopt, std::string("\0\0", 2)}, 4242, ""));
}

/// The plug-in over a channel that records what it sends, with the watching it was asked for.
struct Quiet {
  std::vector<std::pair<std::string, bridge::Json>> sent;
  std::vector<bool> watching;
  // The callback writes to `sent`, which is therefore declared first and outlives this object's
  // own reference to the channel.
  std::shared_ptr<bridge::QuietChannel> channel = std::make_shared<bridge::QuietChannel>(
      [this](const std::string& id, const bridge::Json& message) {
        sent.emplace_back(id, message);
      });
  bridge::QuietPlugin plugin{channel, [this](bool on) { watching.push_back(on); }};

  std::string call(std::string_view command, const bridge::Json& args) {
    auto reply = std::make_shared<bridge::RecordedReply>();
    plugin.handle(command, args, reply);
    // "<pending>" marks a command that returned without replying, so calling front() on an empty
    // list is avoided.
    return reply->answers.empty() ? "<pending>" : reply->answers.front();
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& [id, message] : sent) out.push_back(id + " " + message.dump());
    return out;
  }
};

TEST(QuietPlugin, SendsTheStateOnListeningAndEveryChangeWithItsReason) {
  Quiet q;
  // No listener exists yet; the state is kept and becomes the first message once "listen" names a
  // channel.
  q.channel->do_not_disturb(true);  // before listening: kept, not sent
  EXPECT_EQ(q.call("listen", {{"channel", "__CHANNEL__:9"}}), "ok:null");
  // With both causes on, full screen is the reason given. Repeating it sends nothing, nor does
  // ending do-not-disturb, since the message would be the same; only leaving full screen brings
  // quiet to false. Four changes after listening therefore give two messages on top of the first.
  q.channel->fullscreen(true);
  q.channel->fullscreen(true);
  q.channel->do_not_disturb(false);
  q.channel->fullscreen(false);
  EXPECT_EQ(q.messages(), (std::vector<std::string>{
                              R"(9 {"quiet":true,"reason":"dnd"})",
                              R"(9 {"quiet":true,"reason":"fullscreen"})",
                              R"(9 {"quiet":false,"reason":null})",
                          }));
}

TEST(QuietPlugin, WatchesOnlyWhileAskedAndForgetsTheStateWhenStopped) {
  Quiet q;
  q.call("listen", {{"channel", "__CHANNEL__:3"}});
  EXPECT_EQ(q.call("configure", {{"watch", true}}), "ok:null");
  q.channel->fullscreen(true);
  EXPECT_EQ(q.call("configure", {{"watch", false}}), "ok:null");
  EXPECT_EQ(q.watching, (std::vector<bool>{true, false}));
  // Full screen was never reported as over, so this last message comes from the stop itself, which
  // clears the remembered state.
  EXPECT_EQ(q.messages().back(), R"(3 {"quiet":false,"reason":null})");
}

TEST(QuietPlugin, RefusesMissingOrMistypedArgumentsAndUnknownCommands) {
  Quiet q;
  // Types are strict: the number 9 is no channel and 1 is not taken for true. Arguments that are
  // an array fail like an object without the key.
  const std::vector<std::tuple<std::string, bridge::Json, std::string>> cases = {
      {"listen", bridge::Json::object(), "error:invalid argument `channel`"},
      {"listen", {{"channel", 9}}, "error:invalid argument `channel`"},
      {"configure", bridge::Json::object(), "error:invalid argument `watch`"},
      {"configure", {{"watch", 1}}, "error:invalid argument `watch`"},
      {"configure", bridge::Json::array(), "error:invalid argument `watch`"},
      {"mute", bridge::Json::object(), "error:unknown command `plugin:quiet|mute`"},
  };
  for (const auto& [command, args, start] : cases)
    EXPECT_TRUE(q.call(command, args).starts_with(start)) << command << " " << args.dump();
  // A refused command must have no side effect: watching was not switched and no message went out.
  EXPECT_TRUE(q.watching.empty());
  EXPECT_TRUE(q.sent.empty());
}

TEST(QuietPlugin, IsTheMainWindowsOnly) {
  const auto grant = bridge::PermissionGrant::main_window();
  for (const char* command : {"plugin:quiet|listen", "plugin:quiet|configure"}) {
    // An empty optional means the command is allowed; anything else is a refusal.
    EXPECT_EQ(grant.refusal("main", command, bridge::Json::object()), std::nullopt) << command;
    EXPECT_NE(grant.refusal("other", command, bridge::Json::object()), std::nullopt) << command;
  }
  // Even the main window is refused a command that is not granted by name, so a new one in this
  // plug-in needs a grant of its own.
  EXPECT_NE(grant.refusal("main", "plugin:quiet|mute", bridge::Json::object()), std::nullopt);
}

}  // namespace
}  // namespace zentrel
