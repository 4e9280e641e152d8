#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace zentrel::shell {

/// Which icon the status icon shows.
enum class StatusIconPhase { kIdle, kWorking, kAlert, kExercising };

/// The icon's name in the icon theme (the full-colour one; each has a "-symbolic" twin).
std::string status_icon_name(StatusIconPhase phase);

/// What the status icon's menu shows, in the interface's language.
struct StatusMenu {
  struct Labels {
    std::string show, start, stop, break_now, snooze, quit;
    bool operator==(const Labels&) const = default;
  };
  /// Which of the items that depend on the phase are shown; Show and Quit always are.
  struct Items {
    bool start = false, stop = false, break_now = false, snooze = false;
    bool operator==(const Items&) const = default;
  };

  std::string status;  // the first, insensitive line
  StatusIconPhase phase = StatusIconPhase::kIdle;
  Labels labels;
  Items items;

  bool operator==(const StatusMenu&) const = default;
};

enum class StatusMenuItem { kShow, kStart, kStop, kBreakNow, kSnooze, kQuit };

/// The panel's icon with its menu (main thread only). Removed from the panel when destroyed.
class StatusIcon {
 public:
  virtual ~StatusIcon() = default;
  virtual void show(const StatusMenu& menu) = 0;
};

/// Called on the main thread when the person picks a menu item.
using StatusMenuHandler = std::function<void(StatusMenuItem)>;

/// Creates the icon; called on the main thread once the toolkit runs.
using StatusIconFactory = std::function<std::unique_ptr<StatusIcon>(StatusMenuHandler)>;

/// The StatusNotifierItem icon of the application `id`, titled `title`; `icon_folder` holds the
/// phase icons where the icon theme does not have them (empty: the theme only).
std::unique_ptr<StatusIcon> make_status_icon(const std::string& id, const std::string& title,
                                             const std::filesystem::path& icon_folder,
                                             StatusMenuHandler on_item);

/// Where the phase icons are for the executable at `executable`: the installed tree's
/// hicolor status folder beside it, else `fallback` when it exists, else empty.
std::filesystem::path status_icon_folder(const std::filesystem::path& executable,
                                         const std::filesystem::path& fallback);

}  // namespace zentrel::shell
