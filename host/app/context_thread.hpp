#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <variant>

#include "app/application_context.hpp"

namespace zentrel::app {

/// Stack size of the thread that builds the application context.
inline constexpr std::size_t kContextThreadStack = 8 * 1024 * 1024;

/// Why the context could not be built: the line for standard error and the exit status.
struct StartupFailure {
  std::string message;
  int exit_status = 101;
};

using ContextResult = std::variant<ApplicationContext, StartupFailure>;

/// Runs `build` on a named thread with an 8 MiB stack and waits for it; the main thread keeps
/// nothing but the returned context.
ContextResult build_context_on_thread(const std::function<ApplicationContext()>& build);

}  // namespace zentrel::app
