#include <gio/gio.h>

#include <memory>

#include "shell/gobject_ptr.hpp"
#include "shell/window_shell.hpp"

namespace zentrel::shell {

void post_to_main(std::function<void()> task) {
  auto owned = std::make_unique<std::function<void()>>(std::move(task));
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      owned.release(), [](gpointer data) { std::unique_ptr<std::function<void()>>(static_cast<std::function<void()>*>(data)); });
}

bool open_with_default_handler(const std::string& uri, std::string& error) {
  GError* raw = nullptr;
  if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &raw)) return true;
  error = raw != nullptr ? raw->message : "no application handles this address";
  if (raw != nullptr) g_error_free(raw);
  return false;
}

}  // namespace zentrel::shell
