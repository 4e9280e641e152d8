#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zentrel::app {

/// Who the application is. `identifier` is only present when running from the installed tree,
/// which is what gives the process a desktop identity (see bundle_identity.hpp).
struct ApplicationIdentity {
  std::string product_name;
  std::string version;
  std::string bundle_identifier;  // the application id, always known at build time
  std::string description;
};

struct WindowSettings {
  std::string label;
  std::string title;
  std::string entry_document;
  int width = 0;
  int height = 0;
  int min_width = 0;
  int min_height = 0;
  bool resizable = true;
  bool centered = false;
};

struct UpdateSettings {
  std::vector<std::string> endpoints;
  std::string public_key;  // base64 of a minisign public-key file
  std::string windows_install_mode;
};

/// The immutable description of the application, built once at start.
struct ApplicationContext {
  ApplicationIdentity identity;
  WindowSettings main_window;
  UpdateSettings update;
  std::string url_scheme;  // the private origin the interface is served from
};

/// Builds the context from the values compiled into this executable.
ApplicationContext build_application_context();

}  // namespace zentrel::app
