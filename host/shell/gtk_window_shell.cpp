/*
 * Runs one GTK window around a WebKit view. run_window_shell keeps a Shell on its stack and hands
 * its address to the handlers; activation runs the setup once and builds the window, or presents
 * the existing one. Quit, restart, the termination signals and a close by the page all end in
 * destroying the window, and the main loop returns when the application has no window left. The
 * widget pointers in Shell are cleared as the widgets die, so null means there is nothing to act
 * on.
 */
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <csignal>
#include <cstdio>

#include "shell/gobject_ptr.hpp"
#include "shell/window_shell.hpp"
#include "shell/wkg_web_view.hpp"

namespace zentrel::shell {
namespace {

void on_quit(GSimpleAction*, GVariant*, gpointer user_data);

// Showing comes first, as the window may have been hidden on close or started hidden; presenting
// then raises it.
void present_main_window(GtkWidget* window) {
  gtk_widget_show(window);
  gtk_window_deiconify(GTK_WINDOW(window));
  gtk_window_present(GTK_WINDOW(window));
}

/// State of one run of the shell; lives on the stack of run_window_shell.
struct Shell final : RunningShell {
  Shell() = default;
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;
  ~Shell() override {
    // Whatever outlives the run must not call back into it.
    if (pending_restart != 0) g_source_remove(pending_restart);
    if (web.view != nullptr) g_signal_handlers_disconnect_by_data(web.view, this);
    if (window != nullptr) {
      g_signal_handlers_disconnect_by_data(window, this);
      // The weak pointer stores the address of a field in this object; left registered, the
      // window's end would write into a dead stack frame.
      g_object_remove_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&window));
    }
  }

  void send_channel_event(const std::string& channel, const bridge::Json& message) override {
    if (web.view != nullptr) deliver_channel_event(web.view, channel, message);
  }

  void request_restart() override {
    // Set even when a restart is already pending; only the idle callback must not be queued twice.
    restart = true;
    if (pending_restart != 0) return;
    // Asked from inside the view's script-message callback: the window (and the view with it) is
    // destroyed once that callback has returned.
    pending_restart = g_idle_add(
        [](gpointer data) -> gboolean {
          auto* shell = static_cast<Shell*>(data);
          // Returning G_SOURCE_REMOVE ends the source, so the id is cleared first to keep the
          // destructor from removing it again.
          shell->pending_restart = 0;
          on_quit(nullptr, nullptr, shell);
          return G_SOURCE_REMOVE;
        },
        this);
  }

  void present_window() override {
    if (window != nullptr) present_main_window(window);
  }

  void quit() override { on_quit(nullptr, nullptr, this); }

  void hide_on_close(std::function<void()> hidden) override { on_hidden = std::move(hidden); }

  const ShellOptions* options = nullptr;
  // Borrowed; run_window_shell owns the reference.
  GtkApplication* application = nullptr;
  GtkWidget* window = nullptr;
  WebViewParts web;
  bool setup_done = false;
  bool restart = false;
  guint pending_restart = 0;
  std::function<void()> on_hidden;  // set: closing hides the window instead of ending the run
};

// Gives the caller a reference of its own, or null when the document is missing or cannot be
// decoded; the window then simply gets no icon.
GdkPixbuf* window_icon(const documents::DocumentTable& documents) {
  const auto icon = documents.serve("/icon-192.png");
  // The key is compared as well, so a document served under another key is not decoded as the
  // icon.
  if (!icon || icon->key != "/icon-192.png") return nullptr;
  auto loader = adopt(gdk_pixbuf_loader_new());
  if (!gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(icon->body.data()),
                               icon->body.size(), nullptr) ||
      !gdk_pixbuf_loader_close(loader.get(), nullptr)) {
    return nullptr;
  }
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
  // The loader owns the pixbuf and is released on return, hence the extra reference.
  return pixbuf != nullptr ? GDK_PIXBUF(g_object_ref(pixbuf)) : nullptr;
}

