#pragma once

// Ownership of GIO's C objects and the shapes of D-Bus code shared by every backend: plain GIO,
// no GTK.

#include <gio/gio.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace zentrel::gio {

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

/// Moves `value` into a C callback's user data, and back out of it.
template <typename T>
gpointer hand_over(T value) {
  return std::make_unique<T>(std::move(value)).release();
}
template <typename T>
std::unique_ptr<T> take_back(gpointer data) {
  return std::unique_ptr<T>(static_cast<T*>(data));
}

/// Answer of an asynchronous call: the reply, or the error when there is none.
using CallDone = std::function<void(VariantPtr reply, ErrorPtr error)>;

/// Calls a method without waiting; `done` runs on the calling thread's main context.
inline void call_async(GDBusConnection* bus, const char* name, const char* path,
                       const char* interface, const char* method, GVariant* parameters,
                       const GVariantType* reply_type, int timeout_ms, CallDone done) {
  g_dbus_connection_call(
      bus, name, path, interface, method, parameters, reply_type, G_DBUS_CALL_FLAGS_NONE,
      timeout_ms, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        const auto done = take_back<CallDone>(data);
        GError* raw = nullptr;
        VariantPtr reply(g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &raw));
        (*done)(std::move(reply), ErrorPtr(raw));
      },
      hand_over(std::move(done)));
}

/// Follows who owns a well-known name, so that a signal is believed only from that owner: the
/// bus lets any peer send a signal that claims the name's interface and path.
class NameOwner {
 public:
  NameOwner(GDBusConnection* bus, const char* name)
      : watch_(g_bus_watch_name_on_connection(bus, name, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                              &on_appeared, &on_vanished, this, nullptr)) {}
  ~NameOwner() { g_bus_unwatch_name(watch_); }
  NameOwner(const NameOwner&) = delete;
  NameOwner& operator=(const NameOwner&) = delete;

  [[nodiscard]] bool is(const char* sender) const {
    return sender != nullptr && !owner_.empty() && owner_ == sender;
  }

 private:
  static void on_appeared(GDBusConnection*, const gchar*, const gchar* owner, gpointer self) {
    static_cast<NameOwner*>(self)->owner_ = owner;
  }
  static void on_vanished(GDBusConnection*, const gchar*, gpointer self) {
    static_cast<NameOwner*>(self)->owner_.clear();
  }

  guint watch_;
  std::string owner_;
};

/// One signal subscription, ended with its owner.
class SignalSubscription {
 public:
  SignalSubscription() = default;
  SignalSubscription(GDBusConnection* bus, guint id)
      : bus_(static_cast<GDBusConnection*>(g_object_ref(bus))), id_(id) {}
  ~SignalSubscription() {
    if (bus_) g_dbus_connection_signal_unsubscribe(bus_.get(), id_);
  }
  SignalSubscription(SignalSubscription&& other) noexcept
      : bus_(std::move(other.bus_)), id_(other.id_) {}
  SignalSubscription& operator=(SignalSubscription&& other) noexcept {
    if (this != &other) {
      if (bus_) g_dbus_connection_signal_unsubscribe(bus_.get(), id_);
      bus_ = std::move(other.bus_);
      id_ = other.id_;
    }
    return *this;
  }

 private:
  ConnectionPtr bus_;
  guint id_ = 0;
};

}  // namespace zentrel::gio
