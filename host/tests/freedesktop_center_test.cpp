/*
 * Runs the freedesktop notification backend against a real D-Bus daemon on a private bus, with a
 * small server that records calls and delays its capabilities answer. The server lives on its own
 * thread and main context, while the client's callbacks run only when a test turns the default
 * main context. Each test makes the server first, then the centre, and waits on conditions with a
 * time limit. Before the bus goes down the centre must be released and the context turned until it
 * is really gone.
 */
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "notifications/freedesktop_notification_center.hpp"

namespace zentrel::notifications {
namespace {

using namespace std::chrono_literals;

// Argument types must agree with what on_call() unpacks: the body is child 4 of Notify, the
// actions child 5 and the timeout child 7.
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
  </interface>
</node>)XML";

struct ServerCall {
  std::string method;
  std::string body;
  int expire_timeout = 0;
  // Flat list as sent on the bus, with keys and labels taking turns.
  std::vector<std::string> actions;
};

/// Runs the client's side (the default main context) until `done` holds, for ten seconds at most.
void run_default_context_until(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + 10s;
  // Running out of time is not reported here; the caller's own expectations fail afterwards.
  while (!done() && std::chrono::steady_clock::now() < until) {
    // Dispatches whatever is ready without blocking. A blocking iteration could sleep past the
    // deadline, since `done` may depend on the server's thread and not on an event of this
    // context.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    std::this_thread::sleep_for(5ms);
  }
}

/// A notification server on a private bus, run on its own thread. It keeps the capabilities
/// question unanswered until the test answers it, as a slow or starting server would.
class HeldCapabilitiesServer {
 public:
  // g_test_dbus_up() also points the session bus address of this process at the private bus, which
  // is how a centre made afterwards ends up on it.
  HeldCapabilitiesServer() : bus_(g_test_dbus_new(G_TEST_DBUS_NONE)) {
    g_test_dbus_up(bus_);
    thread_ = std::thread([this] { serve(); });
    std::unique_lock lock(mutex_);
    // Returns only once the name is owned. That callback is dispatched by the running loop, so by
    // then `connection_` and `loop_` are set and can be read from the test's thread.
    changed_.wait(lock, [this] { return owned_; });
  }
  ~HeldCapabilitiesServer() {
    // The loop is surely running by now, so the request to quit cannot come too early. The thread
    // must be joined before the bus goes down, because it closes its own connection on the way
    // out.
    g_main_loop_quit(loop_);
    thread_.join();
    g_test_dbus_down(bus_);
    g_object_unref(bus_);
  }
  HeldCapabilitiesServer(const HeldCapabilitiesServer&) = delete;
  HeldCapabilitiesServer& operator=(const HeldCapabilitiesServer&) = delete;

  // Call it after wait_for_calls(1): the question is stored and recorded under the same lock, so
  // once the call is visible there is an invocation to answer.
  void answer_capabilities(bool body_markup, bool actions = false) {
    GDBusMethodInvocation* invocation = nullptr;
    {
      const std::lock_guard lock(mutex_);
      // Taking the invocation out leaves null behind, since replying consumes it and serve() would
      // otherwise answer it a second time on shutdown.
      invocation = std::exchange(held_, nullptr);
    }
    ASSERT_NE(invocation, nullptr);
    GVariantBuilder caps;
    g_variant_builder_init(&caps, G_VARIANT_TYPE("as"));
    g_variant_builder_add(&caps, "s", "body");
    if (body_markup) g_variant_builder_add(&caps, "s", "body-markup");
    if (actions) g_variant_builder_add(&caps, "s", "actions");
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(as)", &caps));
  }

