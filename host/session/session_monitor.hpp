#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "session/away_tracker.hpp"
#include "session/session_source.hpp"

namespace zentrel::session {

/// What the interface hears about the session.
struct SessionEvent {
  enum class Kind { Wake, Away, Back };
  Kind kind = Kind::Wake;
  std::chrono::milliseconds away_for{0};  // Back only
  friend bool operator==(const SessionEvent&, const SessionEvent&) = default;
};

/// Milliseconds on CLOCK_BOOTTIME: monotonic, and unlike the steady clock it counts sleep.
AwayTracker::Time boot_clock();

/// Collects the services' reports into wake events and, while away time is watched, absences.
/// Main thread only; held by a shared pointer.
class SessionMonitor final : public SessionObserver,
                             public std::enable_shared_from_this<SessionMonitor> {
 public:
  struct Dependencies {
    std::function<void(const SessionEvent&)> emit;
    std::function<AwayTracker::Time()> clock = boot_clock;
    /// Finds the idle source, reporting to the given observer, when watching first starts; it
    /// answers null when there is none.
    std::function<void(std::weak_ptr<SessionObserver>,
                       std::function<void(std::shared_ptr<IdleSource>)>)>
        find_idle_source;
  };

  explicit SessionMonitor(Dependencies deps);

  /// Starts or stops watching idle time and the lock. Wake events are sent either way.
  void watch_away(bool watching);

  void prepare_for_sleep(bool sleeping) override;
  void locked(bool locked) override;
  void idle(std::chrono::milliseconds since_input) override;

 private:
  void apply(std::optional<AwayChange> change);
  void idle_source_found(std::shared_ptr<IdleSource> source);

  Dependencies deps_;
  AwayTracker tracker_;
  bool watching_ = false;
  bool locked_ = false;  // the last lock state reported, watched or not
  enum class Search { NotStarted, Running, Done } search_ = Search::NotStarted;
  std::shared_ptr<IdleSource> idle_source_;
};

}  // namespace zentrel::session
