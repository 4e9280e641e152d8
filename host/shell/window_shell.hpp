#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/application_context.hpp"
#include "bridge/command_router.hpp"
#include "documents/document_table.hpp"
#include "shell/shell_handle.hpp"

namespace zentrel::shell {

/// Everything the window shell needs from the assembly in app/run.cpp.
struct ShellOptions {
  const app::ApplicationContext* context = nullptr;
  const documents::DocumentTable* documents = nullptr;
  /// Scripts injected into the main frame before any document script (plug-ins add them).
  std::vector<std::string> document_start_scripts;
  /// Receives every bridge call of the window, on the main thread.
  std::function<void(const bridge::Sender&, std::string_view, const bridge::Json&,
                     const bridge::ReplyPtr&)>
      on_call;
  /// Called once when the application has started, before the window is shown.
  std::function<void()> setup;
  /// Lets WebKitWebDriver drive the window (the test variant only).
  bool automation = false;
  /// Loads the window without showing it; whoever set this shows it through the handle.
  bool start_hidden = false;
  /// How the plug-ins reach the window; the shell is attached to it while its loop runs.
  std::shared_ptr<ShellHandle> handle;
};

/// Result of running the shell: the exit status, or why it could not run.
struct ShellResult {
  int exit_status = 0;
  std::string error;     // empty when the shell ran
  bool restart = false;  // the interface asked to be started again
};

/// Opens `uri` with the desktop's default handler; false and `error` set when it could not.
bool open_with_default_handler(const std::string& uri, std::string& error);

/// Opens the main window and runs the event loop on the calling (main) thread until the
/// application ends.
ShellResult run_window_shell(const ShellOptions& options);

}  // namespace zentrel::shell
