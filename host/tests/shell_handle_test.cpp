/*
 * Checks how a ShellHandle carries work from other threads to the GLib main loop, and when its
 * calls reach a shell. The loop tests post from a worker that is joined before anything is
 * checked, then turn the default context by hand on the test's thread. Traces show where a task
 * ran and where its captures were freed, since both must happen on the loop's thread.
 */
#include "shell/shell_handle.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

namespace zentrel::shell {
namespace {

/// Records the thread a task ran on and the thread that released it.
struct TaskTrace {
  std::optional<std::thread::id> ran_on;
  std::optional<std::thread::id> released_on;
};

struct ReleaseProbe {
  TaskTrace& trace;
  // Runs when the last copy of the task goes, because copies of the std::function share one probe;
  // a copy dropped earlier leaves no mark.
  ~ReleaseProbe() { trace.released_on = std::this_thread::get_id(); }
};

std::function<void()> traced_task(TaskTrace& trace) {
  auto probe = std::make_shared<ReleaseProbe>(trace);
  return [probe, &trace] { trace.ran_on = std::this_thread::get_id(); };
}

/// The process's default context, as the application uses: the one GLib lets any thread acquire.
struct ShellHandleLoop : ::testing::Test {
  GMainContext* context = g_main_context_default();
  ShellHandle handle;

  void post_from_worker(std::function<void()> task) {
    // The join orders the worker's writes before the test's reads, so TaskTrace needs no lock. The
    // move happens on the worker, leaving nothing of the task with the caller.
    std::thread([&] { handle.post_to_main(std::move(task)); }).join();
  }
  void run_pending() {
    // FALSE means do not block: the loop ends once an iteration finds nothing to dispatch.
    while (g_main_context_iteration(context, FALSE)) {
    }
  }
};

TEST_F(ShellHandleLoop, AWorkersTaskRunsOnTheLoopsThread) {
  TaskTrace trace;
  post_from_worker(traced_task(trace));
  EXPECT_FALSE(trace.ran_on);
  run_pending();
  EXPECT_EQ(trace.ran_on, std::this_thread::get_id());
  EXPECT_EQ(trace.released_on, std::this_thread::get_id());
}

TEST_F(ShellHandleLoop, ATaskPostedAfterTheLoopEndedIsDroppedAndNeverReleasedOnTheWorker) {
  GMainLoop* loop = g_main_loop_new(context, FALSE);
  // Quits from inside the first iterations, so the loop really runs and ends. Returning
  // G_SOURCE_REMOVE drops the source before the loop pointer is released.
  g_idle_add(
      [](gpointer l) {
        g_main_loop_quit(static_cast<GMainLoop*>(l));
        return G_SOURCE_REMOVE;
      },
      loop);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  handle.detach();

  // No thread owns the context now: a worker could acquire it and run the task itself.
  TaskTrace trace;
  post_from_worker(traced_task(trace));
  EXPECT_FALSE(trace.ran_on);
  EXPECT_FALSE(trace.released_on);

  // The dropped task still waits in the context; turning it here frees the captures on this thread
  // without running them.
  run_pending();
  EXPECT_FALSE(trace.ran_on);
  EXPECT_EQ(trace.released_on, std::this_thread::get_id());
}

struct RecordingShell final : RunningShell {
  std::vector<std::string> calls;
  void send_channel_event(const std::string& channel, const bridge::Json& message) override {
    calls.push_back(channel + " " + message.dump());
  }
  void request_restart() override { calls.emplace_back("restart"); }
  void present_window() override { calls.emplace_back("present"); }
  void quit() override { calls.emplace_back("quit"); }
  void hide_on_close(std::function<void()> on_hidden) override {
    // Records only whether a callback was given; it is not called.
    calls.emplace_back(on_hidden ? "hide on close" : "quit on close");
  }
};

TEST(ShellHandle, ReachesTheShellOnlyWhileItIsAttached) {
  ShellHandle handle;
  RecordingShell shell;
  const auto use = [&] {
    handle.send_channel_event("7", {{"event", "Started"}});
    handle.request_restart();
    handle.present_window();
    handle.quit();
    handle.hide_on_close([] {});
  };
  use();
  handle.attach(shell);
  use();
  handle.detach();
  use();
  handle.attach(shell);  // an ended run stays ended
  use();
  // Four rounds of five calls leave five entries, all from the round between attach and detach.
  EXPECT_EQ(shell.calls, (std::vector<std::string>{R"(7 {"event":"Started"})", "restart", "present",
                                                   "quit", "hide on close"}));
}

}  // namespace
}  // namespace zentrel::shell
