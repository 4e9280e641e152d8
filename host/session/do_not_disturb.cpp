// Do-not-disturb from the notification server (its Inhibited property and PropertiesChanged) and
// from GNOME's notification settings.
#include "session/do_not_disturb.hpp"

#include <cstdio>
#include <optional>
#include <utility>

#include "dbus/gio_support.hpp"

namespace zentrel::session {
namespace {

constexpr const char* kName = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
constexpr const char* kInhibited = "Inhibited";
constexpr const char* kGnomeSchema = "org.gnome.desktop.notifications";
constexpr const char* kShowBanners = "show-banners";
constexpr int kCallTimeoutMs = 5000;

// Two flags feed one answer: `inhibited_` from the notification server and `hidden_banners_` from
// GNOME. Bus replies hold only a weak pointer, so one that arrives after the watch was dropped
// finds nothing to lock; the signal handlers carry a raw `this` and have to be disconnected with
// the object.
class DoNotDisturb final : public std::enable_shared_from_this<DoNotDisturb> {
 public:
  explicit DoNotDisturb(std::function<void(bool)> changed) : changed_(std::move(changed)) {}
  ~DoNotDisturb() {
    if (banners_) g_signal_handler_disconnect(banners_.get(), banners_handler_);
  }
  DoNotDisturb(const DoNotDisturb&) = delete;
  DoNotDisturb& operator=(const DoNotDisturb&) = delete;

  // Kept out of the constructor because `weak_from_this()` is empty until a shared pointer owns
  // the object. The settings come first, so `banners_` is already decided when a failing bus makes
  // `no_server_property` choose whether to complain.
  void start() {
    watch_gnome_settings();
    g_bus_get(
        G_BUS_TYPE_SESSION, nullptr,
        [](GObject*, GAsyncResult* result, gpointer data) {
          const auto weak = gio::take_back<std::weak_ptr<DoNotDisturb>>(data);
          gio::ConnectionPtr bus(g_bus_get_finish(result, nullptr));
          if (const auto self = weak->lock()) self->connected(std::move(bus));
        },
        gio::hand_over(weak_from_this()));
  }

 private:
  // Only where the schema is installed: GSettings aborts on an unknown one.
  void watch_gnome_settings() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema =
        source != nullptr ? g_settings_schema_source_lookup(source, kGnomeSchema, TRUE) : nullptr;
    if (schema == nullptr) return;
    const bool has_key = g_settings_schema_has_key(schema, kShowBanners);
    g_settings_schema_unref(schema);
    // Reading a key the schema lacks would abort just like an unknown schema.
    if (!has_key) return;
    banners_.reset(g_settings_new(kGnomeSchema));
    banners_handler_ = g_signal_connect(banners_.get(), "changed::show-banners",
                                        G_CALLBACK(&on_banners_changed), this);
    // Read after connecting: GSettings emits `changed` for a key only once it has been read with a
    // handler in place. The sense is turned round, since banners switched off mean do-not-disturb
    // is on.
    hidden_banners_ = !g_settings_get_boolean(banners_.get(), kShowBanners);
    report();
  }

  static void on_banners_changed(GSettings* settings, gchar*, gpointer data) {
    auto& self = *static_cast<DoNotDisturb*>(data);
    self.hidden_banners_ = !g_settings_get_boolean(settings, kShowBanners);
    self.report();
  }

  void connected(gio::ConnectionPtr bus) {
    if (!bus) return no_server_property("no session bus");
    bus_ = std::move(bus);
    // Set before the subscription, because `on_properties_changed` drops each signal while there
    // is no owner to compare the sender with.
    owner_ = std::make_unique<gio::NameOwner>(bus_.get(), kName);
    // arg0 is the interface whose properties changed.
    changes_ = gio::SignalSubscription(
        bus_.get(), g_dbus_connection_signal_subscribe(
                        bus_.get(), kName, kProperties, "PropertiesChanged", kPath, kName,
                        G_DBUS_SIGNAL_FLAGS_NONE, &on_properties_changed, this, nullptr));
    // Asked after subscribing, so a change while the question is under way arrives as a signal.
    ask_inhibited();
  }

