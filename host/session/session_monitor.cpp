/*
 * Merges sleep, lock and idle reports into wake and absence events. While watching, a report goes
 * to the tracker with the current clock time, and apply turns the change it may return into an
 * Away or Back event. The lock state is remembered even when unwatched, and the idle source is
 * searched for once, at the first start.
 */
#include "session/session_monitor.hpp"

#include <time.h>

#include <utility>

namespace zentrel::session {

AwayTracker::Time boot_clock() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  // Rounds down to whole milliseconds: 2 s and 3,999,999 ns give 2003 ms.
  return std::chrono::duration_cast<AwayTracker::Time>(std::chrono::seconds(now.tv_sec) +
                                                       std::chrono::nanoseconds(now.tv_nsec));
}

SessionMonitor::SessionMonitor(Dependencies deps) : deps_(std::move(deps)) {}

void SessionMonitor::watch_away(bool watching) {
  if (watching == watching_) return;
  watching_ = watching;
  if (!watching) {
    if (idle_source_) idle_source_->set_watching(false);
    apply(tracker_.stop(deps_.clock()));
    return;
  }
  // A lock reported while unwatched reached only locked_, so the tracker is told now.
  if (locked_) apply(tracker_.locked(deps_.clock(), true));
  if (idle_source_) {
    idle_source_->set_watching(true);
  } else if (search_ == Search::NotStarted && deps_.find_idle_source) {
    search_ = Search::Running;
    deps_.find_idle_source(weak_from_this(),
                           [weak = weak_from_this()](std::shared_ptr<IdleSource> source) {
                             if (const auto self = weak.lock())
                               self->idle_source_found(std::move(source));
                           });
  }
}

void SessionMonitor::idle_source_found(std::shared_ptr<IdleSource> source) {
  search_ = Search::Done;
  idle_source_ = std::move(source);
  // Watching may have stopped during the search; the source then waits for the next start.
  if (idle_source_ && watching_) idle_source_->set_watching(true);
}

void SessionMonitor::prepare_for_sleep(bool sleeping) {
  if (watching_) apply(tracker_.asleep(deps_.clock(), sleeping));
  // Comes after the tracker's change, so a Back caused by waking precedes Wake.
  if (!sleeping) deps_.emit({.kind = SessionEvent::Kind::Wake});
}

void SessionMonitor::locked(bool locked) {
  if (locked == locked_) return;
  locked_ = locked;
  if (watching_) apply(tracker_.locked(deps_.clock(), locked));
}

void SessionMonitor::idle(std::chrono::milliseconds since_input) {
  if (watching_) apply(tracker_.idle(deps_.clock(), since_input));
}

void SessionMonitor::apply(std::optional<AwayChange> change) {
  if (!change) return;
  deps_.emit(change->away
                 ? SessionEvent{.kind = SessionEvent::Kind::Away}
                 : SessionEvent{.kind = SessionEvent::Kind::Back, .away_for = change->away_for});
}

}  // namespace zentrel::session
