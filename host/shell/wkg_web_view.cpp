#include "shell/wkg_web_view.hpp"

#include <filesystem>

#include "shell/wkg_scheme.hpp"

namespace zentrel::shell {
namespace {

std::string app_directory(const char* base, const std::string& application_id) {
  return (std::filesystem::path(base) / application_id).string();
}

// The web process holds on to memory the page gives back as its DOM changes with each phase
// (about 0.4 MiB a break cycle, bench/results.md). Above this limit's strict share WebKit
// releases its caches and collects the JavaScript heap, which keeps a day of breaks bounded.
// The limit leaves ~45 MiB above what the process holds after its first breaks (it starts
// smaller without the JIT, web_engine_options.cpp). The kill threshold stays 0: the process is
// never killed for its size.
constexpr guint kWebProcessMemoryLimitMiB = 160;
// Each poll reads the whole of /proc/self/smaps (~10 ms of a core here), also while the window is
// hidden; WebKit's own default of 30 s is soon enough for a growth of well under a MiB a break.
constexpr double kMemoryPollSeconds = 30;

WebKitWebContext* web_context_with_memory_bound(WebKitWebsiteDataManager* data_manager) {
  WebKitMemoryPressureSettings* pressure = webkit_memory_pressure_settings_new();
  webkit_memory_pressure_settings_set_memory_limit(pressure, kWebProcessMemoryLimitMiB);
  webkit_memory_pressure_settings_set_poll_interval(pressure, kMemoryPollSeconds);
  auto* context =
      WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data_manager,
                                      "memory-pressure-settings", pressure, nullptr));
  webkit_memory_pressure_settings_free(pressure);
  return context;
}

}  // namespace

std::string document_uri(const app::ApplicationContext& app_context, const std::string& path) {
  return app_context.url_scheme + "://localhost/" + path;
}

WebViewParts create_web_view(const app::ApplicationContext& app_context,
                             const documents::DocumentTable& documents,
                             const std::vector<std::string>& document_start_scripts,
                             const CallHandler& on_call, const bridge::PostToMain& post,
                             bool automation) {
  const std::string& id = app_context.identity.bundle_identifier;
  const std::string data_dir = app_directory(g_get_user_data_dir(), id);
  const std::string cache_dir = app_directory(g_get_user_cache_dir(), id);

  WebViewParts parts;
  // Fixed directories make local storage persistent across runs.
  parts.data_manager = adopt(webkit_website_data_manager_new(
      "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir.c_str(), nullptr));
  parts.context = adopt(web_context_with_memory_bound(parts.data_manager.get()));
  webkit_web_context_set_cache_model(parts.context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  register_document_scheme(parts.context.get(), app_context.url_scheme.c_str(), documents);
  if (automation) webkit_web_context_set_automation_allowed(parts.context.get(), TRUE);

  parts.content_manager = adopt(webkit_user_content_manager_new());
  std::vector<std::string> scripts{bridge_script()};
  scripts.insert(scripts.end(), document_start_scripts.begin(), document_start_scripts.end());
  for (const std::string& source : scripts) {
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(parts.content_manager.get(), script);
    webkit_user_script_unref(script);
  }

  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_developer_extras(settings, automation);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
  webkit_settings_set_javascript_can_access_clipboard(settings, FALSE);
  // Software drawing costs a fraction of the memory and CPU of GL compositing for a page this
  // simple, and draws under every X server (see bench/results.md).
  webkit_settings_set_hardware_acceleration_policy(settings,
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

  parts.view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", parts.context.get(), "user-content-manager",
                   parts.content_manager.get(), "settings", settings, "is-controlled-by-automation",
                   automation ? TRUE : FALSE, nullptr));
  g_object_unref(settings);
  connect_bridge(parts.content_manager.get(), parts.view, app_context.url_scheme, on_call, post);
  confine_navigation(parts.view, app_context.url_scheme);
  return parts;
}

}  // namespace zentrel::shell
