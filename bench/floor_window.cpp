// The floor of the benchmarks: what a GTK 3 window with one WebKitGTK 4.1 view costs before any
// application adds to it. The page is empty but for one word, so that it has a first contentful
// paint to time; with --tick the word changes every MS milliseconds, as a countdown's text would.
// --page shows the document in FILE instead, loaded the same way (bench/static-first-screen.mjs).
//
//   zentrel_floor [--tick=MS | --page=FILE] [--tuning=app] [--automation]
//
// --tuning=app applies the web-view choices of host/shell/wkg_web_view.cpp and
// host/shell/web_engine_options.cpp (keep them in step);
// without it WebKit's defaults stand. --automation lets WebKitWebDriver drive the window.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

template <typename T>
struct Unref {
  void operator()(T* object) const { g_object_unref(object); }
};
template <typename T>
using Owned = std::unique_ptr<T, Unref<T>>;

struct Options {
  unsigned tick_ms = 0;
  std::string page_file;
  bool app_tuning = false;
  bool automation = false;
};

std::optional<Options> parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--tick=")) {
      const std::string_view value = arg.substr(7);
      const auto [end, error] =
          std::from_chars(value.data(), value.data() + value.size(), options.tick_ms);
      if (error != std::errc{} || end != value.data() + value.size() || options.tick_ms == 0)
        return std::nullopt;
    } else if (arg.starts_with("--page=") && arg.size() > 7) {
      options.page_file = arg.substr(7);
    } else if (arg == "--tuning=app") {
      options.app_tuning = true;
    } else if (arg == "--tuning=none") {
      options.app_tuning = false;
    } else if (arg == "--automation") {
      options.automation = true;
    } else {
      return std::nullopt;
    }
  }
  if (options.tick_ms > 0 && !options.page_file.empty()) return std::nullopt;
  return options;
}

std::optional<std::string> read_page(const std::string& path) {
  gchar* contents = nullptr;
  GError* error = nullptr;
  if (!g_file_get_contents(path.c_str(), &contents, nullptr, &error)) {
    std::fprintf(stderr, "zentrel_floor: %s\n", error->message);
    g_error_free(error);
    return std::nullopt;
  }
  std::string page(contents);
  g_free(contents);
  return page;
}

std::string page_html(unsigned tick_ms) {
  std::string html =
      "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Floor</title></head>"
      "<body><p id=\"text\">Floor</p>";
  if (tick_ms > 0) {
    html +=
        "<script>let n = 0; const text = document.getElementById('text');"
        "setInterval(() => { text.textContent = String(++n); }, " +
        std::to_string(tick_ms) + ");</script>";
  }
  return html + "</body></html>";
}

Owned<WebKitWebContext> make_context(const Options& options) {
  Owned<WebKitWebContext> context;
  if (options.app_tuning) {
    WebKitMemoryPressureSettings* pressure = webkit_memory_pressure_settings_new();
    webkit_memory_pressure_settings_set_memory_limit(pressure, 160);
    webkit_memory_pressure_settings_set_poll_interval(pressure, 30);
    context.reset(WEBKIT_WEB_CONTEXT(
        g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "memory-pressure-settings", pressure, nullptr)));
    webkit_memory_pressure_settings_free(pressure);
    webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  } else {
    context.reset(webkit_web_context_new());
  }
  if (options.automation) webkit_web_context_set_automation_allowed(context.get(), TRUE);
  return context;
}

Owned<WebKitSettings> make_settings(const Options& options) {
  Owned<WebKitSettings> settings(webkit_settings_new());
  if (options.app_tuning) {
    webkit_settings_set_hardware_acceleration_policy(settings.get(),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  return settings;
}

struct Floor {
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;  // owned by the window
};

WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer user_data) {
  return static_cast<Floor*>(user_data)->view;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                           gpointer user_data) {
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), user_data);
}

void on_view_close(WebKitWebView*, gpointer user_data) {
  gtk_widget_destroy(static_cast<Floor*>(user_data)->window);
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parse_options(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: zentrel_floor [--tick=MS | --page=FILE] [--tuning=app|none] "
                 "[--automation]\n");
    return 2;
  }
  // A page that cannot be read ends the run before any window opens.
  const auto page = options->page_file.empty() ? std::optional(page_html(options->tick_ms))
                                               : read_page(options->page_file);
  if (!page) return 1;
  // As host/shell/web_engine_options.cpp, before any thread starts.
  if (options->app_tuning) g_setenv("JSC_useJIT", "false", FALSE);
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "zentrel_floor: cannot open the display\n");
    return 1;
  }

  Floor floor;
  const auto context = make_context(*options);
  const auto settings = make_settings(*options);
  if (options->automation) {
    g_signal_connect(context.get(), "automation-started", G_CALLBACK(on_automation_started),
                     &floor);
  }
  floor.view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context.get(), "settings", settings.get(),
                   "is-controlled-by-automation", options->automation ? TRUE : FALSE, nullptr));
  g_signal_connect(floor.view, "close", G_CALLBACK(on_view_close), &floor);

  // The same window size as the application's.
  floor.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(floor.window), "Floor");
  gtk_window_set_default_size(GTK_WINDOW(floor.window), 1200, 800);
  g_signal_connect(floor.window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_container_add(GTK_CONTAINER(floor.window), GTK_WIDGET(floor.view));

  webkit_web_view_load_html(floor.view, page->c_str(), nullptr);
  gtk_widget_show_all(floor.window);
  gtk_main();
  return 0;
}