  void ask_inhibited() {
    gio::call_async(bus_.get(), kName, kPath, kProperties, "Get",
                    g_variant_new("(ss)", kName, kInhibited), G_VARIANT_TYPE("(v)"), kCallTimeoutMs,
                    [weak = weak_from_this()](gio::VariantPtr reply, gio::ErrorPtr error) {
                      const auto self = weak.lock();
                      if (!self) return;
                      if (!reply)
                        return self->no_server_property(error ? error->message : "no answer");
                      gio::VariantPtr value(g_variant_get_child_value(reply.get(), 0));
                      gio::VariantPtr inner(g_variant_get_variant(value.get()));
                      if (!g_variant_is_of_type(inner.get(), G_VARIANT_TYPE_BOOLEAN))
                        return self->no_server_property("Inhibited is not a boolean");
                      self->inhibited_ = g_variant_get_boolean(inner.get());
                      self->report();
                    });
  }

  static void on_properties_changed(GDBusConnection*, const gchar* sender, const gchar*,
                                    const gchar*, const gchar*, GVariant* parameters,
                                    gpointer data) {
    auto& self = *static_cast<DoNotDisturb*>(data);
    // The type is checked before the children are taken by index: 0 is the interface, 1 the
    // changed values, 2 the names without a value.
    if (!self.owner_ || !self.owner_->is(sender) ||
        !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sa{sv}as)")))
      return;
    gio::VariantPtr changed(g_variant_get_child_value(parameters, 1));
    gboolean inhibited = FALSE;
    if (g_variant_lookup(changed.get(), kInhibited, "b", &inhibited)) {
      self.inhibited_ = inhibited;
      self.report();
      return;
    }
    // A property can be announced as changed without its new value; then the server is asked
    // again.
    gio::VariantPtr invalidated(g_variant_get_child_value(parameters, 2));
    // Only the array is allocated; the strings belong to `invalidated`, hence `g_free` and not
    // `g_strfreev`.
    const gchar** names = g_variant_get_strv(invalidated.get(), nullptr);
    bool asks = false;
    for (const gchar** name = names; name != nullptr && *name != nullptr; ++name)
      asks = asks || g_strcmp0(*name, kInhibited) == 0;
    g_free(names);
    if (asks) self.ask_inhibited();
  }

  void no_server_property(const char* why) {
    if (banners_) return;  // GNOME's setting still tells it
    std::fprintf(stderr,
                 "quiet: no do-not-disturb to follow (the notification server tells none: %s); it "
                 "does not hold breaks back\n",
                 why);
  }

  void report() {
    // Either flag is enough. With banners hidden and `Inhibited` false the answer is true; if
    // `Inhibited` then turns true as well, it stays true and `changed_` is not called again. An
    // empty `reported_` lets the first answer through even when it is false.
    const bool on = inhibited_ || hidden_banners_;
    if (reported_ && *reported_ == on) return;
    reported_ = on;
    changed_(on);
  }

  std::function<void(bool)> changed_;
  gio::ConnectionPtr bus_;
  std::unique_ptr<gio::NameOwner> owner_;
  gio::SignalSubscription changes_;
  std::unique_ptr<GSettings, gio::ObjectDeleter> banners_;
  gulong banners_handler_ = 0;
  bool inhibited_ = false;
  bool hidden_banners_ = false;
  std::optional<bool> reported_;
};

}  // namespace

// With GNOME's setting present, `changed` already runs inside this call, before the caller holds
// the watch. Dropping the last copy of the returned pointer destroys the watch.
std::shared_ptr<void> watch_do_not_disturb(std::function<void(bool)> changed) {
  auto watch = std::make_shared<DoNotDisturb>(std::move(changed));
  watch->start();
  return watch;
}

}  // namespace zentrel::session
