/*
 * Gathers plug-ins, callbacks and flags through chainable setters, then turns them into one set of
 * shell options and runs the window shell until it ends. A call that arrives in on_call goes to
 * the router, which holds the host commands and one handler per plug-in name. The setters only
 * store values, so they have to be called before run() to have an effect.
 */
#include "app/app_builder.hpp"

#include <cstdio>

#include "bridge/command_router.hpp"
#include "documents/document_table.hpp"
#include "shell/window_shell.hpp"

namespace zentrel::app {

AppBuilder& AppBuilder::plugin(std::unique_ptr<Plugin> plugin) {
  plugins_.push_back(std::move(plugin));
  return *this;
}

AppBuilder& AppBuilder::invoke_handler(std::shared_ptr<bridge::HostCommands> host) {
  host_ = std::move(host);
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

AppBuilder& AppBuilder::start_hidden(bool hidden) {
  start_hidden_ = hidden;
  return *this;
}

AppBuilder& AppBuilder::shell_handle(std::shared_ptr<shell::ShellHandle> handle) {
  shell_handle_ = std::move(handle);
  return *this;
}

AppBuilder::Outcome AppBuilder::run(const ApplicationContext& context) {
  shell::ShellOptions options;
  // Only the address is stored, so the caller's context has to stay alive until the shell returns.
  options.context = &context;
  options.documents = &documents::DocumentTable::embedded();
  options.setup = setup_;
  options.automation = automation_;
  options.start_hidden = start_hidden_;
  options.handle = shell_handle_ ? shell_handle_ : std::make_shared<shell::ShellHandle>();
  auto router =
      std::make_shared<bridge::CommandRouter>(host_, bridge::PermissionGrant::main_window());
  for (const auto& plugin : plugins_) {
    for (auto& script : plugin->document_start_scripts()) {
      options.document_start_scripts.push_back(std::move(script));
    }
    // The handler holds a bare pointer: plugins_ owns the plug-in, so this builder has to outlive
    // every dispatch through the router.
    router->add_plugin(
        std::string(plugin->name()),
        [p = plugin.get()](std::string_view command, const bridge::Json& args,
                           const bridge::ReplyPtr& reply) { p->handle(command, args, reply); });
  }
  options.on_call = [router](const bridge::Sender& sender, std::string_view command,
                             const bridge::Json& args, const bridge::ReplyPtr& reply) {
    router->dispatch(sender, command, args, reply);
  };
  const shell::ShellResult result = shell::run_window_shell(options);
  if (!result.error.empty()) {
    std::fprintf(stderr, "building the application failed: %s\n", result.error.c_str());
    // The same status as StartupFailure's default, so both kinds of failed start end alike,
    // without a restart.
    return {101, false};
  }
  return {result.exit_status, result.restart};
}

}  // namespace zentrel::app
