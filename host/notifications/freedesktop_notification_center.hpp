#pragma once

#include <memory>
#include <string>

#include "notifications/notification_center.hpp"

namespace zentrel::notifications {

/// The notification centre of freedesktop desktops: `org.freedesktop.Notifications` on the session
/// bus. There is no permission prompt there; a desktop that shows notifications has a server on
/// the bus, so the authorization status is:
///   - a server owns the name, or the bus can start one:  authorized ("granted");
///   - no server, or no session bus at all:               denied ("denied").
/// "default" (not yet asked) never occurs.
/// No call waits for the bus: the answers arrive on the default main context.
std::shared_ptr<NotificationCenter> make_freedesktop_notification_center(
    std::string application_id);

/// Escapes the characters a server that reads markup in bodies would interpret.
std::string escape_body_markup(const std::string& text);

}  // namespace zentrel::notifications