  /// Emits a signal of the server's interface from the server's own connection, or from another
  /// peer on the same bus that only pretends to be the server.
  void emit(const char* signal, GVariant* parameters, bool from_server = true) {
    GDBusConnection* connection = connection_;
    GDBusConnection* impostor = nullptr;
    if (!from_server) {
      // A separate connection gets a unique bus name of its own, so the client sees a sender that
      // does not own the notifications name.
      impostor = g_dbus_connection_new_for_address_sync(
          g_test_dbus_get_bus_address(bus_),
          static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                            G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
          nullptr, nullptr, nullptr);
      connection = impostor;
    }
    // The null destination makes this a broadcast, which reaches whoever subscribed to the signal.
    // The call also takes over the floating `parameters`.
    g_dbus_connection_emit_signal(connection, nullptr, "/org/freedesktop/Notifications",
                                  "org.freedesktop.Notifications", signal, parameters, nullptr);
    // Writes the signal out before returning; for the impostor this has to happen before its
    // connection is closed.
    g_dbus_connection_flush_sync(connection, nullptr, nullptr);
    if (impostor != nullptr) {
      g_dbus_connection_close_sync(impostor, nullptr, nullptr);
      g_object_unref(impostor);
    }
  }

  // Returns a copy, so the caller can inspect it while the server's thread goes on recording.
  std::vector<ServerCall> calls() {
    const std::lock_guard lock(mutex_);
    return calls_;
  }

  void run_client_until(const std::function<bool()>& done) { run_default_context_until(done); }

  // Returns whatever has arrived once `count` calls are in or time is up, so the result can be
  // shorter or longer than asked.
  std::vector<ServerCall> wait_for_calls(std::size_t count) {
    run_client_until([&] { return calls().size() >= count; });
    return calls();
  }

 private:
  void serve() {
    GMainContext* context = g_main_context_new();
    // Object calls and name callbacks go to the context that is the thread's default at
    // registration. It has to be pushed before those steps, or they would land in the client's
    // context.
    g_main_context_push_thread_default(context);
    loop_ = g_main_loop_new(context, FALSE);
    // A connection of its own and not the process-wide shared one, so server and client are
    // different peers although they share a process.
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        g_test_dbus_get_bus_address(bus_),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    static const GDBusInterfaceVTable vtable = {&on_call, nullptr, nullptr, {}};
    connection_ = connection;
    g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications",
                                      node->interfaces[0], &vtable, this, nullptr, nullptr);
    const guint name = g_bus_own_name_on_connection(
        connection, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE,
        [](GDBusConnection*, const gchar*, gpointer self) {
          auto* server = static_cast<HeldCapabilitiesServer*>(self);
          const std::lock_guard lock(server->mutex_);
          server->owned_ = true;
          server->changed_.notify_all();
        },
        nullptr, this, nullptr);
    g_main_loop_run(loop_);
    g_bus_unown_name(name);
    // A test may end without answering the question. An empty list settles the invocation here
    // while the connection is still open.
    if (held_ != nullptr)
      g_dbus_method_invocation_return_value(held_, g_variant_new("(as)", nullptr));
    g_dbus_connection_close_sync(connection, nullptr, nullptr);
    g_object_unref(connection);
    g_dbus_node_info_unref(node);
    g_main_loop_unref(loop_);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
  }

  static void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                      const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                      gpointer self) {
    auto* server = static_cast<HeldCapabilitiesServer*>(self);
    // Held for the whole call, so that a test never sees a recorded call whose effects are only
    // half in place.
    const std::lock_guard lock(server->mutex_);
    ServerCall call{method, "", 0, {}};
    if (g_str_equal(method, "GetCapabilities")) {
      // Kept without a reply until answer_capabilities() or the shutdown in serve().
      server->held_ = invocation;
    } else if (g_str_equal(method, "Notify")) {
      const gchar* body = nullptr;
      // "&s" borrows the text from `parameters`, so it is copied into the record before this
      // function returns.
      g_variant_get_child(parameters, 4, "&s", &body);
      g_variant_get_child(parameters, 7, "i", &call.expire_timeout);
      call.body = body;
      GVariantIter* actions = nullptr;
      const gchar* action = nullptr;
      // "as" allocates an iterator, which has to be freed after the loop.
      g_variant_get_child(parameters, 5, "as", &actions);
      while (g_variant_iter_next(actions, "&s", &action)) call.actions.emplace_back(action);
      g_variant_iter_free(actions);
      // The id counts the calls recorded before this one: with GetCapabilities as the only earlier
      // call, the first Notify gets 101 and the next one 102.
      g_dbus_method_invocation_return_value(
          invocation, g_variant_new("(u)", guint32(100 + server->calls_.size())));
    } else {
      g_dbus_method_invocation_return_value(invocation, nullptr);
    }
    server->calls_.push_back(std::move(call));
  }

  GTestDBus* bus_;
  GDBusConnection* connection_ = nullptr;
  // Started in the constructor's body, when the members declared below it already exist.
  std::thread thread_;
  GMainLoop* loop_ = nullptr;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool owned_ = false;
  // The unanswered GetCapabilities call, or null when there is none; passed between the two
  // threads under `mutex_`.
  GDBusMethodInvocation* held_ = nullptr;
  std::vector<ServerCall> calls_;
};

