/*
 * Checks what the session commands and a real SessionMonitor send over a channel, with time and
 * idle sources under the test's control. A test issues listen and configure through call(), then
 * reports sleep, locks or idle time straight to the monitor, which emits through the
 * SessionChannel into a recorded list. Messages are recorded only once listen has named a channel,
 * so a test that expects output issues it first. The clock moves only when a test adds to it,
 * which makes absence lengths exact.
 */
#include "bridge/session_plugin.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/permission_grant.hpp"
#include "bridge_test_support.hpp"
#include "session/session_monitor.hpp"

namespace zentrel::bridge {
namespace {

using namespace std::chrono_literals;
using session::SessionEvent;

struct FakeIdleSource final : session::IdleSource {
  std::vector<bool> watching;
  void set_watching(bool on) override { watching.push_back(on); }
};

/// The plug-in over a real monitor, with a hand-moved clock and an idle source the test feeds.
struct Session {
  std::vector<std::pair<std::string, Json>> sent;
  int presented = 0;
  // Starts well above zero because an absence is counted back from an idle report: five idle
  // minutes at 1h put its start at 55min.
  std::chrono::milliseconds now = 1h;
  int searches = 0;
  std::shared_ptr<FakeIdleSource> idle = std::make_shared<FakeIdleSource>();
  std::function<void(std::shared_ptr<session::IdleSource>)> answer_search;
  // This callback and those below capture this, so a Session must stay where it was built; a copy
  // would still write into the first one's fields.
  std::shared_ptr<SessionChannel> channel = std::make_shared<SessionChannel>(
      [this](const std::string& id, const Json& message) { sent.emplace_back(id, message); },
      [this] { ++presented; });
  std::shared_ptr<session::SessionMonitor> monitor =
      std::make_shared<session::SessionMonitor>(session::SessionMonitor::Dependencies{
          .emit = [this](const SessionEvent& event) { channel->send(event); },
          .clock = [this] { return now; },
          .find_idle_source =
              [this](std::weak_ptr<session::SessionObserver>,
                     std::function<void(std::shared_ptr<session::IdleSource>)> found) {
                // Keeps the callback instead of answering, so the test decides when, or whether,
                // an idle source turns up.
                ++searches;
                answer_search = std::move(found);
              },
      });
  SessionPlugin plugin{channel, [this](bool on) { monitor->watch_away(on); }};

