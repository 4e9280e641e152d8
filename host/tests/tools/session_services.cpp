// The session services for end-to-end tests, owned on the bus in DBUS_SESSION_BUS_ADDRESS:
//   session_services --screen-saver   org.freedesktop.ScreenSaver with an idle time the test sets
//   session_services --logind         org.freedesktop.login1 with one session, as on a system bus
// Commands on standard input, one a line: "idle <ms>", "active 0|1" (screen saver); "sleep 0|1",
// "lock 0|1" (logind). Prints {"ready":true} once the name is owned, {"method":…} for every call
// received and {"done":"<command>"} once a command's signal has left.
#include <gio/gio.h>

#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

namespace {

constexpr const char* kScreenSaverXml = R"XML(
<node>
  <interface name="org.freedesktop.ScreenSaver">
    <method name="GetSessionIdleTime"><arg type="u" direction="out"/></method>
    <method name="GetActive"><arg type="b" direction="out"/></method>
    <signal name="ActiveChanged"><arg type="b"/></signal>
  </interface>
</node>)XML";

// The order of the interfaces counts: main registers the first at the manager's path and the
// second at the session's path by index.
constexpr const char* kLogindXml = R"XML(
<node>
  <interface name="org.freedesktop.login1.Manager">
    <method name="GetSession"><arg type="s" direction="in"/><arg type="o" direction="out"/></method>
    <method name="GetSessionByPID"><arg type="u" direction="in"/><arg type="o" direction="out"/></method>
    <signal name="PrepareForSleep"><arg type="b"/></signal>
  </interface>
  <interface name="org.freedesktop.login1.Session">
    <property name="LockedHint" type="b" access="read"/>
  </interface>
</node>)XML";

// Used for the object's registration, the GetSession answers and the lock signal; they must agree
// or a client would watch an object that never changes.
constexpr const char* kSessionPath = "/org/freedesktop/login1/session/test";

// Lives in main and reaches the callbacks as a plain pointer, so it must outlast the loop.
// Commands and bus calls both run on that loop, so a call sees a command's effect whole.
struct State {
  GDBusConnection* bus = nullptr;
  bool logind = false;
  // Handed out as it stands and does not grow with time: after "idle 300000" each query answers
  // 300000 until the next idle command.
  guint32 idle_ms = 0;
  bool active = false;
  bool locked = false;
};

void emit(const nlohmann::json& line) {
  std::printf("%s\n", line.dump().c_str());
  std::fflush(stdout);
}

void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
             GVariant*, GDBusMethodInvocation* invocation, gpointer data) {
  auto& state = *static_cast<State*>(data);
  // Printed before the answer, so a test can wait for a query to arrive. Property reads go through
  // on_get_property and print nothing.
  emit({{"method", method}});
  if (g_str_equal(method, "GetSessionIdleTime")) {
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", state.idle_ms));
  } else if (g_str_equal(method, "GetActive")) {
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", state.active));
  } else {
    // Both session lookups end here and get the one session, whatever id or process they ask
    // about.
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", kSessionPath));
  }
}

GVariant* on_get_property(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                          GError**, gpointer data) {
  // The name needs no check: LockedHint is the only property declared, and GDBus refuses others
  // itself.
  return g_variant_new_boolean(static_cast<State*>(data)->locked);
}

// Takes over the floating reference in parameters. It returns only after the flush, so the "done"
// line that follows means the signal has been written out.
void signal(State& state, const char* path, const char* interface, const char* name,
            GVariant* parameters) {
  g_dbus_connection_emit_signal(state.bus, nullptr, path, interface, name, parameters, nullptr);
  g_dbus_connection_flush_sync(state.bus, nullptr, nullptr);
}

