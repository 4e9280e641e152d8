// A status icon host for end-to-end tests: owns org.kde.StatusNotifierWatcher on the session bus
// given by DBUS_SESSION_BUS_ADDRESS, says a host is registered (unless --no-host), and prints each
// item that registers as one JSON line on standard output. Lines on standard input ask the last
// item for more, each answered with one JSON line:
//   item          its StatusNotifierItem properties
//   layout        its menu, read through com.canonical.dbusmenu GetLayout
//   click <id>    sends the menu item the "clicked" event
// Usage: status_watcher [--no-host]
#include <gio/gio.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using Json = nlohmann::json;

// This is the bus name that main asks for. The interface name in the XML below is a separate
// string with the same spelling, and clients need both to match.
constexpr const char* kName = "org.kde.StatusNotifierWatcher";
// GDBus checks incoming calls against this description before on_call runs. Both methods take
// exactly one string, which is why on_call can unpack "(&s)" without looking at the type first.
constexpr const char* kIntrospection = R"XML(
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>)XML";

// State shared by the D-Bus callbacks and the input handler, which all run from the one main loop,
// so it has no lock. An empty service means that no item has registered, and each new registration
// overwrites the one before.
struct Watcher {
  GDBusConnection* bus = nullptr;
  bool host = true;
  std::string service;  // the last item's bus name and object path
  std::string path;
};

// The flush matters because standard output is block-buffered on a pipe: without it a test would
// wait for a line still held in this process. dump() without an indent escapes newlines inside
// strings, so each value stays on one line.
void emit(const Json& line) {
  std::printf("%s\n", line.dump().c_str());
  std::fflush(stdout);
}

// Converts the handful of types handled below and unwraps nested variants by recursion. Any other
// type, such as an array, becomes null: item_properties leaves such entries out, while menu_node
// keeps them as null.
Json to_json(GVariant* value) {
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_VARIANT)) {
    GVariant* inner = g_variant_get_variant(value);
    Json result = to_json(inner);
    g_variant_unref(inner);
    return result;
  }
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING) ||
      g_variant_is_of_type(value, G_VARIANT_TYPE_OBJECT_PATH))
    return g_variant_get_string(value, nullptr);
  // gboolean is an int, so without the cast the JSON would hold 1 or 0 instead of true or false.
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN))
    return bool(g_variant_get_boolean(value));
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_INT32)) return g_variant_get_int32(value);
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32)) return g_variant_get_uint32(value);
  return nullptr;
}

/// One (ia{sv}av) node of a dbusmenu layout.
Json menu_node(GVariant* node) {
  gint32 id = 0;
  GVariant* props = nullptr;
  GVariant* children = nullptr;
  // The "@" forms return new references to the two containers, released at the end. The node must
  // have exactly this type.
  g_variant_get(node, "(i@a{sv}@av)", &id, &props, &children);
  Json result = {{"id", id}, {"children", Json::array()}};
  GVariantIter iter;
  const gchar* key = nullptr;
  GVariant* value = nullptr;
  g_variant_iter_init(&iter, props);
  // "&s" borrows the key from the container, while the value is a new reference that each round
  // must release.
  while (g_variant_iter_next(&iter, "{&sv}", &key, &value)) {
    result[key] = to_json(value);
    g_variant_unref(value);
  }
  g_variant_iter_init(&iter, children);
  // The "v" format already unwraps the variant, so value is the child node itself and can go
  // straight back into menu_node. A leaf keeps its empty "children" array.
  while (g_variant_iter_next(&iter, "v", &value)) {
    result["children"].push_back(menu_node(value));
    g_variant_unref(value);
  }
  g_variant_unref(props);
  g_variant_unref(children);
  return result;
}

// Calls the last registered item and blocks the main loop for up to 5000 ms. On failure, including
// a reply of another type than reply_type, it returns null and fills error_out; otherwise the
// caller owns the reply.
GVariant* call(Watcher& w, const char* path, const char* interface, const char* method,
               GVariant* args, const char* reply_type, Json& error_out) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(w.bus, w.service.c_str(), path, interface, method,
                                                args, G_VARIANT_TYPE(reply_type),
                                                G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
  if (reply == nullptr) {
    error_out = {{"error", error->message}};
    g_error_free(error);
  }
  return reply;
}

// Returns an object with either the key "item" or the key "error", and answer() tells the outcomes
// apart by that key.
Json item_properties(Watcher& w) {
  Json error;
  GVariant* reply = call(w, w.path.c_str(), "org.freedesktop.DBus.Properties", "GetAll",
                         g_variant_new("(s)", "org.kde.StatusNotifierItem"), "(a{sv})", error);
  if (reply == nullptr) return error;
  Json item = Json::object();
  GVariantIter* iter = nullptr;
  const gchar* key = nullptr;
  GVariant* value = nullptr;
  g_variant_get(reply, "(a{sv})", &iter);
  while (g_variant_iter_next(iter, "{&sv}", &key, &value)) {
    const Json converted = to_json(value);
    // Properties of unsupported types are dropped, so a key that is present has a usable value.
    if (!converted.is_null()) item[key] = converted;
    g_variant_unref(value);
  }
  g_variant_iter_free(iter);
  g_variant_unref(reply);
  return {{"item", item}};
}

