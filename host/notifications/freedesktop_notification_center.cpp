#include "notifications/freedesktop_notification_center.hpp"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "dbus/gio_support.hpp"

namespace zentrel::notifications {
namespace {

constexpr const char* kBusName = "org.freedesktop.Notifications";
constexpr const char* kObjectPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr const char* kBus = "org.freedesktop.DBus";  // the bus itself: its name and interface
constexpr const char* kBusPath = "/org/freedesktop/DBus";
constexpr int kQueryTimeoutMs = 3000;

bool list_contains(GVariant* reply, const char* wanted) {
  GVariantIter* iter = nullptr;
  const gchar* item = nullptr;
  bool found = false;
  g_variant_get(reply, "(as)", &iter);
  while (g_variant_iter_next(iter, "&s", &item)) found = found || g_str_equal(item, wanted);
  g_variant_iter_free(iter);
  return found;
}

/// Every call is asynchronous: reminders are shown from the main thread, which must never wait for
/// the bus. Answers arrive on the default main context.
class FreedesktopCenter final : public NotificationCenter,
                                public std::enable_shared_from_this<FreedesktopCenter> {
 public:
  explicit FreedesktopCenter(std::string application_id)
      : application_id_(std::move(application_id)) {}

  void set_presentation_options(int) override {
    // Servers show notifications whether or not the window is in front; nothing to configure.
  }

  FreedesktopCenter(const FreedesktopCenter&) = delete;
  FreedesktopCenter& operator=(const FreedesktopCenter&) = delete;

  void add(const std::string& id, const std::string& title, const std::string& body,
           const std::vector<NotificationAction>& actions,
           std::function<void(std::optional<std::string>)> completion) override {
    {
      const std::lock_guard lock(mutex_);
      pending_.insert(id);
    }
    // Waits for the server's capabilities the first time: whether the body must be escaped
    // depends on them, and either guess would show some texts wrongly.
    with_capabilities(
        [self = shared_from_this(), id, title, body, actions, completion = std::move(completion)](
            GDBusConnection* bus, Capabilities caps) mutable {
          if (bus == nullptr) {
            self->forget(id);
            completion("no session bus");
            return;
          }
          self->notify(bus, id, title, caps.body_markup ? escape_body_markup(body) : body,
                       caps.actions ? actions : std::vector<NotificationAction>{},
                       std::move(completion));
        });
  }

  void set_action_handler(ActionHandler handler) override {
    const std::lock_guard lock(mutex_);
    action_handler_ = std::make_shared<ActionHandler>(std::move(handler));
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
    server_available([completion = std::move(completion)](bool available) {
      completion(static_cast<int>(available ? AuthorizationStatus::Authorized
                                            : AuthorizationStatus::Denied));
    });
  }

  void request_authorization(
      int, std::function<void(bool, std::optional<std::string>)> completion) override {
    // No prompt exists: the answer is whether a server can show notifications at all.
    server_available([completion = std::move(completion)](bool available) {
      completion(available, std::nullopt);
    });
  }

 private:
  using BusStep = std::function<void(GDBusConnection* bus)>;  // null: no session bus
  /// What the server announced; nothing when it did not answer.
  struct Capabilities {
    bool body_markup = false;
    bool actions = false;
  };
  using CapabilitiesStep = std::function<void(GDBusConnection* bus, Capabilities caps)>;

  void notify(GDBusConnection* bus, const std::string& id, const std::string& title,
              const std::string& body, const std::vector<NotificationAction>& actions,
              std::function<void(std::optional<std::string>)> completion) {
    GVariantBuilder action_list;
    g_variant_builder_init(&action_list, G_VARIANT_TYPE("as"));
    if (!actions.empty()) {
      // The default action is what a click on the reminder itself does; it has no button.
      g_variant_builder_add(&action_list, "s", "default");
      g_variant_builder_add(&action_list, "s", "");
      for (const auto& action : actions) {
        g_variant_builder_add(&action_list, "s", action.id.c_str());
        g_variant_builder_add(&action_list, "s", action.label.c_str());
      }
    }
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "desktop-entry",
                          g_variant_new_string(application_id_.c_str()));
    // An expiry of 0 keeps the reminder until it is closed or replaced, whatever the server's
    // default.
    GVariant* parameters = g_variant_new("(susssasa{sv}i)", "Zentrel", 0u, application_id_.c_str(),
                                         title.c_str(), body.c_str(), &action_list, &hints, 0);
    gio::call_async(bus, kBusName, kObjectPath, kInterface, "Notify", parameters,
                    G_VARIANT_TYPE("(u)"), -1,
                    [self = shared_from_this(), id, completion = std::move(completion)](
                        gio::VariantPtr reply, gio::ErrorPtr error) {
                      self->notified(id, reply.get());
                      if (error) completion(std::string(error->message));
                    });
  }

