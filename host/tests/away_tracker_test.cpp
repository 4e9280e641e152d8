/*
 * Feeds an `AwayTracker` scripted reports of idling, locking, sleeping and stopping, and checks
 * the change each one returns. The helpers wrap a report in a closure, so a case is a table of
 * time, report and expected change. Time comes from the table and not from a clock, so spans of an
 * hour run at once.
 */
#include "session/away_tracker.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zentrel::session {
namespace {

using namespace std::chrono_literals;
using Time = AwayTracker::Time;

// `at` is the moment passed to the report, counted from the clock's epoch.
struct Step {
  std::chrono::milliseconds at;
  std::function<std::optional<AwayChange>(AwayTracker&, Time)> report;
  std::optional<AwayChange> expected;
};

// `since_input` is captured by value because the closure is called long after this function has
// returned.
auto idle(std::chrono::milliseconds since_input) {
  return [=](AwayTracker& t, Time now) { return t.idle(now, since_input); };
}
auto locked(bool on) {
  return [=](AwayTracker& t, Time now) { return t.locked(now, on); };
}
auto asleep(bool on) {
  return [=](AwayTracker& t, Time now) { return t.asleep(now, on); };
}
auto stop() {
  return [](AwayTracker& t, Time now) { return t.stop(now); };
}

const std::optional<AwayChange> kNothing;
const std::optional<AwayChange> kAway = AwayChange{.away = true};
// `away_for` runs from the start of the absence to its end, not from the report that revealed it.
std::optional<AwayChange> back(std::chrono::milliseconds away_for) {
  return AwayChange{.away = false, .away_for = away_for};
}

// Idle reports are dated back to the last input. Idle for 5 min at 10 min starts the absence at 5
// min; idle for 2 s at 20 min puts the return at 19:58, so it lasted 15 min - 2 s. Where causes
// overlap, the absence ends with the last of them: locked at 1 min, asleep until 61 min and
// unlocked at 62 min gives 61 min.
TEST(AwayTracker, TurnsSessionReportsIntoAbsences) {
  const struct {
    std::string name;
    std::vector<Step> steps;
  } cases[] = {
      {"idle under the threshold is no absence",
       {{10min, idle(4min + 59s), kNothing}, {11min, idle(0ms), kNothing}}},
      {"idle from the last input; back at the input that ended it",
       {{10min, idle(5min), kAway},
        {12min, idle(7min), kNothing},
        {20min, idle(2s), back(15min - 2s)}}},
      {"a lock is an absence from the moment of locking, however short",
       {{1min, idle(20s), kNothing},
        {2min, locked(true), kAway},
        {3min, locked(false), back(1min)}}},
      {"unlocking ends an idle spell that ran under the lock",
       {{0min, locked(true), kAway},
        {6min, idle(6min), kNothing},
        {30min, locked(false), back(30min)}}},
      {"sleep counts, and the lock after waking keeps the absence running",
       {{1min, locked(true), kAway},
        {1min + 1s, asleep(true), kNothing},
        {61min, asleep(false), kNothing},
        {62min, locked(false), back(61min)}}},
      {"waking alone ends an absence that was only sleep",
       {{0min, asleep(true), kAway}, {45min, asleep(false), back(45min)}}},
      {"waking leaves an idle spell until input is seen",
       {{10min, idle(5min), kAway},
        {11min, asleep(true), kNothing},
        {40min, asleep(false), kNothing},
        {40min + 5s, idle(1s), back(35min + 4s)}}},
      {"a repeated report changes nothing",
       {{0min, locked(true), kAway},
        {1min, locked(true), kNothing},
        {2min, asleep(false), kNothing}}},
      {"stopping ends a running absence, and only once",
       {{10min, idle(8min), kAway}, {11min, stop(), back(9min)}, {12min, stop(), kNothing}}},
  };
  for (const auto& c : cases) {
    // A new tracker for each case, since the steps within a case build on one another.
    AwayTracker tracker;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const auto& step = c.steps[i];
      EXPECT_EQ(step.report(tracker, Time(step.at)), step.expected) << c.name << ", step " << i;
    }
  }
}

}  // namespace
}  // namespace zentrel::session
