/*
 * Exercises the notification service through the fake centre: replacing and closing reminders,
 * mapping permission states, time limits, failures and use from several threads. The fixture
 * supplies the identity, the centre, a stepping clock, waits of 50 ms and a stream that collects
 * error lines. Tests steer the fake's switches and then read its records. The last tests cover two
 * free functions, which build reminder ids and escape markup.
 */
#include "notifications/notification_service.hpp"

#include <gtest/gtest.h>

#include <future>
#include <sstream>
#include <thread>

#include "fake_notification_center.hpp"
#include "notifications/freedesktop_notification_center.hpp"

namespace zentrel::notifications {
namespace {

using namespace std::chrono_literals;

// The service comes last because its callbacks read the members above; it is built after them and
// destroyed before them.
struct ServiceFixture {
  std::shared_ptr<testing::FakeNotificationCenter> center =
      std::make_shared<testing::FakeNotificationCenter>();
  std::optional<std::string> identity = "com.zentrel.app";
  std::chrono::system_clock::time_point now{std::chrono::milliseconds(1700000000123)};
  std::ostringstream errors;
  NotificationService service{{
      .identity = [this] { return identity; },
      .center = [this] { return center; },
      .clock =
          [this] {
            // Steps one millisecond per reading, so consecutive reminders get different ids and
            // the first one ends in 124, not 123.
            now += 1ms;
            return now;
          },
      .state_wait = 50ms,
      .request_wait = 50ms,
      .errors = &errors,
  }};
};

TEST(NotificationService, ASecondReminderReplacesTheFirst) {
  ServiceFixture f;
  f.service.send("Time to move!", "Next: Neck rolls");
  f.service.send("Time to move!", "Next: Squats");
  ASSERT_EQ(f.center->posted.size(), 2u);
  EXPECT_EQ(f.center->posted[0].id, "zentrel-1700000000124");
  // Only the first id has been removed: the second send took it down and left its own reminder on
  // show.
  EXPECT_EQ(f.center->removed, std::vector<std::string>{"zentrel-1700000000124"});
  EXPECT_EQ(f.center->shown, std::set<std::string>{"zentrel-1700000000125"});
  EXPECT_EQ(f.center->posted[1].body, "Next: Squats");

  f.service.close();
  EXPECT_TRUE(f.center->shown.empty());
}

TEST(NotificationService, CloseWithNothingShownDoesNothing) {
  ServiceFixture f;
  f.service.close();
  f.service.send("a", "b");
  f.service.close();
  f.service.close();
  // Of the three calls to close() only the one right after the send had something to remove.
  EXPECT_EQ(f.center->removed.size(), 1u);
  EXPECT_EQ(f.errors.str(), "");
}

TEST(NotificationService, EmptyTextsAreStillPosted) {
  ServiceFixture f;
  EXPECT_TRUE(f.service.show_notification("", ""));
  ASSERT_EQ(f.center->posted.size(), 1u);
  EXPECT_EQ(f.center->posted[0].title, "");
}

TEST(NotificationService, WithoutIdentityEveryOperationIsInert) {
  ServiceFixture f;
  f.identity.reset();
  f.service.init();
  EXPECT_TRUE(f.service.show_notification("Time to move!", "Next: Neck rolls"));
  f.service.close();
  // A centre that was asked would now lead to "denied"; "granted" shows that without an identity
  // it is not consulted.
  f.center->status = 1;
  EXPECT_EQ(f.service.state(), "granted");
  EXPECT_EQ(f.service.request(), "granted");
  EXPECT_TRUE(f.center->posted.empty());
  EXPECT_TRUE(f.center->request_options.empty());
  EXPECT_TRUE(f.center->presentation_options.empty());

  f.identity = "com.zentrel.app";  // asked again on every call
  f.service.send("a", "b");
  EXPECT_EQ(f.center->posted.size(), 1u);
}

TEST(NotificationService, InitSetsBannerAndListOnce) {
  ServiceFixture f;
  f.service.init();
  f.service.init();
  // Two calls to init() leave one entry, so the second did not set the options again.
  EXPECT_EQ(f.center->presentation_options, std::vector<int>{24});
}

TEST(NotificationService, StateMapsTheAuthorizationStatus) {
  ServiceFixture f;
  // Just 0 and 1 have answers of their own; the other values, even one as far out as 99, read as
  // "granted".
  const std::pair<int, const char*> cases[] = {{0, "default"}, {1, "denied"},  {2, "granted"},
                                               {3, "granted"}, {4, "granted"}, {99, "granted"}};
  for (const auto& [status, text] : cases) {
    f.center->status = status;
    EXPECT_EQ(f.service.state(), text) << status;
  }
}

TEST(NotificationService, StateIsGrantedWhenTheCentreDoesNotAnswerInTime) {
  ServiceFixture f;
  // An answer in time would give "denied", so "granted" can only be the fallback after the 50 ms
  // wait.
  f.center->status = 1;
  f.center->answers_status = false;
  EXPECT_EQ(f.service.state(), "granted");
  // An answer after the wait has ended is dropped safely.
  for (auto& late : f.center->held_status) late(1);
}

TEST(NotificationService, RequestWaitsThenReportsTheStateReadThen) {
  ServiceFixture f;
  f.center->answers_request = false;  // the prompt is never answered
  f.center->status = 0;
  // The request gives up after its wait and then reads the status, which is 0 here.
  EXPECT_EQ(f.service.request(), "default");
  EXPECT_EQ(f.center->request_options, std::vector<int>{6});

  f.center->answers_request = true;
  f.center->request_error = "prompt unavailable";
  f.center->status = 1;
  // The fake reports a grant together with the error, yet the result is "denied": it comes from
  // the status read afterwards and not from the completion's flag.
  EXPECT_EQ(f.service.request(), "denied");
  EXPECT_EQ(f.errors.str(), "notification permission request failed: prompt unavailable\n");
  // Runs the completion kept from the first request, long after that call has returned; it must
  // still be callable.
  for (auto& late : f.center->held_requests) late(false, std::nullopt);
}

TEST(NotificationService, TheStateReadAfterARequestNeverOutlastsTheRequestsOwnWait) {
  ServiceFixture f;
  // A second service on the same centre, with a state wait far longer than the request wait, to
  // show which of the two limits the read after a request.
  NotificationService service({.identity = [&f] { return f.identity; },
                               .center = [&f] { return f.center; },
                               .state_wait = 10min,
                               .request_wait = 50ms,
                               .errors = &f.errors});
  f.center->answers_request = false;  // the prompt is never answered
  // The status comes soon after it is asked, but only once the request's own wait is over.
  std::promise<void> finished;
  std::shared_future<void> request_returned = finished.get_future().share();
  std::vector<std::thread> answers;
  f.center->answer_status_later = [&](std::function<void(int)> completion) {
    answers.emplace_back([completion, request_returned] {
      // Holds the status back until request() has returned, for two seconds at most. A read that
      // used the ten-minute wait would then receive 1 and give "denied"; one bound by the 50 ms
      // gives "granted". The cap lets such a failing run end as well.
      request_returned.wait_for(2s);
      completion(1);
    });
  };
  EXPECT_EQ(service.request(), "granted");
  finished.set_value();
  // The threads must finish before the fixture and the vector that holds them are destroyed.
  for (auto& t : answers) t.join();
}

TEST(NotificationService, PostingFailureIsOneLineOnStandardError) {
  ServiceFixture f;
  f.center->add_error = "notifications are not allowed";
  // The result is true although the centre refused the post; the failure appears only on the error
  // stream.
  EXPECT_TRUE(f.service.show_notification("a", "b"));
  EXPECT_EQ(f.errors.str(), "notification failed: notifications are not allowed\n");
}

TEST(NotificationService, AFailureInsideTheLockDoesNotDisableTheService) {
  ServiceFixture f;
  f.service.send("a", "1");
  f.center->throw_on_remove = true;
  f.service.send("a", "2");  // removing the first throws
  f.center->throw_on_remove = false;
  f.service.send("a", "3");
  f.service.close();
  // The second reminder counts as posted although removing the first threw, and the third send and
  // the close still worked, so the exception left no lock held.
  EXPECT_EQ(f.center->posted.size(), 3u);
  EXPECT_TRUE(f.center->shown.contains(f.center->posted[0].id));  // the failed removal left it
  EXPECT_FALSE(f.center->shown.contains(f.center->posted[2].id));
  EXPECT_NE(f.errors.str().find("notification failed: centre is gone"), std::string::npos);
}

// Eight threads ask for the state and request permission while this one sends and closes. With the
// fake answering at once, each answer must be "granted" however the calls interleave.
TEST(NotificationService, PermissionQueriesRunBesideSendAndClose) {
  ServiceFixture f;
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&] {
      for (int k = 0; k < 20; ++k) EXPECT_EQ(f.service.state(), "granted");
    });
    threads.emplace_back([&] {
      for (int k = 0; k < 5; ++k) EXPECT_EQ(f.service.request(), "granted");
    });
  }
  for (int k = 0; k < 50; ++k) {
    f.service.send("a", std::to_string(k));
    if (k % 3 == 0) f.service.close();
  }
  for (auto& t : threads) t.join();
  f.service.send("a", "last");
  // Each send took down the reminder before it, so only the last one is left after all the
  // overlap.
  EXPECT_EQ(f.center->shown.size(), 1u);
}

TEST(ReminderId, MillisecondsSinceTheEpochOrZero) {
  using std::chrono::system_clock;
  // The extra 999 µs are cut off and not rounded up to 1235.
  EXPECT_EQ(reminder_id(system_clock::time_point{std::chrono::milliseconds(1234)} + 999us),
            "zentrel-1234");
  // A clock set before 1970 gives zero, which keeps a minus sign out of the id.
  EXPECT_EQ(reminder_id(system_clock::time_point{} - 5s), "zentrel-0");
}

TEST(FreedesktopBackend, EscapesWhatAMarkupServerWouldRead) {
  EXPECT_EQ(escape_body_markup("Next: <b>Lunges</b> & more"),
            "Next: &lt;b&gt;Lunges&lt;/b&gt; &amp; more");
  // Text without markup characters comes back unchanged, with its multi-byte characters intact.
  EXPECT_EQ(escape_body_markup("Далее: «Планка»"), "Далее: «Планка»");
}

}  // namespace
}  // namespace zentrel::notifications
