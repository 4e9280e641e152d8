/*
 * Queues tasks onto a GLib main loop and forwards window requests to the attached shell, doing
 * nothing when none is attached. The ended flag sits in a Loop that each queued task shares, so a
 * task can still check it after the handle is gone. Detaching clears the shell pointer and sets
 * the flag for good, which turns later attach calls and tasks still in the queue into no-ops.
 */
#include "shell/shell_handle.hpp"

#include <atomic>

namespace zentrel::shell {

struct ShellHandle::Loop {
  explicit Loop(GMainContext* c)
      : context(g_main_context_ref(c != nullptr ? c : g_main_context_default())) {}
  ~Loop() { g_main_context_unref(context); }
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  GMainContext* context;
  std::atomic<bool> ended{false};
};

struct ShellHandle::Posted {
  std::shared_ptr<const Loop> loop;
  std::function<void()> task;
};

ShellHandle::ShellHandle(GMainContext* context) : loop_(std::make_shared<Loop>(context)) {}

ShellHandle::~ShellHandle() = default;

void ShellHandle::post_to_main(std::function<void()> task) {
  // Always queued as a source: invoking on a context no one owns would run the task right here,
  // on a worker, once the loop has stopped.
  auto posted = std::make_unique<Posted>(Posted{loop_, std::move(task)});
  GSource* source = g_idle_source_new();
  // Idle sources start at a lower priority, where a steady stream of ordinary events could hold
  // posted tasks back.
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(
      source,
      [](gpointer data) -> gboolean {
        const auto& p = *static_cast<Posted*>(data);
        // Tested when the task comes up, not when it is posted, so one queued before detach() is
        // dropped too.
        if (!p.loop->ended.load()) p.task();
        return G_SOURCE_REMOVE;
      },
      posted.release(), [](gpointer data) { std::unique_ptr<Posted>(static_cast<Posted*>(data)); });
  g_source_attach(source, loop_->context);
  // The context took its own reference in the attach, so this gives up just the creating one.
  g_source_unref(source);
}

void ShellHandle::send_channel_event(const std::string& channel, const bridge::Json& message) {
  if (shell_ != nullptr) shell_->send_channel_event(channel, message);
}

void ShellHandle::request_restart() {
  if (shell_ != nullptr) shell_->request_restart();
}

void ShellHandle::present_window() {
  if (shell_ != nullptr) shell_->present_window();
}

void ShellHandle::quit() {
  if (shell_ != nullptr) shell_->quit();
}

void ShellHandle::hide_on_close(std::function<void()> on_hidden) {
  if (shell_ != nullptr) shell_->hide_on_close(std::move(on_hidden));
}

void ShellHandle::attach(RunningShell& shell) {
  if (!loop_->ended.load()) shell_ = &shell;
}

void ShellHandle::detach() {
  shell_ = nullptr;
  loop_->ended.store(true);
}

}  // namespace zentrel::shell
