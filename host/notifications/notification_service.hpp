#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "notifications/notification_center.hpp"

namespace zentrel::notifications {

/// The permission text the interface receives for a centre's authorization status.
std::string permission_text(int status);

/// The reminder identifier for an instant: "zentrel-" and whole milliseconds since the epoch
/// (0 for instants before it).
std::string reminder_id(std::chrono::system_clock::time_point now);

/// Puts the break reminder into the desktop's notification centre and takes it out again. Keeps
/// at most one reminder of its own there: each new one replaces the last.
class NotificationService {
 public:
  struct Dependencies {
    /// The application id when the process has a desktop identity; asked on every call.
    std::function<std::optional<std::string>()> identity;
    /// The centre; asked only when there is an identity.
    std::function<std::shared_ptr<NotificationCenter>()> center;
    std::function<std::chrono::system_clock::time_point()> clock = std::chrono::system_clock::now;
    std::chrono::milliseconds state_wait{3000};
    std::chrono::milliseconds request_wait{120000};
    std::ostream* errors = nullptr;  // standard error unless a test gives another stream
  };

  explicit NotificationService(Dependencies deps);

  void init();
  void send(const std::string& title, const std::string& body,
            const std::vector<NotificationAction>& actions = {});
  /// The host command's wrapper: always `true`.
  bool show_notification(const std::string& title, const std::string& body,
                         const std::vector<NotificationAction>& actions = {});
  void close();
  /// Blocks for at most the state wait from the call; "granted" when the centre does not answer
  /// in time.
  std::string state();
  /// Blocks until the user answered the prompt, then reads the state; the two waits together end
  /// at most the request wait after the call.
  std::string request();

 private:
  /// Standard error, shared with completions that may run after a call has returned.
  struct ErrorLog {
    explicit ErrorLog(std::ostream* stream) : out(stream) {}
    std::ostream* out;
    std::mutex mutex;
    void line(const std::string& text);
  };

  std::shared_ptr<NotificationCenter> active_center();
  std::string state_until(std::chrono::steady_clock::time_point deadline);

  Dependencies deps_;
  std::mutex last_id_mutex_;
  std::optional<std::string> last_id_;  // the most recent reminder not yet closed
  std::once_flag presentation_once_;
  std::shared_ptr<ErrorLog> errors_;
};

}  // namespace zentrel::notifications
