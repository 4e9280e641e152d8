// logind on the system bus: PrepareForSleep of the manager, LockedHint of this session.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "dbus/gio_support.hpp"
#include "session/desktop_session.hpp"

namespace zentrel::session {
namespace {

constexpr const char* kName = "org.freedesktop.login1";
constexpr const char* kManagerPath = "/org/freedesktop/login1";
constexpr const char* kManager = "org.freedesktop.login1.Manager";
constexpr const char* kSession = "org.freedesktop.login1.Session";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
constexpr int kCallTimeoutMs = 5000;

// Follows two things on one connection: sleep, subscribed as soon as the bus is there, and the
// lock, which needs the object path of the session first and so goes from `find_session` through
// `watch_lock` to `read_locked_hint`. Replies reach the object through a weak pointer, the signal
// handlers through a raw `this`, so the subscriptions must not outlive it.
class Logind final : public std::enable_shared_from_this<Logind> {
 public:
  explicit Logind(std::weak_ptr<SessionObserver> observer) : observer_(std::move(observer)) {}

  // Needs a shared pointer to own the object already, since `weak_from_this()` is empty before
  // that; `watch_logind` therefore calls it after construction.
  void start() {
    g_bus_get(
        G_BUS_TYPE_SYSTEM, nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
          const auto weak = gio::take_back<std::weak_ptr<Logind>>(data);
          GError* raw = nullptr;
          gio::ConnectionPtr bus(g_bus_get_finish(result, &raw));
          const gio::ErrorPtr error(raw);
          if (const auto self = weak->lock()) self->connected(std::move(bus), error.get());
        },
        gio::hand_over(weak_from_this()));
  }

 private:
  void connected(gio::ConnectionPtr bus, const GError* error) {
    if (!bus) {
      std::fprintf(stderr,
                   "session: no system bus (%s); sleep and the screen lock are not noticed\n",
                   error != nullptr ? error->message : "unknown error");
      return;
    }
    bus_ = std::move(bus);
    // Must exist before the subscriptions, because both signal handlers go straight to `owner_` to
    // compare the sender.
    owner_ = std::make_unique<gio::NameOwner>(bus_.get(), kName);
    sleep_ = gio::SignalSubscription(
        bus_.get(), g_dbus_connection_signal_subscribe(
                        bus_.get(), kName, kManager, "PrepareForSleep", kManagerPath, nullptr,
                        G_DBUS_SIGNAL_FLAGS_NONE, &on_prepare_for_sleep, this, nullptr));
    // The sleep watch already stands by now, so a session that cannot be found costs only the
    // lock.
    find_session();
  }

  void find_session() {
    const char* id = std::getenv("XDG_SESSION_ID");
    // `GetSession` takes the id as a string, `GetSessionByPID` a process number, so this condition
    // and the one for `method` have to stay the same. An empty variable counts as unset.
    GVariant* parameters = id != nullptr && *id != '\0'
                               ? g_variant_new("(s)", id)
                               : g_variant_new("(u)", static_cast<guint32>(getpid()));
    const char* method = id != nullptr && *id != '\0' ? "GetSession" : "GetSessionByPID";
    ask(kManagerPath, kManager, method, parameters, G_VARIANT_TYPE("(o)"),
        [](Logind& self, GVariant* reply) {
          const gchar* path = nullptr;
          g_variant_get(reply, "(&o)", &path);
          self.watch_lock(path);
        });
  }

  /// Calls logind; `use` gets the reply while this object lives, and a failure is reported.
  void ask(const char* path, const char* interface, const char* method, GVariant* parameters,
           const GVariantType* reply_type, std::function<void(Logind&, GVariant*)> use) {
    gio::call_async(bus_.get(), kName, path, interface, method, parameters, reply_type,
                    kCallTimeoutMs,
                    [weak = weak_from_this(), use = std::move(use)](gio::VariantPtr reply,
                                                                    gio::ErrorPtr error) {
                      const auto self = weak.lock();
                      if (!self) return;
                      if (!reply) {
                        self->unreadable(error.get());
                        return;
                      }
                      use(*self, reply.get());
                    });
  }

