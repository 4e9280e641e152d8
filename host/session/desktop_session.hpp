#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "session/session_source.hpp"

namespace zentrel::session {

/// Receives the idle source that was found, or null when there is none.
using IdleSourceFound = std::function<void(std::shared_ptr<IdleSource>)>;

/// Watches logind on the system bus for sleep and wake and for the lock of this session; reports
/// go to `observer` while it lives and this watch is held. What is missing (no system bus, no
/// logind, no readable session) is told on standard error in one line and left unwatched.
std::shared_ptr<void> watch_logind(std::weak_ptr<SessionObserver> observer);

/// The idle sources, in the order they are preferred. Each asks the session bus without waiting
/// and answers null when its service is not there.
void find_mutter_idle_monitor(std::weak_ptr<SessionObserver> observer, IdleSourceFound found);
void find_screen_saver(std::weak_ptr<SessionObserver> observer, std::chrono::milliseconds poll,
                       IdleSourceFound found);
/// The X11 screen saver extension of the display in DISPLAY; null without one.
std::shared_ptr<IdleSource> open_x11_idle(std::weak_ptr<SessionObserver> observer,
                                          std::chrono::milliseconds poll);

/// The first idle source present; says on standard error when there is none. `poll` is how often
/// the sources that cannot announce idle time are asked for it.
void find_idle_source(std::weak_ptr<SessionObserver> observer, std::chrono::milliseconds poll,
                      IdleSourceFound found);

}  // namespace zentrel::session
