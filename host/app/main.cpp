#include <string_view>

#include "app/build_config.hpp"
#include "app/run.hpp"
#include "shell/web_engine_options.hpp"

int main(int argc, char** argv) {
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
