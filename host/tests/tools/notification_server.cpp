// A notification server for end-to-end tests: owns org.freedesktop.Notifications on the session
// bus given by DBUS_SESSION_BUS_ADDRESS and prints every call as one JSON line on standard output.
// Usage: notification_server [--markup] [--actions]   (announce the body-markup and the actions
// capabilities). A line "invoke <id> <action>" on standard input makes the server emit
// ActionInvoked as if the person chose that action; {"invoked":<id>} tells it has left. A line
// "inhibit 1" or "inhibit 0" turns do-not-disturb (the Inhibited property) on or off and
// announces it with PropertiesChanged; {"inhibited":<bool>} tells it has left.
#include <gio/gio.h>

#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// GDBus checks incoming calls against this before on_call sees them, so the handler can unpack
// arguments without testing their types. Notify's inputs add up to (susssasa{sv}i), which the
// format string in on_call must keep matching.
constexpr const char* kIntrospection = R"XML(
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
    <property name="Inhibited" type="b" access="read"/>
  </interface>
</node>)XML";

// The first two are set from the arguments before the loop starts; the others change in callbacks
// on the loop's thread, so no locking is needed.
bool g_markup = false;
bool g_actions = false;
bool g_inhibited = false;
// Starts at 1 because Notify uses 0 in its replaces argument to mean a new notification.
guint32 g_next_id = 1;

void emit(const nlohmann::json& line) {
  // dump() escapes line breaks inside strings, so a body of several lines still prints as one. The
  // flush matters when output is a pipe, where the line would otherwise sit in the buffer while
  // the test waits for it.
  std::printf("%s\n", line.dump().c_str());
  std::fflush(stdout);
}

void on_call(GDBusConnection* connection, const gchar*, const gchar* path, const gchar* interface,
             const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
             gpointer) {
  if (g_str_equal(method, "Notify")) {
    const gchar *app, *icon, *summary, *body;
    guint32 replaces;
    GVariantIter *actions, *hints;
    gint32 timeout;
    // The & forms borrow strings from parameters, so they are not freed and must be used before
    // the reply gives up the invocation. The two iterators are new and are freed below.
    g_variant_get(parameters, "(&su&s&s&sasa{sv}i)", &app, &replaces, &icon, &summary, &body,
                  &actions, &hints, &timeout);
    nlohmann::json action_list = nlohmann::json::array();
    const gchar* action = nullptr;
    while (g_variant_iter_next(actions, "&s", &action)) action_list.push_back(action);
    nlohmann::json hint_map = nlohmann::json::object();
    const gchar* key;
    GVariant* value;
    // Each round hands over a new reference to value, hence the unref on every pass, while key is
    // borrowed. Hints that are not strings are left out of the printed map: a byte-valued urgency
    // would not appear.
    while (g_variant_iter_next(hints, "{&sv}", &key, &value)) {
      if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING))
        hint_map[key] = g_variant_get_string(value, nullptr);
      g_variant_unref(value);
    }
    g_variant_iter_free(actions);
    g_variant_iter_free(hints);
    // Two new notifications get 1 and 2; one that replaces 1 keeps id 1 and leaves the counter
    // alone, so the next new one gets 3.
    const guint32 id = replaces != 0 ? replaces : g_next_id++;
    // Printed before the reply is sent, so the record exists by the time the caller learns the id.
    emit({{"method", "Notify"},
          {"id", id},
          {"app", app},
          {"icon", icon},
          {"summary", summary},
          {"body", body},
          {"replaces", replaces},
          {"hints", hint_map},
          {"actions", action_list},
          {"timeout", timeout}});
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
  } else if (g_str_equal(method, "CloseNotification")) {
    guint32 id;
    g_variant_get(parameters, "(u)", &id);
    emit({{"method", "CloseNotification"}, {"id", id}});
    // Queued ahead of the method's reply on the same connection, so the caller receives the signal
    // first. The id is not compared with those given out.
    g_dbus_connection_emit_signal(connection, nullptr, path, interface, "NotificationClosed",
                                  g_variant_new("(uu)", id, 3u), nullptr);
    g_dbus_method_invocation_return_value(invocation, nullptr);
  } else if (g_str_equal(method, "GetCapabilities")) {
    GVariantBuilder caps;
    g_variant_builder_init(&caps, G_VARIANT_TYPE("as"));
    g_variant_builder_add(&caps, "s", "body");
    if (g_markup) g_variant_builder_add(&caps, "s", "body-markup");
    if (g_actions) g_variant_builder_add(&caps, "s", "actions");
    // Passing the builder to g_variant_new ends and clears it, so it needs no cleanup. With both
    // flags the answer is body, body-markup, actions.
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(as)", &caps));
  } else {
    // Only GetServerInformation is left here, as GDBus turns away methods the XML does not
    // declare.
    g_dbus_method_invocation_return_value(invocation,
                                          g_variant_new("(ssss)", "e2e", "zentrel", "1", "1.2"));
  }
}