void run_command(State& state, const std::string& line) {
  char verb[16] = {};
  unsigned long value = 0;
  // A line without a number, such as "lock", is skipped and gets no "done", as does an unknown
  // verb further down. The width 15 leaves room for the terminator.
  if (std::sscanf(line.c_str(), "%15s %lu", verb, &value) != 2) return;
  const std::string command = verb;
  if (command == "idle") {
    // No signal goes out for idle time; a client learns the new value the next time it asks.
    state.idle_ms = static_cast<guint32>(value);
  } else if (command == "active") {
    state.active = value != 0;
    signal(state, "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ActiveChanged",
           g_variant_new("(b)", state.active));
  } else if (command == "sleep") {
    // Nothing is stored: "sleep 1" announces that sleep is coming and "sleep 0" that it is over.
    signal(state, "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep",
           g_variant_new("(b)", value != 0));
  } else if (command == "lock") {
    // Stored first, so a client that answers the signal by reading LockedHint gets the new state.
    state.locked = value != 0;
    GVariantBuilder changed;
    g_variant_builder_init(&changed, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&changed, "{sv}", "LockedHint", g_variant_new_boolean(state.locked));
    signal(state, kSessionPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
           g_variant_new("(sa{sv}as)", "org.freedesktop.login1.Session", &changed, nullptr));
  } else {
    return;
  }
  // Echoes the whole command, so "lock 1" is confirmed as {"done":"lock 1"} and a test can match
  // answers to requests.
  emit({{"done", line}});
}

gboolean on_input(GIOChannel* channel, GIOCondition, gpointer data) {
  gchar* line = nullptr;
  if (g_io_channel_read_line(channel, &line, nullptr, nullptr, nullptr) != G_IO_STATUS_NORMAL) {
    std::exit(0);  // the test closed our input: it is done with us
  }
  // g_strchomp cuts the line break in place and returns the same pointer, so freeing line
  // afterwards is still right. Without it the break would show up in the "done" text.
  run_command(*static_cast<State*>(data), g_strchomp(line));
  g_free(line);
  return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv) {
  State state;
  // Only the first argument counts, and anything but --logind selects the screen saver.
  state.logind = argc > 1 && std::strcmp(argv[1], "--logind") == 0;
  GError* error = nullptr;
  state.bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (state.bus == nullptr) {
    std::fprintf(stderr, "session_services: %s\n", error->message);
    return 1;
  }
  GDBusNodeInfo* node =
      g_dbus_node_info_new_for_xml(state.logind ? kLogindXml : kScreenSaverXml, nullptr);
  // Two tables because the interfaces differ: the manager and screen saver have only methods, the
  // session object only a property.
  static const GDBusInterfaceVTable methods = {on_call, nullptr, nullptr, {}};
  static const GDBusInterfaceVTable properties = {nullptr, on_get_property, nullptr, {}};
  g_dbus_connection_register_object(
      state.bus, state.logind ? "/org/freedesktop/login1" : "/org/freedesktop/ScreenSaver",
      node->interfaces[0], &methods, &state, nullptr, nullptr);
  if (state.logind) {
    g_dbus_connection_register_object(state.bus, kSessionPath, node->interfaces[1], &properties,
                                      &state, nullptr, nullptr);
  }
  GIOChannel* input = g_io_channel_unix_new(0);
  // G_IO_HUP is needed for the exit on closed input: a closed pipe with nothing left to read may
  // report only a hang-up, and a watch on G_IO_IN alone would not wake.
  g_io_add_watch(input, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP), &on_input, &state);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  // Comes after the objects and the input watch are in place, so "ready" means that calls and
  // commands are both served.
  g_bus_own_name_on_connection(
      state.bus, state.logind ? "org.freedesktop.login1" : "org.freedesktop.ScreenSaver",
      G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
      [](GDBusConnection*, const gchar*, gpointer) {
        emit({{"ready", true}});
      },
      [](GDBusConnection*, const gchar*, gpointer loop) {
        std::fprintf(stderr, "session_services: could not own the name\n");
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
      },
      loop, nullptr);
  g_main_loop_run(loop);
  // Reached only when the name is refused or lost; a normal end is the exit with 0 in on_input.
  return 1;
}
