/*
 * Opens a URI in the desktop's default application, returning false with a message in error on
 * failure and leaving error untouched on success.
 */
#include <gio/gio.h>

#include "shell/gobject_ptr.hpp"
#include "shell/window_shell.hpp"

namespace zentrel::shell {

bool open_with_default_handler(const std::string& uri, std::string& error) {
  GError* raw = nullptr;
  if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &raw)) return true;
  error = raw != nullptr ? raw->message : "no application handles this address";
  if (raw != nullptr) g_error_free(raw);
  return false;
}

}  // namespace zentrel::shell