// Hands automation the view already in the window, so that it drives the real interface rather
// than a new view.
WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer user_data) {
  return static_cast<Shell*>(user_data)->web.view;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                           gpointer user_data) {
  auto* shell = static_cast<Shell*>(user_data);
  const auto& identity = shell->options->context->identity;
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, identity.product_name.c_str());
  // Parts that sscanf does not reach stay zero: "2.5" becomes 2, 5, 0.
  unsigned major = 0, minor = 0, micro = 0;
  std::sscanf(identity.version.c_str(), "%u.%u.%u", &major, &minor, &micro);
  webkit_application_info_set_version(info, major, minor, micro);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), shell);
}

void on_view_destroy(GtkWidget*, gpointer user_data) {
  // The window destroys the view with itself; nothing may reach it afterwards.
  static_cast<Shell*>(user_data)->web.view = nullptr;
}

// Destroying the window emits no delete-event, so a close by the page ends the run even when
// hide_on_close has been called.
void on_view_close(WebKitWebView*, gpointer user_data) {
  auto* shell = static_cast<Shell*>(user_data);
  if (shell->window != nullptr) gtk_widget_destroy(shell->window);
}

// FALSE lets GTK go on and destroy the window; TRUE stops it there, so the page and the run live
// on.
gboolean on_delete(GtkWidget* window, GdkEvent*, gpointer user_data) {
  auto* shell = static_cast<Shell*>(user_data);
  if (!shell->on_hidden) return FALSE;
  // Hidden, the page reports itself hidden and stops drawing; its timers keep the break cycle.
  gtk_widget_hide(window);
  shell->on_hidden();
  return TRUE;
}

// Builds the view before the window that will contain it, connects the handlers, and loads the
// entry document last.
void create_main_window(Shell& shell) {
  const auto& context = *shell.options->context;
  const auto& settings = context.main_window;

  auto post = [handle = shell.options->handle](std::function<void()> task) {
    handle->post_to_main(std::move(task));
  };
  shell.web =
      create_web_view(context, *shell.options->documents, shell.options->document_start_scripts,
                      shell.options->on_call, post, shell.options->automation);
  if (shell.options->automation) {
    g_signal_connect(shell.web.context.get(), "automation-started",
                     G_CALLBACK(on_automation_started), &shell);
  }
  g_signal_connect(shell.web.view, "close", G_CALLBACK(on_view_close), &shell);
  g_signal_connect(shell.web.view, "destroy", G_CALLBACK(on_view_destroy), &shell);

  // Belongs to the application from here on, which keeps its loop running while it has a window,
  // even a hidden one.
  shell.window = gtk_application_window_new(shell.application);
  // GTK can destroy the window by itself; this sets the field to null when that happens.
  g_object_add_weak_pointer(G_OBJECT(shell.window), reinterpret_cast<gpointer*>(&shell.window));
  GtkWindow* window = GTK_WINDOW(shell.window);
  gtk_window_set_title(window, settings.title.c_str());
  gtk_window_set_default_size(window, settings.width, settings.height);
  gtk_window_set_resizable(window, settings.resizable);
  if (GdkPixbuf* icon = window_icon(*shell.options->documents)) {
    gtk_window_set_icon(window, icon);
    // The window holds its own reference to the icon, so the one from window_icon is given up.
    g_object_unref(icon);
  }
  // The minimum is a property of the content, so decorations do not count against it.
  gtk_widget_set_size_request(GTK_WIDGET(shell.web.view), settings.min_width, settings.min_height);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(shell.web.view));

  g_signal_connect(shell.window, "delete-event", G_CALLBACK(on_delete), &shell);

  webkit_web_view_load_uri(shell.web.view, document_uri(context, settings.entry_document).c_str());
  if (shell.options->start_hidden) {
    // Only the view is marked visible. present_main_window later shows the window alone, not its
    // children, and would otherwise bring up an empty frame.
    gtk_widget_show(GTK_WIDGET(shell.web.view));
  } else {
    gtk_widget_show_all(shell.window);
  }
  gtk_widget_grab_focus(GTK_WIDGET(shell.web.view));
}