  /// Records the server's id for `id`, or closes it at once when it was closed while pending.
  void notified(const std::string& id, GVariant* reply) {
    bool close_now = false;
    guint32 server_id = 0;
    {
      const std::lock_guard lock(mutex_);
      pending_.erase(id);
      if (reply != nullptr) {
        g_variant_get(reply, "(u)", &server_id);
        close_now = close_when_delivered_.erase(id) > 0;
        if (!close_now) delivered_[id] = server_id;
      } else {
        close_when_delivered_.erase(id);
      }
    }
    if (close_now) close_on_server(server_id);
  }

  void forget(const std::string& id) {
    const std::lock_guard lock(mutex_);
    pending_.erase(id);
    close_when_delivered_.erase(id);
  }

  void close_on_server(guint32 server_id) {
    with_bus([server_id](GDBusConnection* bus) {
      if (bus == nullptr) return;
      g_dbus_connection_call(bus, kBusName, kObjectPath, kInterface, "CloseNotification",
                             g_variant_new("(u)", server_id), nullptr, G_DBUS_CALL_FLAGS_NONE, -1,
                             nullptr, nullptr, nullptr);
    });
  }

  /// Runs `step` with the session bus, connecting first if needed; a failed connection is tried
  /// again by the next step.
  void with_bus(BusStep step) {
    std::unique_lock lock(mutex_);
    if (bus_) {
      GDBusConnection* bus = bus_.get();
      lock.unlock();
      step(bus);
      return;
    }
    waiting_for_bus_.push_back(std::move(step));
    if (waiting_for_bus_.size() > 1) return;  // already connecting
    lock.unlock();
    g_bus_get(G_BUS_TYPE_SESSION, nullptr, &on_bus, gio::hand_over(shared_from_this()));
  }

  static void on_bus(GObject*, GAsyncResult* result, gpointer user_data) {
    const auto self = gio::take_back<std::shared_ptr<FreedesktopCenter>>(user_data);
    FreedesktopCenter& center = **self;
    GDBusConnection* bus = g_bus_get_finish(result, nullptr);
    std::vector<BusStep> steps;
    {
      const std::lock_guard lock(center.mutex_);
      if (bus != nullptr) {
        center.bus_.reset(bus);
        center.follow_server(bus);
      }
      steps.swap(center.waiting_for_bus_);
    }
    for (auto& step : steps) step(bus);
  }

  /// Runs `step` once the server's capabilities are known. They are asked once; a server that
  /// did not answer is asked again by the next step, and this one goes ahead without markup.
  void with_capabilities(CapabilitiesStep step) {
    std::unique_lock lock(mutex_);
    if (bus_ && capabilities_) {
      GDBusConnection* bus = bus_.get();
      const Capabilities caps = *capabilities_;
      lock.unlock();
      step(bus, caps);
      return;
    }
    waiting_for_capabilities_.push_back(std::move(step));
    if (waiting_for_capabilities_.size() > 1) return;  // already asking
    lock.unlock();
    with_bus([self = shared_from_this()](GDBusConnection* bus) {
      if (bus == nullptr) {
        self->capabilities_known(nullptr, std::nullopt);
        return;
      }
      gio::call_async(
          bus, kBusName, kObjectPath, kInterface, "GetCapabilities", nullptr,
          G_VARIANT_TYPE("(as)"), kQueryTimeoutMs,
          [self, bus](gio::VariantPtr reply, gio::ErrorPtr) {
            self->capabilities_known(
                bus, reply ? std::optional(Capabilities{list_contains(reply.get(), "body-markup"),
                                                        list_contains(reply.get(), "actions")})
                           : std::nullopt);
          });
    });
  }