GVariant* on_get_property(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                          const gchar* property, GError** error, gpointer) {
  if (g_str_equal(property, "Inhibited")) return g_variant_new_boolean(g_inhibited);
  g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "no property %s", property);
  return nullptr;
}

gboolean on_input(GIOChannel* channel, GIOCondition, gpointer bus) {
  gchar* line = nullptr;
  // At end of input only this watch is removed; the loop goes on serving the bus, so whoever
  // started the server has to stop it.
  if (g_io_channel_read_line(channel, &line, nullptr, nullptr, nullptr) != G_IO_STATUS_NORMAL)
    return G_SOURCE_REMOVE;
  unsigned id = 0;
  char action[64] = {};
  // Both fields must be present: "invoke 3 go" gives id 3 and action "go", while "invoke 3" is
  // ignored. The width 63 leaves room for the terminator, and the action ends at the first blank.
  if (std::sscanf(line, "invoke %u %63s", &id, action) == 2) {
    auto* connection = static_cast<GDBusConnection*>(bus);
    g_dbus_connection_emit_signal(connection, nullptr, "/org/freedesktop/Notifications",
                                  "org.freedesktop.Notifications", "ActionInvoked",
                                  g_variant_new("(us)", id, action), nullptr);
    // Emitting only queues the signal. The flush waits until it is written out, which is what lets
    // the next line report it as gone.
    g_dbus_connection_flush_sync(connection, nullptr, nullptr);
    emit({{"invoked", id}});
  }
  int inhibit = 0;
  if (std::sscanf(line, "inhibit %d", &inhibit) == 1) {
    auto* connection = static_cast<GDBusConnection*>(bus);
    // Set before the signal, so a client that reads the property on hearing of the change gets the
    // new value.
    g_inhibited = inhibit != 0;
    GVariantBuilder changed;
    g_variant_builder_init(&changed, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&changed, "{sv}", "Inhibited", g_variant_new_boolean(g_inhibited));
    // GDBus does not announce property changes of a registered object by itself, so the signal is
    // built by hand. The final nullptr in the tuple stands for an empty list of invalidated
    // properties.
    g_dbus_connection_emit_signal(
        connection, nullptr, "/org/freedesktop/Notifications", "org.freedesktop.DBus.Properties",
        "PropertiesChanged",
        g_variant_new("(sa{sv}as)", "org.freedesktop.Notifications", &changed, nullptr), nullptr);
    g_dbus_connection_flush_sync(connection, nullptr, nullptr);
    emit({{"inhibited", g_inhibited}});
  }
  g_free(line);
  return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // The || keeps a flag once it is set, so the options may come in either order; other arguments
    // are ignored.
    g_markup = g_markup || std::strcmp(argv[i], "--markup") == 0;
    g_actions = g_actions || std::strcmp(argv[i], "--actions") == 0;
  }
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    std::fprintf(stderr, "notification_server: %s\n", error->message);
    return 1;
  }
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  static const GDBusInterfaceVTable vtable = {on_call, on_get_property, nullptr, {}};
  // Registered before the name is requested, so a client that sees the name appear finds the
  // object already there.
  g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", node->interfaces[0],
                                    &vtable, nullptr, nullptr, nullptr);
  GIOChannel* input = g_io_channel_unix_new(0);
  g_io_add_watch(input, G_IO_IN, &on_input, bus);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  // Without queueing, a name held by someone else fails at once through the second callback
  // instead of leaving the test waiting for "ready".
  g_bus_own_name_on_connection(
      bus, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
      [](GDBusConnection*, const gchar*, gpointer) {
        emit({{"ready", true}});
      },
      [](GDBusConnection*, const gchar*, gpointer loop) {
        std::fprintf(stderr, "notification_server: could not own the name\n");
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
      },
      loop, nullptr);
  g_main_loop_run(loop);
  // The loop ends only when the name is lost or refused, so getting here is a failure.
  return 1;
}
