#pragma once

namespace zentrel::app {

struct RunOptions {
  bool automation = false;  // only the test variant ever sets it
  bool hidden = false;      // started at login: no window while a status icon can show instead
};

/// Assembles the application and runs it until it ends; returns the process exit status.
int run(const RunOptions& options = {});

/// Runs the executable as the updater's transfer process (update/transfer_process.hpp) instead.
int run_update_transfer();

}  // namespace zentrel::app