// Every request except "item" first reads the properties again, because the menu's object path
// comes from the item's current Menu property. An unknown request is therefore reported only after
// that read succeeds.
void answer(Watcher& w, const std::string& line) {
  if (w.service.empty()) return emit({{"error", "no item registered"}});
  if (line == "item") return emit(item_properties(w));
  const Json item = item_properties(w);
  // Without a menu path the request cannot go on, so the error, or the properties that lack Menu,
  // is the answer.
  if (!item.contains("item") || !item["item"].contains("Menu")) return emit(item);
  const std::string menu = item["item"]["Menu"];
  Json error;
  if (line == "layout") {
    // Asks for the root (0), all levels below it (-1) and, through the empty list, every property.
    // Child 0 of the reply is the revision number, so the layout is child 1.
    GVariant* reply = call(w, menu.c_str(), "com.canonical.dbusmenu", "GetLayout",
                           g_variant_new("(ii@as)", 0, -1, g_variant_new_strv(nullptr, 0)),
                           "(u(ia{sv}av))", error);
    if (reply == nullptr) return emit(error);
    GVariant* root = g_variant_get_child_value(reply, 1);
    emit({{"layout", menu_node(root)}});
    g_variant_unref(root);
    g_variant_unref(reply);
  } else if (line.rfind("click ", 0) == 0) {
    // For "click 12" the text after the six characters of the prefix is "12", giving id 12.
    const int id = std::stoi(line.substr(6));
    GVariant* reply =
        call(w, menu.c_str(), "com.canonical.dbusmenu", "Event",
             g_variant_new("(isvu)", id, "clicked", g_variant_new_int32(0), 0u), "()", error);
    if (reply == nullptr) return emit(error);
    g_variant_unref(reply);
    emit({{"clicked", id}});
  } else {
    emit({{"error", "unknown request: " + line}});
  }
}

void on_call(GDBusConnection* connection, const gchar* sender, const gchar* path,
             const gchar* interface, const gchar* method, GVariant* parameters,
             GDBusMethodInvocation* invocation, gpointer data) {
  auto& w = *static_cast<Watcher*>(data);
  const gchar* argument = nullptr;
  g_variant_get(parameters, "(&s)", &argument);
  if (g_str_equal(method, "RegisterStatusNotifierItem")) {
    // Items name either their object path (on the caller's connection) or a bus name.
    const bool is_path = argument[0] == '/';
    // A caller ":1.42" that sends "/org/x/Item" gives service ":1.42" and that path. If it sends
    // "org.x.Item" instead, that is the service and the path is "/StatusNotifierItem".
    w.service = is_path ? sender : argument;
    w.path = is_path ? argument : "/StatusNotifierItem";
    emit({{"registered", {{"service", w.service}, {"path", w.path}}}});
    const std::string id = w.service + w.path;
    g_dbus_connection_emit_signal(connection, nullptr, path, interface,
                                  "StatusNotifierItemRegistered", g_variant_new("(s)", id.c_str()),
                                  nullptr);
  }
  // Both methods end here, and a host registration gets nothing but this empty reply. Each
  // invocation has to be answered once, or its caller waits until it times out.
  g_dbus_method_invocation_return_value(invocation, nullptr);
}

// Handles the two scalar properties by name and treats the remaining one as the item list. That
// list holds one joined string such as ":1.42/StatusNotifierItem", or nothing before the first
// registration.
GVariant* on_get(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property,
                 GError**, gpointer data) {
  auto& w = *static_cast<Watcher*>(data);
  if (g_str_equal(property, "IsStatusNotifierHostRegistered")) return g_variant_new_boolean(w.host);
  if (g_str_equal(property, "ProtocolVersion")) return g_variant_new_int32(0);
  const std::string id = w.service + w.path;
  const gchar* items[] = {id.c_str(), nullptr};
  return g_variant_new_strv(items, w.service.empty() ? 0 : 1);
}

gboolean on_input(GIOChannel* channel, GIOCondition, gpointer data) {
  gchar* line = nullptr;
  gsize length = 0;
  if (g_io_channel_read_line(channel, &line, &length, nullptr, nullptr) != G_IO_STATUS_NORMAL) {
    std::exit(0);  // the test closed our input: it is done
  }
  // The length includes the line ending, which is stripped below so that answer() can compare
  // whole words.
  std::string request(line, length);
  g_free(line);
  while (!request.empty() && (request.back() == '\n' || request.back() == '\r')) request.pop_back();
  answer(*static_cast<Watcher*>(data), request);
  return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv) {
  static Watcher watcher;
  // strcmp returns 0 on a match, which turns host false, and the && keeps it false whatever
  // follows. Other arguments have no effect.
  for (int i = 1; i < argc; ++i) watcher.host = watcher.host && std::strcmp(argv[i], "--no-host");
  GError* error = nullptr;
  watcher.bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (watcher.bus == nullptr) {
    std::fprintf(stderr, "status_watcher: %s\n", error->message);
    return 1;
  }
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  static const GDBusInterfaceVTable vtable = {on_call, on_get, nullptr, {}};
  // The object is registered before the name is requested, so a client that sees the name appear
  // finds the object already there.
  g_dbus_connection_register_object(watcher.bus, "/StatusNotifierWatcher", node->interfaces[0],
                                    &vtable, &watcher, nullptr, nullptr);
  GIOChannel* input = g_io_channel_unix_new(0);
  // G_IO_HUP is watched too, so that on_input also wakes when the input closes with no data left.
  g_io_add_watch(input, GIOCondition(G_IO_IN | G_IO_HUP), on_input, &watcher);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  // With DO_NOT_QUEUE a name that is already taken leads to the second callback, which ends the
  // loop and the process with status 1. The first callback prints the "ready" line, after which
  // items can register.
  g_bus_own_name_on_connection(
      watcher.bus, kName, G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
      [](GDBusConnection*, const gchar*, gpointer) {
        emit({{"ready", true}});
      },
      [](GDBusConnection*, const gchar*, gpointer loop) {
        std::fprintf(stderr, "status_watcher: could not own the name\n");
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
      },
      loop, nullptr);
  g_main_loop_run(loop);
  return 1;
}
