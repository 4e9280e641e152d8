#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/application_context.hpp"
#include "documents/document_table.hpp"

namespace zentrel::shell {

/// Everything the window shell needs from the assembly in app/run.cpp.
struct ShellOptions {
  const app::ApplicationContext* context = nullptr;
  const documents::DocumentTable* documents = nullptr;
  /// Scripts injected into the main frame before any document script (plug-ins add them).
  std::vector<std::string> document_start_scripts;
  /// Called once when the application has started, before the window is shown.
  std::function<void()> setup;
  /// Lets WebKitWebDriver drive the window (the test variant only).
  bool automation = false;
};

/// Result of running the shell: the exit status, or why it could not run.
struct ShellResult {
  int exit_status = 0;
  std::string error;  // empty when the shell ran
};

/// Opens the main window and runs the event loop on the calling (main) thread until the
/// application ends.
ShellResult run_window_shell(const ShellOptions& options);

}  // namespace zentrel::shell