void on_activate(GApplication*, gpointer user_data) {
  auto* shell = static_cast<Shell*>(user_data);
  // A second launch presents the running window instead of starting a second break cycle.
  if (shell->window != nullptr) {
    present_main_window(shell->window);
    return;
  }
  // Kept apart from the window check so that setup does not run again if an activation finds the
  // window gone.
  if (!shell->setup_done) {
    shell->setup_done = true;
    if (shell->options->setup) shell->options->setup();
  }
  create_main_window(*shell);
}

// Shared by the menu action, the signals, the restart and Shell::quit. The first two arguments are
// unused, so direct callers pass null; without a window it does nothing.
void on_quit(GSimpleAction*, GVariant*, gpointer user_data) {
  auto* shell = static_cast<Shell*>(user_data);
  // Closing the window rather than stopping the loop lets WebKit end its processes in order.
  if (shell->window != nullptr) gtk_widget_destroy(shell->window);
}

// GLib calls this from the main loop, not in signal context, so GTK functions may be used. The
// source is kept because run_window_shell removes it by id after the loop.
gboolean on_terminate_signal(gpointer user_data) {
  on_quit(nullptr, nullptr, user_data);
  return G_SOURCE_CONTINUE;
}

// Emitted before the first activation. Entries in the application's action map are addressed with
// the prefix "app.", as in the accelerator below.
void on_startup(GApplication* application, gpointer user_data) {
  static const GActionEntry kActions[] = {{"quit", on_quit, nullptr, nullptr, nullptr, {}}};
  g_action_map_add_action_entries(G_ACTION_MAP(application), kActions, G_N_ELEMENTS(kActions),
                                  user_data);
  static const char* const kQuitAccels[] = {"<Primary>q", nullptr};
  gtk_application_set_accels_for_action(GTK_APPLICATION(application), "app.quit", kQuitAccels);
}

}  // namespace

ShellResult run_window_shell(const ShellOptions& options) {
  const std::string& id = options.context->identity.bundle_identifier;
  // The window class and the desktop entry share the application id.
  g_set_prgname(id.c_str());
  g_set_application_name(options.context->identity.product_name.c_str());
  // Unlike gtk_init, this returns on failure instead of ending the process, so the caller gets
  // status 1 and a message.
  if (!gtk_init_check(nullptr, nullptr)) return {1, "cannot open the display"};

  // Declared before the application, so it is destroyed after it and the handlers' address stays
  // valid while the application is released.
  Shell shell;
  shell.options = &options;
  // Automation runs start a fresh instance per session, so they must not find a running one.
  const auto flags = options.automation ? G_APPLICATION_NON_UNIQUE : G_APPLICATION_DEFAULT_FLAGS;
  auto application = adopt(gtk_application_new(id.c_str(), flags));
  shell.application = application.get();
  g_signal_connect(application.get(), "startup", G_CALLBACK(on_startup), &shell);
  g_signal_connect(application.get(), "activate", G_CALLBACK(on_activate), &shell);
  const guint term = g_unix_signal_add(SIGTERM, on_terminate_signal, &shell);
  const guint intr = g_unix_signal_add(SIGINT, on_terminate_signal, &shell);

  // The handle is attached only around the loop, so it is detached before the Shell goes out of
  // scope.
  options.handle->attach(shell);
  // If another instance already owns the id, this passes the activation to it and returns without
  // building a window here.
  const int status = g_application_run(G_APPLICATION(application.get()), 0, nullptr);
  options.handle->detach();

  g_source_remove(term);
  g_source_remove(intr);
  return {status, {}, shell.restart};
}

}  // namespace zentrel::shell