  void capabilities_known(GDBusConnection* bus, std::optional<Capabilities> caps) {
    std::vector<CapabilitiesStep> steps;
    {
      const std::lock_guard lock(mutex_);
      if (caps) capabilities_ = caps;
      steps.swap(waiting_for_capabilities_);
    }
    for (auto& step : steps) step(bus, caps.value_or(Capabilities{}));
  }

  /// Listens for the server's answers to reminders. Any peer may send a signal naming the
  /// server's interface, so only the current owner of the server's name is believed. Called
  /// with the mutex held.
  void follow_server(GDBusConnection* bus) {
    server_owner_ = std::make_unique<gio::NameOwner>(bus, kBusName);
    for (const char* signal : {"ActionInvoked", "NotificationClosed"}) {
      subscriptions_.emplace_back(
          bus, g_dbus_connection_signal_subscribe(bus, kBusName, kInterface, signal, kObjectPath,
                                                  nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                                  &on_server_signal, this, nullptr));
    }
  }

  static void on_server_signal(GDBusConnection*, const gchar* sender, const gchar*, const gchar*,
                               const gchar* signal, GVariant* parameters, gpointer self) {
    auto& center = *static_cast<FreedesktopCenter*>(self);
    const bool invoked = g_str_equal(signal, "ActionInvoked");
    if (!g_variant_is_of_type(parameters,
                              invoked ? G_VARIANT_TYPE("(us)") : G_VARIANT_TYPE("(uu)")))
      return;
    guint32 server_id = 0;
    g_variant_get_child(parameters, 0, "u", &server_id);
    std::string id;
    std::shared_ptr<ActionHandler> handler;
    {
      const std::lock_guard lock(center.mutex_);
      if (!center.server_owner_->is(sender)) return;
      const auto ours = std::find_if(center.delivered_.begin(), center.delivered_.end(),
                                     [&](const auto& entry) { return entry.second == server_id; });
      if (ours == center.delivered_.end()) return;
      id = ours->first;
      // Closed by the server: nothing left to close later.
      if (!invoked) center.delivered_.erase(ours);
      handler = center.action_handler_;
    }
    if (!invoked || !handler || !*handler) return;
    const gchar* action = nullptr;
    g_variant_get_child(parameters, 1, "&s", &action);
    (*handler)(id, action);
  }

  /// Whether a server owns the name or the bus can start one.
  void server_available(std::function<void(bool)> done) {
    with_bus([done = std::move(done)](GDBusConnection* bus) mutable {
      if (bus == nullptr) {
        done(false);
        return;
      }
      gio::call_async(bus, kBus, kBusPath, kBus, "NameHasOwner", g_variant_new("(s)", kBusName),
                      G_VARIANT_TYPE("(b)"), kQueryTimeoutMs,
                      [bus, done = std::move(done)](gio::VariantPtr reply, gio::ErrorPtr) {
                        gboolean has_owner = FALSE;
                        if (reply) g_variant_get(reply.get(), "(b)", &has_owner);
                        if (has_owner) {
                          done(true);
                          return;
                        }
                        // The call holds the connection until its answer is handled.
                        gio::call_async(bus, kBus, kBusPath, kBus, "ListActivatableNames", nullptr,
                                        G_VARIANT_TYPE("(as)"), kQueryTimeoutMs,
                                        [done](gio::VariantPtr names, gio::ErrorPtr) {
                                          done(names && list_contains(names.get(), kBusName));
                                        });
                      });
    });
  }

  const std::string application_id_;
  std::mutex mutex_;
  gio::ConnectionPtr bus_;
  std::vector<BusStep> waiting_for_bus_;
  std::optional<Capabilities> capabilities_;
  std::vector<CapabilitiesStep> waiting_for_capabilities_;
  std::set<std::string> pending_;                 // sent, server id not yet known
  std::set<std::string> close_when_delivered_;    // closed while pending
  std::map<std::string, guint32> delivered_;      // our id → the server's id
  std::unique_ptr<gio::NameOwner> server_owner_;  // believed alone for the server's signals
  std::vector<gio::SignalSubscription> subscriptions_;
  std::shared_ptr<ActionHandler> action_handler_;
};

}  // namespace

std::string escape_body_markup(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::shared_ptr<NotificationCenter> make_freedesktop_notification_center(
    std::string application_id) {
  return std::make_shared<FreedesktopCenter>(std::move(application_id));
}

}  // namespace zentrel::notifications
