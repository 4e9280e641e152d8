// org.gnome.Mutter.IdleMonitor on the session bus: a watch that fires after the idle threshold and
// one that fires at the next input, so nothing is polled.
#include <optional>
#include <utility>

#include "dbus/gio_support.hpp"
#include "session/away_tracker.hpp"
#include "session/desktop_session.hpp"

namespace zentrel::session {
namespace {

constexpr const char* kName = "org.gnome.Mutter.IdleMonitor";
constexpr const char* kPath = "/org/gnome/Mutter/IdleMonitor/Core";
constexpr const char* kInterface = "org.gnome.Mutter.IdleMonitor";
// Bound on the awaited calls in this namespace and on the lookup below; a call that times out
// reaches its callback without a reply, like a failed one.
constexpr int kCallTimeoutMs = 5000;

// Has to be held by a shared pointer, since pending calls keep only a weak one and do nothing once
// the object is gone. While watched, the idle watch stays registered; the user-active watch exists
// only from a crossing of the threshold until the next input.
class MutterIdleMonitor final : public IdleSource,
                                public std::enable_shared_from_this<MutterIdleMonitor> {
 public:
  // owner_ is built from bus_.get(), which works because members are initialised in declaration
  // order and bus_ is declared first.
  MutterIdleMonitor(gio::ConnectionPtr bus, std::weak_ptr<SessionObserver> observer)
      : bus_(std::move(bus)), observer_(std::move(observer)), owner_(bus_.get(), kName) {}
  ~MutterIdleMonitor() override { remove_watches(); }

  // Turning it on subscribes, registers the idle watch and reads the present idle time; turning it
  // off undoes the first two. A repeated value changes nothing.
  void set_watching(bool watching) override {
    if (watching == watching_) return;
    watching_ = watching;
    if (!watching) {
      fired_ = gio::SignalSubscription();
      remove_watches();
      return;
    }
    // Subscribed before the watch is requested, so a firing right after registration is not
    // missed.
    fired_ = gio::SignalSubscription(
        bus_.get(), g_dbus_connection_signal_subscribe(bus_.get(), kName, kInterface, "WatchFired",
                                                       kPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                                       &on_watch_fired, this, nullptr));
    // g_variant_new is variadic and reads exactly 64 bits for "t", hence the cast.
    add_watch("AddIdleWatch",
              g_variant_new("(t)", static_cast<guint64>(AwayTracker::kIdleThreshold.count())),
              &MutterIdleMonitor::idle_watch_);
    // A watch fires only when the threshold is crossed: someone already idle that long is read.
    gio::call_async(bus_.get(), kName, kPath, kInterface, "GetIdletime", nullptr,
                    G_VARIANT_TYPE("(t)"), kCallTimeoutMs,
                    [weak = weak_from_this()](gio::VariantPtr reply, gio::ErrorPtr) {
                      const auto self = weak.lock();
                      // The reply can arrive after watching was turned off; it is then dropped, as
                      // is a failed call.
                      if (!self || !reply || !self->watching_) return;
                      guint64 idle_ms = 0;
                      g_variant_get(reply.get(), "(t)", &idle_ms);
                      self->report(std::chrono::milliseconds(idle_ms));
                    });
  }

 private:
  using WatchSlot = std::optional<guint32> MutterIdleMonitor::*;

  // Returns before the server has answered; the id lands later in the member that slot points to,
  // so one function serves both watches.
  void add_watch(const char* method, GVariant* parameters, WatchSlot slot) {
    gio::call_async(bus_.get(), kName, kPath, kInterface, method, parameters, G_VARIANT_TYPE("(u)"),
                    kCallTimeoutMs,
                    [weak = weak_from_this(), slot](gio::VariantPtr reply, gio::ErrorPtr) {
                      const auto self = weak.lock();
                      if (!self || !reply) return;
                      guint32 id = 0;
                      g_variant_get(reply.get(), "(u)", &id);
                      // If watching ended while the call was under way, remove_watches found the
                      // slot still empty, so the new watch has to be removed here or it would stay
                      // on the server.
                      if (self->watching_)
                        (*self).*slot = id;
                      else
                        self->remove_watch(id);
                    });
  }

  // Without a callback no reply is awaited, so this also works from the destructor.
  void remove_watch(guint32 id) {
    g_dbus_connection_call(bus_.get(), kName, kPath, kInterface, "RemoveWatch",
                           g_variant_new("(u)", id), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
                           nullptr, nullptr);
  }

  void remove_watches() {
    for (const WatchSlot slot :
         {&MutterIdleMonitor::idle_watch_, &MutterIdleMonitor::active_watch_}) {
      // The slot is emptied as its id is taken, so the destructor sends nothing more after an
      // earlier stop.
      if (const auto id = std::exchange(this->*slot, std::nullopt)) remove_watch(*id);
    }
  }

  // Common path for the first reading and both watches. At or above the threshold it also arms the
  // user-active watch, unless one is held, so that the return of the user will be noticed.
  void report(std::chrono::milliseconds idle) {
    if (idle >= AwayTracker::kIdleThreshold && !active_watch_) {
      add_watch("AddUserActiveWatch", nullptr, &MutterIdleMonitor::active_watch_);
    }
    if (const auto observer = observer_.lock()) observer->idle(idle);
  }

  static void on_watch_fired(GDBusConnection*, const gchar* sender, const gchar*, const gchar*,
                             const gchar*, GVariant* parameters, gpointer data) {
    auto& self = *static_cast<MutterIdleMonitor*>(data);
    // g_variant_get needs parameters of exactly the type in its format string, so the type is
    // checked before unpacking.
    if (!self.owner_.is(sender) || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(u)"))) return;
    guint32 id = 0;
    g_variant_get(parameters, "(u)", &id);
    // An empty optional equals no id, so a signal for a watch not held here matches neither
    // branch.
    if (self.idle_watch_ == id) {
      // The signal carries only an id, so the threshold itself stands in for the idle time. The
      // idle watch keeps its id and can fire again at the next crossing.
      self.report(AwayTracker::kIdleThreshold);
    } else if (self.active_watch_ == id) {
      // A user-active watch fires once and is gone.
      self.active_watch_.reset();
      self.report(std::chrono::milliseconds{0});
    }
  }

  gio::ConnectionPtr bus_;
  std::weak_ptr<SessionObserver> observer_;
  gio::NameOwner owner_;
  bool watching_ = false;
  gio::SignalSubscription fired_;
  // Server-side ids, empty until the reply to the matching add call arrives.
  std::optional<guint32> idle_watch_;
  std::optional<guint32> active_watch_;
};

}  // namespace

// Answers through found, with null if the bus cannot be reached, the call fails or nobody owns the
// name. The source handed over is not yet watching.
void find_mutter_idle_monitor(std::weak_ptr<SessionObserver> observer, IdleSourceFound found) {
  g_bus_get(
      G_BUS_TYPE_SESSION, nullptr,
      [](GObject*, GAsyncResult* result, gpointer data) {
        // The callback is a plain C function pointer and cannot capture, so both arguments travel
        // through the data pointer as one heap object.
        auto step =
            gio::take_back<std::pair<std::weak_ptr<SessionObserver>, IdleSourceFound>>(data);
        gio::ConnectionPtr bus(g_bus_get_finish(result, nullptr));
        if (!bus) return step->second(nullptr);
        // Taken beforehand because the closure below moves bus away, and the order in which call
        // arguments are evaluated is not fixed.
        GDBusConnection* raw = bus.get();
        gio::call_async(
            raw, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "NameHasOwner", g_variant_new("(s)", kName), G_VARIANT_TYPE("(b)"), kCallTimeoutMs,
            [bus = std::make_shared<gio::ConnectionPtr>(std::move(bus)),
             step = std::shared_ptr(std::move(step))](gio::VariantPtr reply,
                                                      gio::ErrorPtr) mutable {
              // Stays FALSE when the call fails, so an error counts as absence.
              gboolean present = FALSE;
              if (reply) g_variant_get(reply.get(), "(b)", &present);
              if (!present) return step->second(nullptr);
              step->second(std::make_shared<MutterIdleMonitor>(std::move(*bus), step->first));
            });
      },
      gio::hand_over(std::pair(std::move(observer), std::move(found))));
}

}  // namespace zentrel::session
