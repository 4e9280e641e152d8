#include "app/run.hpp"

#include <cstdio>
#include <variant>

#include "app/app_builder.hpp"
#include "app/context_thread.hpp"

namespace zentrel::app {

int run(const RunOptions& options) {
  // The order of assembly is fixed: plug-ins, then the command handler, then the setup step,
  // then the context, then the event loop.
  AppBuilder builder;
  builder.automation(options.automation);

  builder.setup([] {});

  ContextResult built = build_context_on_thread(&build_application_context);
  if (auto* failure = std::get_if<StartupFailure>(&built)) {
    std::fprintf(stderr, "%s\n", failure->message.c_str());
    return failure->exit_status;
  }
  return builder.run(std::get<ApplicationContext>(built));
}

}  // namespace zentrel::app