std::vector<std::string> methods(const std::vector<ServerCall>& calls) {
  std::vector<std::string> names;
  for (const auto& call : calls) names.push_back(call.method);
  return names;
}

TEST(FreedesktopBackend, AReminderWaitsForTheCapabilitiesAskedOnceAndStaysUntilClosed) {
  HeldCapabilitiesServer server;
  auto center = make_freedesktop_notification_center("com.zentrel.app");
  center->add("zentrel-1", "Time to move!", "Next: <b>Lunges</b> & more", {}, [](auto) {});
  // The reminder was added before this point, yet only the question is on the bus: Notify has to
  // wait for the answer.
  EXPECT_EQ(methods(server.wait_for_calls(1)), std::vector<std::string>{"GetCapabilities"});

  server.answer_capabilities(true);
  auto calls = server.wait_for_calls(2);
  ASSERT_EQ(methods(calls), (std::vector<std::string>{"GetCapabilities", "Notify"}));
  // The server announced body-markup, so the characters it would read as tags are sent escaped and
  // the user sees them as typed.
  EXPECT_EQ(calls[1].body, "Next: &lt;b&gt;Lunges&lt;/b&gt; &amp; more");
  // In the desktop notification protocol a timeout of zero means that the notification does not
  // expire by itself.
  EXPECT_EQ(calls[1].expire_timeout, 0);

  // Asked once: the next reminder goes straight out.
  center->add("zentrel-2", "Time to move!", "Next: Squats", {}, [](auto) {});
  EXPECT_EQ(methods(server.wait_for_calls(3)),
            (std::vector<std::string>{"GetCapabilities", "Notify", "Notify"}));

  // The bus goes down only once the centre, which answers keep alive, has let go of it.
  const std::weak_ptr<NotificationCenter> gone = center;
  center.reset();
  // The weak pointer expires only when the last pending answer has dropped its reference, and
  // those answers need the context to be turned.
  server.run_client_until([&] { return gone.expired(); });
}

