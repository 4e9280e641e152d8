/*
 * Tracks over D-Bus whether a status icon host is registered and answers callers that wait for the
 * first result. The constructor requests the session bus; on_bus then subscribes to the host
 * signals and watches the watcher's name. That name appearing, or a host signal, leads to ask(),
 * whose reply ends in settle(), as do a vanished name and an unreachable bus. settle() stores the
 * state and empties the waiting list.
 */
#include "shell/status_notifier_host.hpp"

#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "dbus/gio_support.hpp"
#include "shell/gobject_ptr.hpp"

namespace zentrel::shell {
namespace {

constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
constexpr const char* kWatcherInterface = "org.kde.StatusNotifierWatcher";
constexpr int kQueryTimeoutMs = 2000;

// Cancellation is the one failure after which a callback must not touch its data pointer; other
// errors still settle the state.
bool cancelled(const GError* error) {
  return error != nullptr && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

class BusHostWatch final : public StatusNotifierHostWatch {
 public:
  BusHostWatch() : cancellable_(adopt(g_cancellable_new())) {
    g_bus_get(G_BUS_TYPE_SESSION, cancellable_.get(), on_bus, this);
  }
  ~BusHostWatch() override {
    // Pending answers see the cancellation and no longer touch this object.
    g_cancellable_cancel(cancellable_.get());
    if (name_watch_ != 0) g_bus_unwatch_name(name_watch_);
  }
  BusHostWatch(const BusHostWatch&) = delete;
  BusHostWatch& operator=(const BusHostWatch&) = delete;

  void when_known(std::function<void(bool)> answer) override {
    if (present_) {
      answer(*present_);
    } else {
      waiting_.push_back(std::move(answer));
    }
  }

  [[nodiscard]] bool present() const override { return present_.value_or(false); }

 private:
  static void on_bus(GObject*, GAsyncResult* result, gpointer data) {
    GError* raw = nullptr;
    GDBusConnection* bus = g_bus_get_finish(result, &raw);
    const gio::ErrorPtr error(raw);
    // Must come before data is used, because a cancelled request can finish after the object is
    // destroyed.
    if (cancelled(error.get())) return;
    auto* self = static_cast<BusHostWatch*>(data);
    if (bus == nullptr) {
      std::fprintf(stderr, "no status icon: the session bus is not reachable (%s)\n",
                   error ? error->message : "unknown error");
      // The reason has just been printed, so settle() is told not to add its own message. Waiting
      // callers still get their false.
      self->settle(false, false);
      return;
    }
    self->bus_ = adopt(bus);
    // The subscriptions go out before the first query, so a host that registers while that query
    // is in flight still triggers another one.
    for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"}) {
      self->subscriptions_.emplace_back(
          bus, g_dbus_connection_signal_subscribe(bus, kWatcherName, kWatcherInterface, signal,
                                                  kWatcherPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                                  on_host_signal, self, nullptr));
    }
    self->name_watch_ =
        g_bus_watch_name_on_connection(bus, kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                       on_watcher_appeared, on_watcher_vanished, self, nullptr);
  }

  static void on_watcher_appeared(GDBusConnection*, const gchar*, const gchar*, gpointer data) {
    static_cast<BusHostWatch*>(data)->ask();
  }

  static void on_watcher_vanished(GDBusConnection*, const gchar*, gpointer data) {
    static_cast<BusHostWatch*>(data)->settle(false);
  }

  static void on_host_signal(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                             const gchar*, GVariant*, gpointer data) {
    static_cast<BusHostWatch*>(data)->ask();
  }

  void ask() {
    // The call does not start a watcher that is not running. An unanswered query fails after 2000
    // ms, and that failure settles as false, so waiting callers are not left hanging.
    g_dbus_connection_call(
        bus_.get(), kWatcherName, kWatcherPath, "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", kWatcherInterface, "IsStatusNotifierHostRegistered"),
        G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, kQueryTimeoutMs, cancellable_.get(),
        on_answer, this);
  }

  static void on_answer(GObject* source, GAsyncResult* result, gpointer data) {
    GError* raw = nullptr;
    const gio::VariantPtr reply(
        g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &raw));
    const gio::ErrorPtr error(raw);
    if (cancelled(error.get())) return;
    bool registered = false;
    if (reply) {
      GVariant* boxed = nullptr;
      // The reply is a tuple around a variant. Unpacking it yields a new reference to the content,
      // which value then releases.
      g_variant_get(reply.get(), "(v)", &boxed);
      const gio::VariantPtr value(boxed);
      // The type is tested first because g_variant_get_boolean requires a boolean; another type
      // counts as not registered.
      registered = g_variant_is_of_type(value.get(), G_VARIANT_TYPE_BOOLEAN) &&
                   g_variant_get_boolean(value.get());
    }
    static_cast<BusHostWatch*>(data)->settle(registered);
  }

  void settle(bool present, bool report = true) {
    // An unknown state counts as present here, so the message marks a change: unknown to false
    // prints, false to false stays silent, and true to false prints again.
    if (report && !present && present_.value_or(true)) {
      std::fprintf(stderr, "no status icon host on the session bus; the window stays the way in\n");
    }
    present_ = present;
    // The state is stored and the list emptied before the callbacks run, so an answer that calls
    // when_known() is served at once and does not alter the list being walked.
    for (auto& answer : std::exchange(waiting_, {})) answer(present);
  }

  GObjectPtr<GCancellable> cancellable_;
  GObjectPtr<GDBusConnection> bus_;
  guint name_watch_ = 0;
  // Declared after bus_, so these are destroyed before that reference is dropped.
  std::vector<gio::SignalSubscription> subscriptions_;
  // Empty until the first settle(), which tells "no host" apart from "not known yet".
  std::optional<bool> present_;
  std::vector<std::function<void(bool)>> waiting_;
};

}  // namespace

std::unique_ptr<StatusNotifierHostWatch> watch_status_notifier_host() {
  return std::make_unique<BusHostWatch>();
}

}  // namespace zentrel::shell
