/*
 * Fills the application's description from literals and build_config constants, reading nothing at
 * run time.
 */
#include "app/application_context.hpp"

#include "app/build_config.hpp"

namespace zentrel::app {

ApplicationContext build_application_context() {
  // Designated initializers must follow the order in which the structs declare their fields, so a
  // field moved in the header has to move here too. The endpoint constant becomes a list of one.
  return ApplicationContext{
      .identity =
          {
              .product_name = "Zentrel",
              .version = build_config::kVersion,
              .bundle_identifier = build_config::kApplicationId,
              .description = "Zentrel desktop app",
          },
      .main_window =
          {
              .label = "main",
              .title = "Zentrel",
              .entry_document = "index.html",
              .width = 1200,
              .height = 800,
              .min_width = 420,
              .min_height = 560,
              .resizable = true,
              .centered = false,
          },
      .update =
          {
              .endpoints = {build_config::kUpdateEndpoint},
              .public_key = build_config::kUpdatePublicKey,
              .windows_install_mode = "passive",
          },
      .url_scheme = "app",
  };
}

}  // namespace zentrel::app
