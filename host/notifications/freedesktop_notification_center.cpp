#include "notifications/freedesktop_notification_center.hpp"

#include <gio/gio.h>

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

namespace zentrel::notifications {
namespace {

constexpr const char* kBusName = "org.freedesktop.Notifications";
constexpr const char* kObjectPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr int kQueryTimeoutMs = 3000;

struct GErrorDeleter {
  void operator()(GError* e) const { g_error_free(e); }
};
using ErrorPtr = std::unique_ptr<GError, GErrorDeleter>;
struct VariantDeleter {
  void operator()(GVariant* v) const { g_variant_unref(v); }
};
using VariantPtr = std::unique_ptr<GVariant, VariantDeleter>;
struct ObjectDeleter {
  void operator()(gpointer o) const { g_object_unref(o); }
};
using ConnectionPtr = std::unique_ptr<GDBusConnection, ObjectDeleter>;

class FreedesktopCenter final : public NotificationCenter,
                                public std::enable_shared_from_this<FreedesktopCenter> {
 public:
  explicit FreedesktopCenter(std::string application_id) : application_id_(std::move(application_id)) {}

  void set_presentation_options(int) override {
    // Servers show notifications whether or not the window is in front; nothing to configure.
  }

  void add(const std::string& id, const std::string& title, const std::string& body,
           std::function<void(std::optional<std::string>)> completion) override {
    GError* raw = nullptr;
    GDBusConnection* bus = connection(&raw);
    if (bus == nullptr) {
      const ErrorPtr error(raw);
      completion(error ? std::string("no session bus: ") + error->message : "no session bus");
      return;
    }
    const std::string shown_body = reads_body_markup(bus) ? escape_body_markup(body) : body;

    GVariantBuilder actions;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(application_id_.c_str()));
    GVariant* parameters = g_variant_new("(susssasa{sv}i)", "Zentrel", 0u, application_id_.c_str(),
                                         title.c_str(), shown_body.c_str(), &actions, &hints, -1);
    {
      const std::lock_guard lock(mutex_);
      pending_.insert(id);
    }
    auto call = std::make_unique<PendingCall>(PendingCall{shared_from_this(), id, std::move(completion)});
    g_dbus_connection_call(bus, kBusName, kObjectPath, kInterface, "Notify", parameters,
                           G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &on_notified,
                           call.release());
  }

  void remove_delivered(const std::string& id) override {
    std::optional<guint32> server_id;
    {
      const std::lock_guard lock(mutex_);
      if (const auto it = delivered_.find(id); it != delivered_.end()) {
        server_id = it->second;
        delivered_.erase(it);
      } else if (pending_.contains(id)) {
        // Closed before the server answered: close it as soon as it has an id.
        close_when_delivered_.insert(id);
      }
    }
    if (server_id) close_on_server(*server_id);
  }

  void authorization_status(std::function<void(int)> completion) override {
    completion(static_cast<int>(server_available() ? AuthorizationStatus::Authorized
                                                   : AuthorizationStatus::Denied));
  }

  void request_authorization(int, std::function<void(bool, std::optional<std::string>)> completion) override {
    // No prompt exists: the answer is whether a server can show notifications at all.
    completion(server_available(), std::nullopt);
  }

 private:
  struct PendingCall {
    std::shared_ptr<FreedesktopCenter> center;
    std::string id;
    std::function<void(std::optional<std::string>)> completion;
  };

  static void on_notified(GObject* source, GAsyncResult* result, gpointer user_data) {
    const std::unique_ptr<PendingCall> call(static_cast<PendingCall*>(user_data));
    GError* raw = nullptr;
    const VariantPtr reply(g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &raw));
    const ErrorPtr error(raw);
    FreedesktopCenter& center = *call->center;
    bool close_now = false;
    guint32 server_id = 0;
    {
      const std::lock_guard lock(center.mutex_);
      center.pending_.erase(call->id);
      if (reply) {
        g_variant_get(reply.get(), "(u)", &server_id);
        close_now = center.close_when_delivered_.erase(call->id) > 0;
        if (!close_now) center.delivered_[call->id] = server_id;
      } else {
        center.close_when_delivered_.erase(call->id);
      }
    }
    if (close_now) center.close_on_server(server_id);
    if (error) call->completion(std::string(error->message));
  }

  void close_on_server(guint32 server_id) {
    if (GDBusConnection* bus = connection(nullptr)) {
      g_dbus_connection_call(bus, kBusName, kObjectPath, kInterface, "CloseNotification",
                             g_variant_new("(u)", server_id), nullptr, G_DBUS_CALL_FLAGS_NONE, -1,
                             nullptr, nullptr, nullptr);
    }
  }

  GDBusConnection* connection(GError** error) {
    const std::lock_guard lock(mutex_);
    if (!bus_) bus_.reset(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, error));
    return bus_.get();
  }

  // Asked once per server: a server that reads markup needs '<' and '&' escaped.
  bool reads_body_markup(GDBusConnection* bus) {
    {
      const std::lock_guard lock(mutex_);
      if (body_markup_) return *body_markup_;
    }
    bool markup = false;
    const VariantPtr caps(g_dbus_connection_call_sync(bus, kBusName, kObjectPath, kInterface,
                                                      "GetCapabilities", nullptr, G_VARIANT_TYPE("(as)"),
                                                      G_DBUS_CALL_FLAGS_NONE, kQueryTimeoutMs, nullptr, nullptr));
    if (caps) {
      GVariantIter* iter = nullptr;
      const gchar* cap = nullptr;
      g_variant_get(caps.get(), "(as)", &iter);
      while (g_variant_iter_next(iter, "&s", &cap)) markup = markup || g_str_equal(cap, "body-markup");
      g_variant_iter_free(iter);
      const std::lock_guard lock(mutex_);
      body_markup_ = markup;
    }
    return markup;
  }

  bool server_available() {
    GDBusConnection* bus = connection(nullptr);
    if (bus == nullptr) return false;
    const VariantPtr owner(g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", kBusName), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, kQueryTimeoutMs,
        nullptr, nullptr));
    gboolean has_owner = FALSE;
    if (owner) g_variant_get(owner.get(), "(b)", &has_owner);
    if (has_owner) return true;
    const VariantPtr names(g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "ListActivatableNames", nullptr, G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE,
        kQueryTimeoutMs, nullptr, nullptr));
    if (!names) return false;
    GVariantIter* iter = nullptr;
    const gchar* name = nullptr;
    bool activatable = false;
    g_variant_get(names.get(), "(as)", &iter);
    while (g_variant_iter_next(iter, "&s", &name)) activatable = activatable || g_str_equal(name, kBusName);
    g_variant_iter_free(iter);
    return activatable;
  }

  const std::string application_id_;
  std::mutex mutex_;
  ConnectionPtr bus_;
  std::optional<bool> body_markup_;
  std::set<std::string> pending_;               // sent, server id not yet known
  std::set<std::string> close_when_delivered_;  // closed while pending
  std::map<std::string, guint32> delivered_;    // our id → the server's id
};

}  // namespace

std::string escape_body_markup(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

std::shared_ptr<NotificationCenter> make_freedesktop_notification_center(std::string application_id) {
  return std::make_shared<FreedesktopCenter>(std::move(application_id));
}

}  // namespace zentrel::notifications