  void unreadable(const GError* error) {
    // With logind absent neither sleep nor the lock can be seen. Another failure, such as a
    // timeout or an unknown session, concerns the lock alone, since the calls made through `ask`
    // serve only that.
    const bool no_logind =
        error != nullptr && (g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
                             g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER));
    std::fprintf(stderr,
                 no_logind ? "session: logind is not on the system bus (%s); sleep and the screen "
                             "lock are not noticed\n"
                           : "session: the screen lock of this session is not readable (%s)\n",
                 error != nullptr ? error->message : "unknown error");
  }

  void watch_lock(const std::string& path) {
    session_path_ = path;
    lock_ = gio::SignalSubscription(
        bus_.get(), g_dbus_connection_signal_subscribe(
                        bus_.get(), kName, kProperties, "PropertiesChanged", path.c_str(), kSession,
                        G_DBUS_SIGNAL_FLAGS_NONE, &on_properties_changed, this, nullptr));
    // Read after subscribing, so a change in between comes as a signal. This also gives the
    // observer the state at the start, which no signal would tell.
    read_locked_hint();
  }

  void read_locked_hint() {
    ask(session_path_.c_str(), kProperties, "Get", g_variant_new("(ss)", kSession, "LockedHint"),
        G_VARIANT_TYPE("(v)"), [](Logind& self, GVariant* reply) {
          GVariant* raw = nullptr;
          g_variant_get(reply, "(v)", &raw);
          const gio::VariantPtr value(raw);
          if (g_variant_is_of_type(value.get(), G_VARIANT_TYPE_BOOLEAN))
            self.report_locked(g_variant_get_boolean(value.get()));
        });
  }

  void report_locked(bool locked) {
    // No last value is kept, so the observer can be told the same state twice, for example by a
    // signal and then by the answer to an earlier read.
    if (const auto observer = observer_.lock()) observer->locked(locked);
  }

  static void on_prepare_for_sleep(GDBusConnection*, const gchar* sender, const gchar*,
                                   const gchar*, const gchar*, GVariant* parameters,
                                   gpointer data) {
    auto& self = *static_cast<Logind*>(data);
    // The type is checked first because unpacking with a format that does not fit is a programming
    // error in GLib.
    if (!self.owner_->is(sender) || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)")))
      return;
    gboolean sleeping = FALSE;
    g_variant_get(parameters, "(b)", &sleeping);
    if (const auto observer = self.observer_.lock()) observer->prepare_for_sleep(sleeping);
  }

  static void on_properties_changed(GDBusConnection*, const gchar* sender, const gchar*,
                                    const gchar*, const gchar*, GVariant* parameters,
                                    gpointer data) {
    auto& self = *static_cast<Logind*>(data);
    if (!self.owner_->is(sender) || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sa{sv}as)")))
      return;
    GVariant* changed = g_variant_get_child_value(parameters, 1);
    const gio::VariantPtr owned(changed);
    gboolean locked = FALSE;
    // Fails both when the name is missing and when the value is not a boolean; then the list of
    // names without values is looked through.
    if (g_variant_lookup(changed, "LockedHint", "b", &locked)) {
      self.report_locked(locked);
      return;
    }
    // A property that changed without its value given has to be read.
    const gchar** invalidated = nullptr;
    g_variant_get_child(parameters, 2, "^a&s", &invalidated);
    bool lock_invalidated = false;
    for (const gchar** name = invalidated; name != nullptr && *name != nullptr; ++name)
      lock_invalidated = lock_invalidated || g_str_equal(*name, "LockedHint");
    // `^a&s` allocates only the array; the strings still belong to `parameters`.
    g_free(invalidated);
    if (lock_invalidated) self.read_locked_hint();
  }

  std::weak_ptr<SessionObserver> observer_;
  gio::ConnectionPtr bus_;
  std::unique_ptr<gio::NameOwner> owner_;
  // Declared after `bus_` and `owner_`, so the subscriptions are destroyed before what their
  // handlers use.
  gio::SignalSubscription sleep_;
  gio::SignalSubscription lock_;
  std::string session_path_;
};

}  // namespace

// The caller's pointer is the only lasting owner, so letting go of it ends the watch; the shared
// pointer remembers the type behind `void`, and the right destructor runs.
std::shared_ptr<void> watch_logind(std::weak_ptr<SessionObserver> observer) {
  auto logind = std::make_shared<Logind>(std::move(observer));
  logind->start();
  return logind;
}

}  // namespace zentrel::session
