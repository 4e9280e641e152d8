#pragma once

#include <functional>
#include <memory>

namespace zentrel::shell {

/// Follows whether a StatusNotifier host (a panel that shows status icons) is on the session bus:
/// the watcher's name is owned and it says a host registered. Every bus call is asynchronous;
/// answers arrive on the default main context. Main thread only.
class StatusNotifierHostWatch {
 public:
  virtual ~StatusNotifierHostWatch() = default;
  /// Runs `answer` once the first answer is in (at once when it already is) with whether a host is
  /// there; false when there is no session bus.
  virtual void when_known(std::function<void(bool present)> answer) = 0;
  /// The latest answer; false until the first is in.
  [[nodiscard]] virtual bool present() const = 0;
};

/// Starts watching the session bus.
std::unique_ptr<StatusNotifierHostWatch> watch_status_notifier_host();

}  // namespace zentrel::shell