TEST(FreedesktopBackend, ActionsOnlyWhereAnnouncedAndAnswersBelievedOnlyFromTheServer) {
  HeldCapabilitiesServer server;
  auto center = make_freedesktop_notification_center("com.zentrel.app");
  std::vector<std::pair<std::string, std::string>> invoked;
  center->set_action_handler(
      [&](const std::string& id, const std::string& action) { invoked.emplace_back(id, action); });
  const std::vector<NotificationAction> actions = {{"go", "Start break"},
                                                   {"snooze", "Snooze 5 min"}};
  // Added before the capabilities are known, so the choice to send the actions has to be made when
  // the answer comes.
  center->add("zentrel-1", "Time to move!", "Next: Squats", actions, [](auto) {});
  server.wait_for_calls(1);
  server.answer_capabilities(false, true);
  auto calls = server.wait_for_calls(2);
  ASSERT_EQ(calls.size(), 2u);
  // Each action becomes a key and a label. A "default" pair with no label goes first, for a click
  // on the notification itself.
  EXPECT_EQ(calls[1].actions, (std::vector<std::string>{"default", "", "go", "Start break",
                                                        "snooze", "Snooze 5 min"}));
  const guint32 shown = 101;  // the server's id for the second call it saw

  // Only the owner of the server's name speaks for it, and only about reminders of ours.
  using Invoked = std::vector<std::pair<std::string, std::string>>;
  // Two signals to be ignored come before the one to be accepted: the first has the wrong sender,
  // the second an id that was never handed out. If the unknown id were believed, its "go" would
  // stand ahead of "default" in the list.
  server.emit("ActionInvoked", g_variant_new("(us)", shown, "go"), false);
  server.emit("ActionInvoked", g_variant_new("(us)", 7u, "go"));
  server.emit("ActionInvoked", g_variant_new("(us)", shown, "default"));
  server.run_client_until([&] { return !invoked.empty(); });
  EXPECT_EQ(invoked, (Invoked{{"zentrel-1", "default"}}));

  // A forged closing must not make the client forget the reminder; the "go" that follows still has
  // to arrive.
  server.emit("NotificationClosed", g_variant_new("(uu)", shown, 2u), false);
  server.emit("ActionInvoked", g_variant_new("(us)", shown, "go"));
  server.run_client_until([&] { return invoked.size() >= 2; });
  EXPECT_EQ(invoked, (Invoked{{"zentrel-1", "default"}, {"zentrel-1", "go"}}));

  // Closed by the server: no more actions from it, and nothing left for us to close.
  server.emit("NotificationClosed", g_variant_new("(uu)", shown, 2u));
  // Ignored, as 101 is closed by now. The wait below ends on the "snooze" of the second reminder,
  // so a relayed one for the first would show up as an extra entry.
  server.emit("ActionInvoked", g_variant_new("(us)", shown, "snooze"));
  center->add("zentrel-2", "Time to move!", "Next: Squats", actions, [](auto) {});
  server.wait_for_calls(3);
  // The second Notify was answered after two recorded calls, so its id is 102, or `shown + 1`.
  server.emit("ActionInvoked", g_variant_new("(us)", shown + 1, "snooze"));
  server.run_client_until([&] { return invoked.size() >= 3; });
  EXPECT_EQ(invoked,
            (Invoked{{"zentrel-1", "default"}, {"zentrel-1", "go"}, {"zentrel-2", "snooze"}}));
  // The server has already closed this one, so no call goes out for it; the single
  // CloseNotification expected below belongs to the second reminder.
  center->remove_delivered("zentrel-1");
  center->remove_delivered("zentrel-2");
  EXPECT_EQ(methods(server.wait_for_calls(4)),
            (std::vector<std::string>{"GetCapabilities", "Notify", "Notify", "CloseNotification"}));

  const std::weak_ptr<NotificationCenter> gone = center;
  center.reset();
  server.run_client_until([&] { return gone.expired(); });
}

TEST(FreedesktopBackend, ServerWithoutActionsGetsPlainReminders) {
  HeldCapabilitiesServer server;
  auto center = make_freedesktop_notification_center("com.zentrel.app");
  center->add("zentrel-1", "Time to move!", "Next: Squats", {{"go", "Start break"}}, [](auto) {});
  server.wait_for_calls(1);
  // Only the body markup is announced, so the action given to add() must be left out of the call.
  server.answer_capabilities(true);
  const auto calls = server.wait_for_calls(2);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[1].actions.empty());
  const std::weak_ptr<NotificationCenter> gone = center;
  center.reset();
  server.run_client_until([&] { return gone.expired(); });
}

TEST(FreedesktopBackend, AllowedWithAServerAndDeniedWithoutOne) {
  // Makes a fresh centre for each question and waits until it is gone, so that nothing holds on to
  // the current bus when the caller takes it down. An empty result means that no answer came in
  // time, and it equals neither expected status.
  const auto status = [] {
    auto center = make_freedesktop_notification_center("com.zentrel.app");
    std::optional<int> answer;
    center->authorization_status([&](int value) { answer = value; });
    run_default_context_until([&] { return answer.has_value(); });
    const std::weak_ptr<NotificationCenter> gone = center;
    center.reset();
    run_default_context_until([&] { return gone.expired(); });
    return answer;
  };
  {
    HeldCapabilitiesServer server;
    // Nobody answers the capabilities question while this runs, so the status has to come without
    // it. The enclosing block takes this server's bus down before the next one starts.
    EXPECT_EQ(status(), static_cast<int>(AuthorizationStatus::Authorized));
  }
  // A bus where nothing owns the name and no service file could start it.
  GTestDBus* bus = g_test_dbus_new(G_TEST_DBUS_NONE);
  g_test_dbus_up(bus);
  EXPECT_EQ(status(), static_cast<int>(AuthorizationStatus::Denied));
  g_test_dbus_down(bus);
  g_object_unref(bus);
}

}  // namespace
}  // namespace zentrel::notifications
