#pragma once

#include <chrono>

namespace zentrel::session {

/// What desktop services report about the session. Called on the main thread.
class SessionObserver {
 public:
  virtual ~SessionObserver() = default;
  /// The machine is about to sleep (true), or has woken (false).
  virtual void prepare_for_sleep(bool sleeping) = 0;
  /// The screen was locked or unlocked (a screen saver that came on counts as locked).
  virtual void locked(bool locked) = 0;
  /// The time since the last keyboard or pointer input, as a sample or when it crossed a watch.
  virtual void idle(std::chrono::milliseconds since_input) = 0;
};

/// A service that reports idle time, and perhaps the screen saver, only while asked to.
class IdleSource {
 public:
  virtual ~IdleSource() = default;
  virtual void set_watching(bool watching) = 0;
};

}  // namespace zentrel::session
