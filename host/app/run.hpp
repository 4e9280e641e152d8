#pragma once

namespace zentrel::app {

struct RunOptions {
  bool automation = false;  // only the test variant ever sets it
  bool hidden = false;      // started at login: no window while a status icon can show instead
};

/// Assembles the application and runs it until it ends; returns the process exit status.
int run(const RunOptions& options = {});

}  // namespace zentrel::app
