#pragma once

#include <glib.h>

#include <functional>
#include <memory>
#include <string>

#include "bridge/reply.hpp"

namespace zentrel::shell {

/// What a running window shell offers to the plug-ins (main thread only).
class RunningShell {
 public:
  virtual ~RunningShell() = default;
  /// Sends `message` to the interface's channel `channel`; dropped once the view is gone.
  virtual void send_channel_event(const std::string& channel, const bridge::Json& message) = 0;
  /// Ends the application as closing its window would, then starts the executable again.
  virtual void request_restart() = 0;
  /// Shows the main window (also when hidden or minimised), raised and focused.
  virtual void present_window() = 0;
  /// Ends the application as Ctrl+Q does.
  virtual void quit() = 0;
  /// With a callback, closing the window hides it and then calls it; without one, closing quits.
  virtual void hide_on_close(std::function<void()> on_hidden) = 0;
};

/// The plug-ins' way to the window shell. The plug-ins hold it for as long as they live; the shell
/// attaches itself while it runs and detaches when its loop has ended, after which nothing that
/// arrives here reaches the window or runs on the loop again.
class ShellHandle {
 public:
  /// Posts to `context`'s loop; the process's default context when null.
  explicit ShellHandle(GMainContext* context = nullptr);
  ~ShellHandle();
  ShellHandle(const ShellHandle&) = delete;
  ShellHandle& operator=(const ShellHandle&) = delete;

  /// Runs `task` on the loop's thread, never on the calling one (safe from any thread). Once the
  /// loop has ended the task is dropped: it is not run, and it is released only on the loop's
  /// thread, if ever, since it may hold objects that must not be released elsewhere.
  void post_to_main(std::function<void()> task);

  /// Main thread; nothing happens while no shell is attached.
  void send_channel_event(const std::string& channel, const bridge::Json& message);
  void request_restart();
  void present_window();
  void quit();
  void hide_on_close(std::function<void()> on_hidden);

  /// Main thread. `attach` when the shell starts running; `detach` once its loop has ended, for
  /// good.
  void attach(RunningShell& shell);
  void detach();

 private:
  struct Loop;
  struct Posted;
  std::shared_ptr<Loop> loop_;
  RunningShell* shell_ = nullptr;
};

}  // namespace zentrel::shell
