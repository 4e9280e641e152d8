#include <string_view>

#include "app/build_config.hpp"
#include "app/run.hpp"
#include "shell/web_engine_options.hpp"
#include "update/transfer_process.hpp"

int main(int argc, char** argv) {
  // The updater's transfers, before anything of the window is set up.
  if (argc == 2 && std::string_view(argv[1]) == zentrel::update::kTransferArgument) {
    return zentrel::app::run_update_transfer();
  }
  zentrel::shell::choose_web_engine_options();
  zentrel::app::RunOptions options;
  // `--hidden` comes from the start-at-login entry; only the test variant accepts WebKitWebDriver's
  // `--automation`.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument(argv[i]);
    if (argument == "--hidden") options.hidden = true;
    if (zentrel::app::build_config::kAutomation && argument == "--automation") {
      options.automation = true;
    }
  }
  return zentrel::app::run(options);
}
