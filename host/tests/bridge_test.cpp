/*
 * Runs bridge calls through a real router, permission grant, commands and plug-ins, with fakes
 * only at the edges. A call passes the sender and grant checks, then reaches a host command or a
 * plug-in, and its answer lands in a `RecordedReply`. Permission queries finish on a worker and
 * come back through `MainQueue`, so they stay unanswered until the test pumps it. The last tests
 * ask the grant and its glob matching directly, without the router.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <sstream>

#include "bridge/command_router.hpp"
#include "bridge/host_commands.hpp"
#include "bridge/permission_grant.hpp"
#include "bridge/plugins.hpp"
#include "bridge_test_support.hpp"
#include "fake_notification_center.hpp"

namespace zentrel::bridge {
namespace {

using namespace std::chrono_literals;

// The wired-up host that each test builds afresh. Members initialise in the order they are
// declared, so what the service and the router take must stand above them. The callbacks capture
// `this`, so the object has to stay where it was built.
struct Bridge {
  std::shared_ptr<testing::FakeNotificationCenter> center =
      std::make_shared<testing::FakeNotificationCenter>();
  // Read through a callback on use, so a test can clear it after the service exists.
  std::optional<std::string> identity = "com.zentrel.app";
  std::ostringstream errors;
  std::shared_ptr<notifications::NotificationService> service =
      std::make_shared<notifications::NotificationService>(
          notifications::NotificationService::Dependencies{
              .identity = [this] { return identity; },
              .center = [this] { return center; },
              .state_wait = 50ms,
              .request_wait = 50ms,
              .errors = &errors,
          });
  std::shared_ptr<WorkerPool> pool = std::make_shared<WorkerPool>(2);
  MainQueue main;
  std::vector<std::string> opened;
  int restarts = 0;
  CommandRouter router{std::make_shared<HostCommands>(service, pool, main.poster()),
                       PermissionGrant::main_window()};
  // Records the address and reports success instead of opening anything.
  OpenerPlugin opener{[this](const std::string& url, std::string&) {
    opened.push_back(url);
    return true;
  }};
  NotificationPlugin notification{service, pool, main.poster()};
  // Counts restarts; the process of the tests keeps running.
  ProcessPlugin process{[this] { ++restarts; }};
  std::shared_ptr<ResourceTable> table = std::make_shared<ResourceTable>();
  ResourcesPlugin resources{table};

  Bridge() {
    for (app::Plugin* plugin :
         std::initializer_list<app::Plugin*>{&opener, &notification, &process, &resources}) {
      // Captures the pointer by value, since the loop variable is gone when a call arrives. It
      // points at a member, so it stays valid while the fixture lives.
      router.add_plugin(std::string(plugin->name()),
                        [plugin](std::string_view c, const Json& a, const ReplyPtr& r) {
                          plugin->handle(c, a, r);
                        });
    }
  }

  // Returns the first answer present when `dispatch` returns, or "<pending>". It does not pump the
  // main queue, so calls answered through a worker need their own reply and a pump.
  std::string call(std::string_view command, const Json& args = Json::object(),
                   Sender sender = {"main", true}) {
    auto reply = std::make_shared<RecordedReply>();
    router.dispatch(sender, command, args, reply);
    return reply->answers.empty() ? "<pending>" : reply->answers.front();
  }
};

TEST(HostCommands, ShowNotificationReadsTitleThenBody) {
  Bridge b;
  // The title is checked first: with both missing, the error names `title`. A wrong type and null
  // are refused just like a missing value.
  const std::pair<Json, std::string> cases[] = {
      {Json::object(),
       "error:invalid argument `title` for command `show_notification`: a text is required"},
      {{{"body", "x"}},
       "error:invalid argument `title` for command `show_notification`: a text is required"},
      {{{"title", 5}, {"body", "x"}},
       "error:invalid argument `title` for command `show_notification`: a text is required"},
      {{{"title", "Time to move!"}},
       "error:invalid argument `body` for command `show_notification`: a text is required"},
      {{{"title", "Time to move!"}, {"body", nullptr}},
       "error:invalid argument `body` for command `show_notification`: a text is required"},
      {{{"title", "Time to move!"}, {"body", "Next: Neck rolls"}}, "ok:true"},
  };
  for (const auto& [args, answer] : cases)
    EXPECT_EQ(b.call("show_notification", args), answer) << args.dump();
  // Six calls but one notification: the five refused ones posted nothing.
  ASSERT_EQ(b.center->posted.size(), 1u);
  EXPECT_EQ(b.center->posted[0].title, "Time to move!");
  EXPECT_EQ(b.center->posted[0].body, "Next: Neck rolls");
}

TEST(HostCommands, ShowNotificationTakesTheReminderActionsOrRejectsThem) {
  Bridge b;
  const Json base = {{"title", "Time to move!"}, {"body", "Next: Neck rolls"}};
  const std::string refused =
      "error:invalid argument `actions` for command `show_notification`: a list of {id: \"go\" or "
      "\"snooze\", label: text} is required";
  // In turn: no list at all, a missing label, an id that is neither "go" nor "snooze", and a label
  // that is not text.
  const Json bad[] = {
      "go",
      {{{"id", "go"}}},
      {{{"id", "quit"}, {"label", "Quit"}}},
      {{{"id", "snooze"}, {"label", 5}}},
  };
  for (const auto& actions : bad) {
    // A fresh copy of valid arguments, so only `actions` can be the cause of the refusal.
    Json args = base;
    args["actions"] = actions;
    EXPECT_EQ(b.call("show_notification", args), refused) << actions.dump();
  }
  Json args = base;
  args["actions"] = {{{"id", "go"}, {"label", "Start break"}},
                     {{"id", "snooze"}, {"label", "Snooze 5 min"}}};
  EXPECT_EQ(b.call("show_notification", args), "ok:true");
  ASSERT_EQ(b.center->posted.size(), 1u);
  const auto& posted = b.center->posted[0].actions;
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].id + "/" + posted[0].label, "go/Start break");
  EXPECT_EQ(posted[1].id + "/" + posted[1].label, "snooze/Snooze 5 min");
}

TEST(HostCommands, CloseAnswersNullAndInertShowStillAnswersTrue) {
  Bridge b;
  EXPECT_EQ(b.call("close_notification"), "ok:null");
  // Without an identity the service posts nothing, yet the caller still gets true, so the page
  // sees no failure.
  b.identity.reset();
  EXPECT_EQ(b.call("show_notification", {{"title", "a"}, {"body", "b"}}), "ok:true");
  EXPECT_TRUE(b.center->posted.empty());
}

TEST(HostCommands, PermissionCommandsAnswerFromAWorkerOnTheMainThread) {
  Bridge b;
  // The fake center's status 1 is what the commands report as "denied".
  b.center->status = 1;
  for (const char* command : {"notification_permission", "request_notification_permission"}) {
    auto reply = std::make_shared<RecordedReply>();
    b.router.dispatch({"main", true}, command, Json::object(), reply);
    EXPECT_TRUE(reply->answers.empty()) << "the dispatching thread must not wait";
    // Waits for the worker to post its result, then runs that task here, which answers the reply.
    b.main.pump_one();
    EXPECT_EQ(reply->wait(), "ok:\"denied\"") << command;
  }
}

TEST(Router, NamesMatchExactly) {
  Bridge b;
  // Wrong case, a trailing space, a prefix, an added letter and the empty name. The error repeats
  // the name unchanged, space included.
  for (const char* name :
       {"Show_notification", "show_notification ", "show", "close_notifications", ""}) {
    EXPECT_EQ(b.call(name), std::string("error:unknown command `") + name + "`") << name;
  }
}

TEST(Router, RefusesCallsFromOtherOriginsAndWindows) {
  Bridge b;
  const std::string refused =
      "error:permission denied: only Zentrel's own documents may call the host";
  // The sender's window label and its own-origin flag are checked separately: here the label is
  // right but the origin is not, and below it is the other way round.
  EXPECT_EQ(b.call("show_notification", {{"title", "a"}, {"body", "b"}}, {"main", false}), refused);
  EXPECT_EQ(b.call("close_notification", Json::object(), {"other", true}), refused);
  EXPECT_TRUE(b.center->posted.empty());
}

TEST(Grant, AllowsOnlyWhatTheMainWindowWasGranted) {
  Bridge b;
  struct Case {
    const char* command;
    Json args;
    const char* answer_prefix;
  };
  // Registering a plug-in grants nothing: `exit` is refused although the process plug-in is
  // present. `restart` is granted but sends no answer, hence "<pending>". Plug-in names must match
  // whole, so `notificationx` gains nothing from `notification`.
  const Case cases[] = {
      {"plugin:process|exit", Json::object(),
       "error:permission denied: `plugin:process|exit` is not granted"},
      {"plugin:process|restart", Json::object(), "<pending>"},
      {"plugin:opener|open_url",
       {{"url", "https://example.com/"}},
       "error:permission denied: `plugin:opener|open_url` may only open"},
      {"plugin:opener|open_url",
       {{"url", "mailto:someone@example.com"}},
       "error:permission denied"},
      {"plugin:opener|open_url", Json::object(),
       "error:permission denied: `plugin:opener|open_url` needs a `url`"},
      {"plugin:opener|open_url",
       {{"url", "x-apple.systempreferences:com.apple.Notifications-Settings.extension"}},
       "ok:null"},
      {"plugin:opener|open_url", {{"url", "ms-settings:notifications"}}, "ok:null"},
      {"plugin:opener|open_path", {{"path", "/etc"}}, "error:permission denied"},
      {"plugin:shell|execute", Json::object(), "error:permission denied"},
      {"plugin:notification|notify",
       {{"options", {{"title", "Time to move!"}, {"body", "Next"}}}},
       "ok:null"},
      {"plugin:notification|notify",
       {{"options", Json::object()}},
       "error:invalid argument `options.title`"},
      {"plugin:notificationx|notify", Json::object(), "error:permission denied"},
      {"plugin:|", Json::object(), "error:permission denied"},
  };
  for (const auto& c : cases) {
    const std::string answer = b.call(c.command, c.args);
    // Only the start is compared, so a case can leave out the rest of a longer message.
    EXPECT_TRUE(answer.starts_with(c.answer_prefix))
        << c.command << " " << c.args.dump() << " → " << answer;
  }
  // The full list in order, which proves that the refused addresses never reached the opener.
  EXPECT_EQ(b.opened, (std::vector<std::string>{
                          "x-apple.systempreferences:com.apple.Notifications-Settings.extension",
                          "ms-settings:notifications"}));
  // The pending answer alone would not show that the restart callback ran.
  EXPECT_GE(b.restarts, 1);
  EXPECT_FALSE(b.center->posted.empty());
}

TEST(Resources, CloseReleasesTheResourceOnce) {
  Bridge b;
  const auto rid = b.table->add(std::make_shared<int>(7));
  EXPECT_EQ(*b.table->get<int>(rid), 7);
  EXPECT_EQ(b.call("plugin:resources|close", {{"rid", rid}}), "ok:null");
  EXPECT_EQ(b.table->get<int>(rid), nullptr);
  // Closing an id that is already gone succeeds too, so a repeated close is harmless to the
  // caller.
  EXPECT_EQ(b.call("plugin:resources|close", {{"rid", rid}}), "ok:null");
  // The id must be a number; the text "1" is not converted.
  EXPECT_TRUE(
      b.call("plugin:resources|close", {{"rid", "1"}}).starts_with("error:invalid argument `rid`"));
}

TEST(Grant, TheTrayAndStartAtLoginCommandsAreTheMainWindowsOnly) {
  const auto grant = PermissionGrant::main_window();
  for (const char* command : {"plugin:tray|listen", "plugin:tray|set_menu", "plugin:tray|configure",
                              "plugin:autostart|get", "plugin:autostart|set"}) {
    // An empty optional means granted; otherwise it holds the reason for the refusal.
    EXPECT_EQ(grant.refusal("main", command, Json::object()), std::nullopt) << command;
    EXPECT_NE(grant.refusal("other", command, Json::object()), std::nullopt) << command;
  }
  // Near misses: commands not on the list, an empty command and a plug-in name with one letter too
  // many.
  for (const char* command : {"plugin:tray|quit", "plugin:tray|present", "plugin:autostart|write",
                              "plugin:tray|", "plugin:autostarts|set"}) {
    EXPECT_NE(grant.refusal("main", command, Json::object()), std::nullopt) << command;
  }
}

TEST(Grant, GlobMatchesLikeTheScopeSays) {
  // A star also matches nothing at all. The pattern has to cover the whole text, so a leading "x"
  // or a trailing "d" makes it fail below.
  EXPECT_TRUE(matches_glob("ms-settings:*", "ms-settings:"));
  EXPECT_TRUE(matches_glob("a*c*e", "abcde"));
  EXPECT_FALSE(matches_glob("ms-settings:*", "xms-settings:notifications"));
  EXPECT_FALSE(matches_glob("a*c", "abcd"));
}

}  // namespace
}  // namespace zentrel::bridge
