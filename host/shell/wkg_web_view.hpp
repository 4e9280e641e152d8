#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "app/application_context.hpp"
#include "documents/document_table.hpp"
#include "shell/gobject_ptr.hpp"
#include "shell/wkg_bridge.hpp"

namespace zentrel::shell {

/// The web context with persistent storage and the document scheme, and the one web view.
struct WebViewParts {
  GObjectPtr<WebKitWebsiteDataManager> data_manager;
  GObjectPtr<WebKitWebContext> context;
  GObjectPtr<WebKitUserContentManager> content_manager;
  WebKitWebView* view = nullptr;  // floating until packed into the window, which then owns it
};

/// Creates the view with the bridge global and the plug-ins' scripts injected, the bridge
/// connected to `on_call` (answering through `post` from other threads), and navigation confined
/// to the application's own origin.
WebViewParts create_web_view(const app::ApplicationContext& app_context,
                             const documents::DocumentTable& documents,
                             const std::vector<std::string>& document_start_scripts,
                             const CallHandler& on_call, const bridge::PostToMain& post,
                             bool automation);

/// The address of a document on the private origin, e.g. "app://localhost/index.html".
std::string document_uri(const app::ApplicationContext& app_context, const std::string& path);

}  // namespace zentrel::shell
