#pragma once

#include <functional>
#include <memory>

namespace zentrel::session {

/// Watches whether the desktop is in do-not-disturb: the notification server's `Inhibited`
/// property where it has one, and GNOME's `show-banners` setting where its schema is installed.
/// `changed` gets the first answer and every change, on the main thread. Where neither exists the
/// rule does not apply: one line on standard error. Nothing here waits on the bus.
std::shared_ptr<void> watch_do_not_disturb(std::function<void(bool)> changed);

}  // namespace zentrel::session
