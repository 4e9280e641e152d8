#include <string_view>

#include "app/build_config.hpp"
#include "app/run.hpp"

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
  zentrel::app::RunOptions options;
  // The shipped executable reads no arguments; the test variant accepts WebKitWebDriver's one.
  if constexpr (zentrel::app::build_config::kAutomation) {
    for (int i = 1; i < argc; ++i) {
      if (std::string_view(argv[i]) == "--automation") options.automation = true;
    }
  }
  return zentrel::app::run(options);
}
