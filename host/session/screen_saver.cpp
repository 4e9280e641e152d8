// org.freedesktop.ScreenSaver on the session bus: idle time has to be asked for, so it is polled,
// slowly and only while watched; whether the screen saver is on is announced.
#include <utility>

#include "dbus/gio_support.hpp"
#include "session/desktop_session.hpp"

namespace zentrel::session {
namespace {

constexpr const char* kName = "org.freedesktop.ScreenSaver";
constexpr const char* kPath = "/org/freedesktop/ScreenSaver";
constexpr const char* kInterface = "org.freedesktop.ScreenSaver";
constexpr int kCallTimeoutMs = 5000;

// Idle time comes from a timer, the lock state from a signal plus one initial question. Needs a
// shared pointer as owner, because replies find their way back through a weak one.
class ScreenSaver final : public IdleSource, public std::enable_shared_from_this<ScreenSaver> {
 public:
  ScreenSaver(gio::ConnectionPtr bus, std::weak_ptr<SessionObserver> observer,
              std::chrono::milliseconds poll)
      : bus_(std::move(bus)),
        observer_(std::move(observer)),
        poll_(poll),
        owner_(bus_.get(), kName) {}
  ~ScreenSaver() override { stop_polling(); }

  void set_watching(bool watching) override {
    // timer_ doubles as the watching flag: nonzero means on.
    if (watching == (timer_ != 0)) return;
    if (!watching) {
      stop_polling();
      active_changed_ = gio::SignalSubscription();
      return;
    }
    // Subscribed before the current state is asked for, so a change in between still arrives as a
    // signal.
    active_changed_ = gio::SignalSubscription(
        bus_.get(), g_dbus_connection_signal_subscribe(
                        bus_.get(), kName, kInterface, "ActiveChanged", kPath, nullptr,
                        G_DBUS_SIGNAL_FLAGS_NONE, &on_active_changed, this, nullptr));
    // ActiveChanged tells only of changes; a screen saver that is already on has to be read.
    gio::call_async(bus_.get(), kName, kPath, kInterface, "GetActive", nullptr,
                    G_VARIANT_TYPE("(b)"), kCallTimeoutMs,
                    [weak = weak_from_this()](gio::VariantPtr reply, gio::ErrorPtr) {
                      const auto self = weak.lock();
                      // A zero timer means watching stopped while the question was open, and the
                      // answer is dropped.
                      if (!self || !reply || self->timer_ == 0) return;
                      gboolean active = FALSE;
                      g_variant_get(reply.get(), "(b)", &active);
                      self->report_active(active);
                    });
    timer_ = g_timeout_add(static_cast<guint>(poll_.count()), &on_poll, this);
    // The timer first ticks after a full interval, so one question is asked at once.
    ask_idle_time();
  }

 private:
  // The timer holds a bare pointer to this object and must be gone before it is destroyed.
  // Clearing the id makes a second call harmless, as when the destructor follows
  // set_watching(false).
  void stop_polling() {
    if (timer_ != 0) g_source_remove(std::exchange(timer_, 0));
  }

  static gboolean on_poll(gpointer data) {
    static_cast<ScreenSaver*>(data)->ask_idle_time();
    return G_SOURCE_CONTINUE;
  }

  // At most one question is open at a time. With a poll of 2000 ms and a reply that takes 5000 ms,
  // the ticks at 2000 and 4000 are skipped and the one at 6000 asks again.
  void ask_idle_time() {
    if (asking_) return;  // a slow server gets no pile of questions
    asking_ = true;
    gio::call_async(bus_.get(), kName, kPath, kInterface, "GetSessionIdleTime", nullptr,
                    G_VARIANT_TYPE("(u)"), kCallTimeoutMs,
                    [weak = weak_from_this()](gio::VariantPtr reply, gio::ErrorPtr) {
                      const auto self = weak.lock();
                      if (!self) return;
                      // Cleared before the reply is examined, so that a failed or late call does
                      // not block all later polls.
                      self->asking_ = false;
                      if (!reply || self->timer_ == 0) return;
                      guint32 idle_ms = 0;
                      g_variant_get(reply.get(), "(u)", &idle_ms);
                      if (const auto observer = self->observer_.lock())
                        observer->idle(std::chrono::milliseconds(idle_ms));
                    });
  }

  // The observer has no separate notion of a screen saver; an active one is passed on as locked.
  void report_active(bool active) {
    if (const auto observer = observer_.lock()) observer->locked(active);
  }

  static void on_active_changed(GDBusConnection*, const gchar* sender, const gchar*, const gchar*,
                                const gchar*, GVariant* parameters, gpointer data) {
    auto& self = *static_cast<ScreenSaver*>(data);
    // Signals from a sender other than the name's owner, or with another parameter type, are
    // ignored; unpacking relies on the type.
    if (!self.owner_.is(sender) || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)"))) return;
    gboolean active = FALSE;
    g_variant_get(parameters, "(b)", &active);
    self.report_active(active);
  }

  // Declared ahead of owner_, whose constructor takes the raw connection from it.
  gio::ConnectionPtr bus_;
  std::weak_ptr<SessionObserver> observer_;
  std::chrono::milliseconds poll_;
  gio::NameOwner owner_;
  // GLib source id, 0 when not polling; GLib gives no source the id 0.
  guint timer_ = 0;
  bool asking_ = false;
  gio::SignalSubscription active_changed_;
};

}  // namespace

// Asks for the idle time once as a trial and passes a source to found only if a reply comes. A
// missing bus, a missing service and an error all lead to null. The value in the trial reply is
// discarded.
void find_screen_saver(std::weak_ptr<SessionObserver> observer, std::chrono::milliseconds poll,
                       IdleSourceFound found) {
  // g_bus_get passes its callback a single pointer, so all that the later steps need is bundled
  // here.
  struct Step {
    std::weak_ptr<SessionObserver> observer;
    std::chrono::milliseconds poll;
    IdleSourceFound found;
  };
  g_bus_get(
      G_BUS_TYPE_SESSION, nullptr,
      [](GObject*, GAsyncResult* result, gpointer data) {
        // Shared so that the closure of the second call can keep it alive after this callback
        // returns.
        std::shared_ptr<Step> step = gio::take_back<Step>(data);
        auto bus = std::make_shared<gio::ConnectionPtr>(g_bus_get_finish(result, nullptr));
        if (!*bus) return step->found(nullptr);
        // Some servers own the name without telling idle time: one answer shows it works.
        gio::call_async(bus->get(), kName, kPath, kInterface, "GetSessionIdleTime", nullptr,
                        G_VARIANT_TYPE("(u)"), kCallTimeoutMs,
                        [bus, step](gio::VariantPtr reply, gio::ErrorPtr) {
                          if (!reply) return step->found(nullptr);
                          // The connection moves into the source, leaving the shared holder empty;
                          // this is its last use.
                          step->found(std::make_shared<ScreenSaver>(std::move(*bus), step->observer,
                                                                    step->poll));
                        });
      },
      gio::hand_over(Step{std::move(observer), poll, std::move(found)}));
}

}  // namespace zentrel::session
