#include "session/away_tracker.hpp"

#include <algorithm>

namespace zentrel::session {

std::optional<AwayChange> AwayTracker::begin(unsigned reason, Time since) {
  const bool was_away = away();
  reasons_ |= reason;
  if (was_away) return std::nullopt;
  since_ = since;
  return AwayChange{.away = true};
}

std::optional<AwayChange> AwayTracker::end(unsigned reasons, Time back_at) {
  if (!away()) return std::nullopt;
  reasons_ &= ~reasons;
  if (away()) return std::nullopt;
  return AwayChange{.away = false, .away_for = std::max(Time{0}, back_at - since_)};
}

std::optional<AwayChange> AwayTracker::idle(Time now, std::chrono::milliseconds since_input) {
  const Time last_input = now - std::max(std::chrono::milliseconds{0}, since_input);
  if (since_input >= kIdleThreshold) return begin(kIdle, last_input);
  return end(kIdle, last_input);
}

std::optional<AwayChange> AwayTracker::locked(Time now, bool locked) {
  // Locking is itself an input; unlocking takes one, so it also ends an idle spell.
  return locked ? begin(kLocked, now) : end(kLocked | kIdle, now);
}

std::optional<AwayChange> AwayTracker::asleep(Time now, bool asleep) {
  // Waking is no proof of someone at the keys: an idle spell or the lock still holds after it.
  return asleep ? begin(kAsleep, now) : end(kAsleep, now);
}

std::optional<AwayChange> AwayTracker::stop(Time now) {
  return end(kIdle | kLocked | kAsleep, now);
}

}  // namespace zentrel::session
