#include "app/app_builder.hpp"

#include <cstdio>

#include "documents/document_table.hpp"
#include "shell/window_shell.hpp"

namespace zentrel::app {

AppBuilder& AppBuilder::plugin(std::unique_ptr<Plugin> plugin) {
  plugins_.push_back(std::move(plugin));
  return *this;
}

AppBuilder& AppBuilder::setup(std::function<void()> step) {
  setup_ = std::move(step);
  return *this;
}

AppBuilder& AppBuilder::automation(bool allowed) {
  automation_ = allowed;
  return *this;
}

int AppBuilder::run(const ApplicationContext& context) {
  shell::ShellOptions options;
  options.context = &context;
  options.documents = &documents::DocumentTable::embedded();
  options.setup = setup_;
  options.automation = automation_;
  for (const auto& plugin : plugins_) {
    for (auto& script : plugin->document_start_scripts()) {
      options.document_start_scripts.push_back(std::move(script));
    }
  }
  const shell::ShellResult result = shell::run_window_shell(options);
  if (!result.error.empty()) {
    std::fprintf(stderr, "building the application failed: %s\n", result.error.c_str());
    return 101;
  }
  return result.exit_status;
}

}  // namespace zentrel::app
