#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zentrel::notifications {

/// Authorization status as the centre reports it.
enum class AuthorizationStatus : int {
  NotDetermined = 0,
  Denied = 1,
  Authorized = 2,
  Provisional = 3,
  Ephemeral = 4,
};

/// Presentation options for a reminder that arrives while the window is in front.
inline constexpr int kPresentBanner = 16;
inline constexpr int kPresentList = 8;
/// Authorization request options.
inline constexpr int kAuthorizeSound = 2;
inline constexpr int kAuthorizeAlert = 4;

/// A button on a reminder: the key reported back when it is chosen, and its text.
struct NotificationAction {
  std::string id;
  std::string label;
};

/// Receives the reminder's id and the action chosen; "default" when the reminder itself was
/// clicked.
using ActionHandler = std::function<void(const std::string& id, const std::string& action)>;

/// The system's notification centre, reduced to exactly the calls the notification service makes.
/// Completion handlers may run on any thread, and may run after the caller stopped waiting.
class NotificationCenter {
 public:
  virtual ~NotificationCenter() = default;

  /// Makes reminders show as a banner and stay in the list even while the app is in front.
  virtual void set_presentation_options(int options) = 0;

  /// Posts a reminder for immediate delivery. Where the centre can show actions, the reminder
  /// has a default action (a click on it) and `actions`.
  virtual void add(const std::string& id, const std::string& title, const std::string& body,
                   const std::vector<NotificationAction>& actions,
                   std::function<void(std::optional<std::string> error)> completion) = 0;

  /// Set once, before the first reminder; called on the main thread.
  virtual void set_action_handler(ActionHandler handler) = 0;

  /// Removes the delivered reminder with this id, if it is still shown.
  virtual void remove_delivered(const std::string& id) = 0;

  virtual void authorization_status(std::function<void(int status)> completion) = 0;

  virtual void request_authorization(
      int options,
      std::function<void(bool granted, std::optional<std::string> error)> completion) = 0;
};

}  // namespace zentrel::notifications
