/*
 * Drives TrayPlugin through its text commands and checks the replies, the menus shown and the
 * calls it makes on the desktop. The Tray fixture passes in callbacks that record into its own
 * members, and make_icon also keeps the plug-in's menu handler, so a test can pick an item as a
 * user would. Whether a status icon host exists stays undecided until settle_host runs, which lets
 * a test look at the plug-in while it waits. Side effects other than menus go into one list, so
 * their order is checked as well.
 */
#include "bridge/tray_plugin.hpp"

#include <gtest/gtest.h>

#include "bridge_test_support.hpp"

namespace zentrel::bridge {
namespace {

using shell::StatusIconPhase;
using shell::StatusMenuItem;

// Writes into a list owned by the fixture, because the icon itself is handed to the plug-in and
// the test keeps no pointer to it.
struct FakeIcon final : shell::StatusIcon {
  std::vector<shell::StatusMenu>* shown;
  explicit FakeIcon(std::vector<shell::StatusMenu>* s) : shown(s) {}
  void show(const shell::StatusMenu& menu) override { shown->push_back(menu); }
};

// A complete, valid set_menu payload. Tests for bad input start from it and spoil one part, so the
// error can only come from that part.
Json menu_args(const char* phase = "working") {
  return {{"status", "Break in 24 min"},
          {"phase", phase},
          {"labels",
           {{"show", "Show Zentrel"},
            {"start", "Start work"},
            {"stop", "Stop work"},
            {"breakNow", "Take a break now"},
            {"snooze", "Snooze 5 minutes"},
            {"quit", "Quit"}}},
          {"items", {{"start", false}, {"stop", true}, {"breakNow", true}, {"snooze", false}}}};
}

/// The plug-in over fakes that record what it asked of the desktop.
struct Tray : ::testing::Test {
  // The recording members are declared before plugin, so they are constructed before it and
  // destroyed after it. Its callbacks capture this and may touch them throughout its life.
  std::vector<shell::StatusMenu> shown;
  int icons_made = 0;
  shell::StatusMenuHandler pick;
  std::vector<std::string> calls;
  std::function<void()> on_hidden;
  std::vector<std::function<void(bool)>> waiting_for_host;
  bool host = false;
  // Empty until settle_host runs; it decides whether when_host_known answers at once or stores the
  // callback.
  std::optional<bool> known;
  TrayPlugin plugin{TrayPlugin::Dependencies{
      .make_icon =
          [this](shell::StatusMenuHandler handler) {
            ++icons_made;
            pick = std::move(handler);
            return std::make_unique<FakeIcon>(&shown);
          },
      .when_host_known =
          [this](std::function<void(bool)> answer) {
            if (known) return answer(*known);
            waiting_for_host.push_back(answer);
          },
      .host_present = [this] { return host; },
      .send = [this](const std::string& channel,
                     const Json& message) { calls.push_back(channel + " " + message.dump()); },
      .present_window = [this] { calls.emplace_back("present"); },
      .quit = [this] { calls.emplace_back("quit"); },
      .hide_on_close =
          [this](std::function<void()> hidden) {
            on_hidden = std::move(hidden);
            // An empty function means that closing the window should quit, so the recorded text
            // depends on whether a callback was given.
            calls.emplace_back(on_hidden ? "hide on close" : "quit on close");
          },
      .notify = [this](
                    const std::string& title,
                    const std::string& body) { calls.push_back("notify " + title + "/" + body); },
  }};

