#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zentrel::session {

/// Whether a window's `_NET_WM_STATE` atoms include the full-screen one.
bool holds_fullscreen(std::span<const std::uint32_t> state, std::uint32_t fullscreen_atom);

/// What tells whose a window is: its `_NET_WM_PID` and the raw `WM_CLASS` value (instance and
/// class, each ended by a NUL).
struct WindowOwner {
  std::optional<std::uint32_t> pid;
  std::string wm_class;
};

/// Whether the window is this process's own: its pid is ours, or either part of its class is the
/// application id (GTK names the class after the program name, with the first letter raised).
bool is_own_window(const WindowOwner& owner, pid_t own_pid, std::string_view application_id);

/// Watches, on the X display in DISPLAY, whether the active window is another program's and full
/// screen: `_NET_ACTIVE_WINDOW` on the root and `_NET_WM_STATE` on the active window, as property
/// changes on the main loop's own file watch, never polled. `changed` gets the first answer at once
/// and then every change, on the main thread. Without a display the rule does not apply: one line
/// on standard error and null.
std::shared_ptr<void> watch_fullscreen(std::string application_id,
                                       std::function<void(bool)> changed);

}  // namespace zentrel::session
