#pragma once

#include <chrono>
#include <optional>

namespace zentrel::session {

/// A change of presence: the person went away, or came back after `away_for` (from their last
/// input before the absence to the moment they returned).
struct AwayChange {
  bool away = false;
  std::chrono::milliseconds away_for{0};
  friend bool operator==(const AwayChange&, const AwayChange&) = default;
};

/// Turns what the session reports (idle time, the screen lock, sleep) into absences. Someone is
/// away while any of the three holds: no input for the idle threshold, the screen locked, the
/// machine asleep. Times are read on a clock that keeps counting through sleep. No I/O.
class AwayTracker {
 public:
  using Time = std::chrono::milliseconds;
  static constexpr std::chrono::milliseconds kIdleThreshold = std::chrono::minutes(5);

  /// A sample of the time since the last input.
  std::optional<AwayChange> idle(Time now, std::chrono::milliseconds since_input);
  std::optional<AwayChange> locked(Time now, bool locked);
  std::optional<AwayChange> asleep(Time now, bool asleep);
  /// Watching stops: a running absence ends now.
  std::optional<AwayChange> stop(Time now);

  [[nodiscard]] bool away() const { return reasons_ != 0; }

 private:
  enum Reason : unsigned { kIdle = 1, kLocked = 2, kAsleep = 4 };
  std::optional<AwayChange> begin(unsigned reason, Time since);
  std::optional<AwayChange> end(unsigned reasons, Time back_at);

  unsigned reasons_ = 0;
  Time since_{0};  // the last input before the running absence
};

}  // namespace zentrel::session