  // Sends one command and returns its first answer, beginning with "ok:" or "error:", or
  // "<pending>" if the plug-in has not answered yet.
  std::string call(std::string_view command, const Json& args) {
    auto reply = std::make_shared<RecordedReply>();
    plugin.handle(command, args, reply);
    return reply->answers.empty() ? "<pending>" : reply->answers.front();
  }
  // Sets both flags before running the stored callbacks, so that they already see the new state.
  // The exchange empties the list first: each callback runs once, and one that asks again does not
  // change the vector being walked.
  void settle_host(bool present) {
    host = present;
    known = present;
    for (auto& answer : std::exchange(waiting_for_host, {})) answer(present);
  }
};

TEST_F(Tray, TheMenuShowsWhatTheInterfaceSentWithTheIconOfItsPhase) {
  // Six phase names share four icons: "snoozed" looks like "alert", and "back" looks like
  // "exercising".
  const std::pair<const char*, StatusIconPhase> phases[] = {
      {"idle", StatusIconPhase::kIdle},
      {"working", StatusIconPhase::kWorking},
      {"alert", StatusIconPhase::kAlert},
      {"snoozed", StatusIconPhase::kAlert},
      {"exercising", StatusIconPhase::kExercising},
      {"back", StatusIconPhase::kExercising},
  };
  for (const auto& [phase, icon] : phases) {
    EXPECT_EQ(call("set_menu", menu_args(phase)), "ok:null") << phase;
    EXPECT_EQ(shown.back().phase, icon) << phase;
  }
  // Six menus were sent but one icon was made, so later menus must reuse the first icon.
  EXPECT_EQ(icons_made, 1);
  const auto& menu = shown.back();
  EXPECT_EQ(menu.status, "Break in 24 min");
  EXPECT_EQ(menu.labels.break_now, "Take a break now");
  EXPECT_EQ(menu.labels.quit, "Quit");
  EXPECT_TRUE(menu.items.stop && menu.items.break_now && !menu.items.start && !menu.items.snooze);
}

TEST_F(Tray, AMalformedMenuIsRejectedAndShowsNothing) {
  const auto without = [](const char* object, const char* field) {
    Json args = menu_args();
    args[object].erase(field);
    return args;
  };
  auto retyped = menu_args();
  retyped["items"]["snooze"] = "yes";
  // An array has no fields at all and is expected to fail on `status`, the same field as an empty
  // object. Some expected texts stop early, as only the start of each error is compared.
  const std::pair<Json, const char*> cases[] = {
      {Json::object(), "invalid argument `status` for command `plugin:tray|set_menu`: a text"},
      {Json::array(), "invalid argument `status`"},
      {menu_args("sleeping"), "invalid argument `phase` for command `plugin:tray|set_menu`"},
      {without("labels", "quit"), "invalid argument `labels.quit`"},
      {without("items", "breakNow"), "invalid argument `items.breakNow`"},
      {retyped,
       "invalid argument `items.snooze` for command `plugin:tray|set_menu`: true or false"},
  };
  for (const auto& [args, error] : cases) {
    EXPECT_TRUE(call("set_menu", args).starts_with(std::string("error:") + error)) << args.dump();
  }
  // Checked after all the cases, so a single menu shown before its validation finished would fail
  // here.
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(call("forget", Json::object()).starts_with("error:unknown command"));
}

TEST_F(Tray, ShowAndQuitStayInTheHostAndTheRestGoToTheListeningChannel) {
  ASSERT_EQ(call("set_menu", menu_args()), "ok:null");
  pick(StatusMenuItem::kStart);  // nobody listens yet: dropped
  // The channel must be text of the form "__CHANNEL__:7"; the bare number 7 is refused. Messages
  // then go out under "7".
  EXPECT_TRUE(call("listen", {{"channel", 7}}).starts_with("error:invalid argument `channel`"));
  ASSERT_EQ(call("listen", {{"channel", "__CHANNEL__:7"}}), "ok:null");
  for (const auto item :
       {StatusMenuItem::kShow, StatusMenuItem::kStart, StatusMenuItem::kStop,
        StatusMenuItem::kBreakNow, StatusMenuItem::kSnooze, StatusMenuItem::kQuit}) {
    pick(item);
  }
  // The list starts with "present", which proves that the pick made before listen was dropped and
  // not queued. The outgoing name is "break_now", although set_menu spells the same item
  // "breakNow".
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "present", R"(7 {"command":"start"})", R"(7 {"command":"stop"})",
                       R"(7 {"command":"break_now"})", R"(7 {"command":"snooze"})", "quit"}));
}

TEST_F(Tray, ConfigureAnswersOnceTheHostIsKnownAndTheNoticeComesOnceWithoutOne) {
  const Json notice = {{"title", "Zentrel keeps running"},
                       {"body", "Open it again from the menu."}};
  auto reply = std::make_shared<RecordedReply>();
  plugin.handle("configure", {{"keepRunning", true}, {"hiddenNotice", notice}}, reply);
  // The answer reports whether a host exists, so it has to wait until that is known.
  EXPECT_TRUE(reply->answers.empty());
  settle_host(false);
  EXPECT_EQ(reply->answers, (std::vector<std::string>{R"(ok:{"statusIconHost":false})"}));
  ASSERT_TRUE(on_hidden);
  // Hiding twice must post a single notice.
  on_hidden();
  on_hidden();
  EXPECT_EQ(calls,
            (std::vector<std::string>{
                "hide on close", "notify Zentrel keeps running/Open it again from the menu."}));

  calls.clear();
  // Nothing is waiting now, so this only changes what later questions are told: the next configure
  // answers at once.
  settle_host(true);
  EXPECT_EQ(call("configure", {{"keepRunning", false}}), R"(ok:{"statusIconHost":true})");
  EXPECT_EQ(calls, (std::vector<std::string>{"quit on close"}));
  EXPECT_TRUE(call("configure", {{"keepRunning", "yes"}})
                  .starts_with("error:invalid argument `keepRunning` for command "
                               "`plugin:tray|configure`: true or false"));
  // A notice with a title but no body is refused.
  EXPECT_TRUE(call("configure", {{"keepRunning", true}, {"hiddenNotice", {{"title", "x"}}}})
                  .starts_with("error:invalid argument `hiddenNotice`"));
}

TEST_F(Tray, WithAStatusIconHostHidingPostsNoNotice) {
  settle_host(true);
  EXPECT_EQ(
      call("configure", {{"keepRunning", true}, {"hiddenNotice", {{"title", "t"}, {"body", "b"}}}}),
      R"(ok:{"statusIconHost":true})");
  // A visible status icon already shows that the program still runs, so only the configure call
  // leaves a record.
  on_hidden();
  EXPECT_EQ(calls, (std::vector<std::string>{"hide on close"}));
}

}  // namespace
}  // namespace zentrel::bridge