  // Returns the first answer in text form, or "<pending>" if the plug-in had not replied by the
  // time handle() returned.
  std::string call(std::string_view command, const Json& args) {
    auto reply = std::make_shared<RecordedReply>();
    plugin.handle(command, args, reply);
    return reply->answers.empty() ? "<pending>" : reply->answers.front();
  }
  // Strips the channel ids after checking them: listening on "__CHANNEL__:7" must send to "7".
  // EXPECT is used because ASSERT would need a function returning void.
  std::vector<Json> messages() const {
    std::vector<Json> out;
    for (const auto& [id, message] : sent) {
      EXPECT_EQ(id, "7");
      out.push_back(message);
    }
    return out;
  }
};

TEST(SessionPlugin, RejectsMistypedArguments) {
  Session s;
  const std::pair<const char*, Json> cases[] = {
      {"listen", Json::object()},
      {"listen", {{"channel", "7"}}},
      {"listen", {{"channel", "__CHANNEL__:"}}},
      {"configure", Json::object()},
      {"configure", {{"watchAway", "yes"}}},
      {"configure", Json::array()},
  };
  for (const auto& [command, args] : cases) {
    const std::string name = std::string("`plugin:session|") + command + "`";
    // rfind with position 0 matches only at the start, so this is a prefix test; the next check
    // wants the full command name in the same text.
    EXPECT_EQ(s.call(command, args).rfind("error:invalid argument `", 0), 0u) << args.dump();
    EXPECT_NE(s.call(command, args).find(name), std::string::npos) << args.dump();
  }
  EXPECT_EQ(s.call("watch", Json::object()), "error:unknown command `plugin:session|watch`");
  // The malformed configure calls must not have begun watching, which would have started a search.
  EXPECT_EQ(s.searches, 0);
}

TEST(SessionPlugin, SendsWakeAlwaysAndAbsencesOnlyWhileWatching) {
  Session s;
  s.monitor->prepare_for_sleep(false);  // nobody listens yet: dropped
  EXPECT_EQ(s.call("listen", {{"channel", "__CHANNEL__:7"}}), "ok:null");

  // Not watching: sleep is only a wake, idle time is not asked for.
  s.monitor->prepare_for_sleep(true);
  s.monitor->prepare_for_sleep(false);
  s.monitor->idle(10min);
  EXPECT_EQ(s.searches, 0);

  EXPECT_EQ(s.call("configure", {{"watchAway", true}}), "ok:null");
  ASSERT_EQ(s.searches, 1);
  s.answer_search(s.idle);
  EXPECT_EQ(s.idle->watching, std::vector<bool>{true});

  // The absence is dated from five minutes before this report. Adding 20min and 1h gives 85min,
  // and the closing report of 3s idle puts the return three seconds back: 85min - 3s, or 5,097,000
  // ms.
  s.monitor->idle(5min);
  s.now += 20min;
  s.monitor->prepare_for_sleep(true);
  s.now += 1h;
  s.monitor->prepare_for_sleep(false);
  s.monitor->idle(3s);

  EXPECT_EQ(s.call("configure", {{"watchAway", false}}), "ok:null");
  EXPECT_EQ(s.call("configure", {{"watchAway", true}}), "ok:null");
  EXPECT_EQ(s.searches, 1) << "the source found is kept";
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(s.idle->watching, (std::vector<bool>{true, false, true}));

  EXPECT_EQ(s.messages(), (std::vector<Json>{
                              {{"kind", "wake"}},
                              {{"kind", "away"}, {"away", true}},
                              {{"kind", "wake"}},
                              {{"kind", "away"},
                               {"away", false},
                               {"awayMs", std::chrono::milliseconds(85min - 3s).count()}},
                          }));
}

TEST(SessionPlugin, AbsenceRunningWhenWatchingStopsEndsAndALockSeenBeforeCounts) {
  Session s;
  s.call("listen", {{"channel", "__CHANNEL__:7"}});
  // No time passes before watching starts, so the absence is 2min whether counted from the lock or
  // from configure. The search is left unanswered, which shows that a lock needs no idle source.
  s.monitor->locked(true);  // seen while not watching
  s.call("configure", {{"watchAway", true}});
  s.now += 2min;
  s.call("configure", {{"watchAway", false}});
  EXPECT_EQ(
      s.messages(),
      (std::vector<Json>{
          {{"kind", "away"}, {"away", true}},
          {{"kind", "away"}, {"away", false}, {"awayMs", std::chrono::milliseconds(2min).count()}},
      }));
}

TEST(SessionPlugin, ReminderActionsReachTheInterfaceAndClicksShowTheWindow) {
  Session s;
  s.channel->reminder_action("go");  // nobody listens yet: the window still comes up
  EXPECT_EQ(s.presented, 1);
  s.call("listen", {{"channel", "__CHANNEL__:7"}});
  for (const char* action : {"default", "go", "snooze", "close", ""})
    s.channel->reminder_action(action);
  // One from before listening plus two from the five actions in the loop: being sent to the
  // interface, as "snooze" is, does not by itself raise the window.
  EXPECT_EQ(s.presented, 3);
  EXPECT_EQ(s.messages(), (std::vector<Json>{
                              {{"kind", "reminder"}, {"action", "default"}},
                              {{"kind", "reminder"}, {"action", "go"}},
                              {{"kind", "reminder"}, {"action", "snooze"}},
                          }));
}

TEST(SessionPlugin, GrantedToTheMainWindowOnly) {
  // refusal() gives nullopt when the call is allowed. Window label and command are both checked,
  // so the right window with an ungranted command is still refused.
  const auto grant = PermissionGrant::main_window();
  EXPECT_EQ(grant.refusal("main", "plugin:session|listen", Json::object()), std::nullopt);
  EXPECT_EQ(grant.refusal("main", "plugin:session|configure", Json::object()), std::nullopt);
  EXPECT_NE(grant.refusal("other", "plugin:session|listen", Json::object()), std::nullopt);
  EXPECT_NE(grant.refusal("main", "plugin:session|lock", Json::object()), std::nullopt);
}

}  // namespace
}  // namespace zentrel::bridge
