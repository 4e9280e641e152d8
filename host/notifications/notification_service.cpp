/*
 * Shows reminders through a notification centre, removing the previous one before the next is
 * added, and turns the centre's callback answers into calls that block up to a deadline. The
 * centre is looked up anew for each operation; without one, sending does nothing and permission
 * reads as "granted". Sending and closing share the last reminder's id under a mutex. A centre
 * that answers on the main context cannot do so while that thread is blocked in a permission call,
 * which then runs to its deadline.
 */
#include "notifications/notification_service.hpp"

#include <algorithm>
#include <exception>
#include <future>
#include <iostream>
#include <utility>

namespace zentrel::notifications {

// Provisional, ephemeral and unknown values all count as "granted".
std::string permission_text(int status) {
  switch (status) {
    case static_cast<int>(AuthorizationStatus::NotDetermined):
      return "default";
    case static_cast<int>(AuthorizationStatus::Denied):
      return "denied";
    default:
      return "granted";
  }
}

// A time 1.5 s after the epoch gives "zentrel-1500"; a time before the epoch counts as 0. Calls
// within the same millisecond get the same id.
std::string reminder_id(std::chrono::system_clock::time_point now) {
  const auto since_epoch = now.time_since_epoch();
  const auto ms = since_epoch.count() < 0
                      ? 0
                      : std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
  return "zentrel-" + std::to_string(ms);
}

// The log reads the moved-to member, not the emptied parameter, so deps_ has to be declared before
// errors_ in the class.
NotificationService::NotificationService(Dependencies deps)
    : deps_(std::move(deps)),
      errors_(std::make_shared<ErrorLog>(deps_.errors != nullptr ? deps_.errors : &std::cerr)) {}

void NotificationService::ErrorLog::line(const std::string& text) {
  // Completions may run on other threads; the lock keeps their lines whole.
  const std::lock_guard lock(mutex);
  *out << text << '\n' << std::flush;
}

std::shared_ptr<NotificationCenter> NotificationService::active_center() {
  // Without a desktop identity the desktop could not attribute reminders: stay inert.
  if (!deps_.identity || !deps_.identity()) return nullptr;
  return deps_.center ? deps_.center() : nullptr;
}

void NotificationService::init() {
  const auto center = active_center();
  if (!center) return;
  // The flag is used up only when a centre exists and the call does not throw, so an earlier init
  // without a centre can be repeated.
  std::call_once(presentation_once_,
                 [&] { center->set_presentation_options(kPresentBanner | kPresentList); });
}

void NotificationService::send(const std::string& title, const std::string& body,
                               const std::vector<NotificationAction>& actions) {
  const auto center = active_center();
  if (!center) return;
  const std::string id = reminder_id(deps_.clock());
  {
    // The previous reminder goes before the new one comes, and the slot already names the new one.
    const std::lock_guard lock(last_id_mutex_);
    std::optional<std::string> previous = std::exchange(last_id_, id);
    if (previous) {
      try {
        center->remove_delivered(*previous);
      } catch (const std::exception& e) {
        // A failed removal is only logged; the new reminder is still sent.
        errors_->line(std::string("notification failed: ") + e.what());
      }
    }
  }
  try {
    // Holds the log rather than the service, since the completion may run after the service is
    // gone.
    center->add(id, title, body, actions, [errors = errors_](std::optional<std::string> error) {
      if (error) errors->line("notification failed: " + *error);
    });
  } catch (const std::exception& e) {
    errors_->line(std::string("notification failed: ") + e.what());
  }
}

// True says nothing about delivery: a missing centre or a failed send gives the same result, and
// errors go to the log.
bool NotificationService::show_notification(const std::string& title, const std::string& body,
                                            const std::vector<NotificationAction>& actions) {
  send(title, body, actions);
  return true;
}

void NotificationService::close() {
  const auto center = active_center();
  if (!center) return;
  try {
    const std::lock_guard lock(last_id_mutex_);
    // Empties the slot before removing, so a second close has nothing to do, even if the removal
    // throws.
    if (std::optional<std::string> id = std::exchange(last_id_, std::nullopt)) {
      center->remove_delivered(*id);
    }
  } catch (const std::exception& e) {
    errors_->line(std::string("notification failed: ") + e.what());
  }
}

std::string NotificationService::state() {
  return state_until(std::chrono::steady_clock::now() + deps_.state_wait);
}

// "denied" and "default" come only from a real answer in time. A missing centre, an exception or a
// timeout gives "granted".
std::string NotificationService::state_until(std::chrono::steady_clock::time_point deadline) {
  const auto center = active_center();
  if (!center) return "granted";
  // A one-shot channel that stays valid if the answer comes after the wait has ended.
  auto answer = std::make_shared<std::promise<std::string>>();
  auto future = answer->get_future();
  try {
    // The callback shares ownership of the promise, so a late answer still has somewhere to go
    // after this call has returned.
    center->authorization_status([answer](int status) {
      try {
        answer->set_value(permission_text(status));
      } catch (const std::future_error&) {
        // answered twice: the first answer stands
      }
    });
  } catch (const std::exception&) {
    return "granted";
  }
  if (future.wait_until(deadline) != std::future_status::ready) return "granted";
  return future.get();
}

std::string NotificationService::request() {
  // Fixed before anything else, so both waits draw on one budget. With a 60 s request wait and a 5
  // s state wait, an answer after 58 s leaves the state read 2 s, not 5.
  const auto deadline = std::chrono::steady_clock::now() + deps_.request_wait;
  const auto center = active_center();
  if (!center) return "granted";
  auto done = std::make_shared<std::promise<void>>();
  auto future = done->get_future();
  try {
    center->request_authorization(
        kAuthorizeAlert | kAuthorizeSound,
        [done, errors = errors_](bool, std::optional<std::string> error) {
          // The granted flag is ignored; the state read afterwards decides.
          if (error) errors->line("notification permission request failed: " + *error);
          try {
            done->set_value();
          } catch (const std::future_error&) {
          }
        });
    // Whether the user answered, the wait ran out or the request failed, the state tells.
    future.wait_until(deadline);
  } catch (const std::exception& e) {
    errors_->line(std::string("notification permission request failed: ") + e.what());
  }
  // The state read gets its usual wait, but the whole request never outlasts its own.
  return state_until(std::min(std::chrono::steady_clock::now() + deps_.state_wait, deadline));
}

}  // namespace zentrel::notifications
