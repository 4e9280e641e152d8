/*
 * Carries calls from the page's script to a native handler and channel events back to the page.
 * The object from bridge_script() posts {cmd, args, options}; on_message() parses that and passes
 * it on with a reply that wraps WebKit's own, and an answer given on a worker is posted to the
 * main loop. deliver_channel_event() runs the page's deliver function, which looks up the
 * channel's listener. confine_navigation() separately decides which addresses the view may load.
 */
#include "shell/wkg_bridge.hpp"

#include <memory>

#include "bridge/bridge_call.hpp"
#include "shell/gobject_ptr.hpp"

namespace zentrel::shell {
namespace {

// Must match the signal detail in connect_bridge() and the messageHandlers property in
// bridge_script().
constexpr const char* kHandlerName = "zentrel";

/// Answers one call through WebKit's reply object. Only ever used on the main thread.
class ScriptReply final : public bridge::Reply {
 public:
  // Holds references of its own, so the call can be answered long after the signal handler has
  // returned.
  ScriptReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)), context_(retain(context)) {}
  ~ScriptReply() override { webkit_script_message_reply_unref(reply_); }
  ScriptReply(const ScriptReply&) = delete;
  ScriptReply& operator=(const ScriptReply&) = delete;

  void resolve(const bridge::Json& value) override {
    // The value crosses as JSON text and is parsed in the context the message came from.
    auto result = adopt(jsc_value_new_from_json(context_.get(), value.dump().c_str()));
    webkit_script_message_reply_return_value(reply_, result.get());
  }
  void reject(const std::string& error) override {
    webkit_script_message_reply_return_error_message(reply_, error.c_str());
  }

 private:
  WebKitScriptMessageReply* reply_;
  GObjectPtr<JSCContext> context_;
};

/// Hands the answer back to the main thread when it comes from a worker.
class MainThreadReply final : public bridge::Reply {
 public:
  MainThreadReply(std::unique_ptr<ScriptReply> inner, bridge::PostToMain post)
      : inner_(std::move(inner)), post_(std::move(post)) {}
  ~MainThreadReply() override {
    // The last holder may be a worker thread; WebKit's reply must be released on the main one.
    if (inner_ && !g_main_context_is_owner(g_main_context_default())) {
      // The task does nothing but carry the reply. It is held by a shared_ptr because
      // std::function needs copyable captures, which a unique_ptr is not.
      post_([inner = std::shared_ptr<ScriptReply>(std::move(inner_))] {});
    }
  }
  MainThreadReply(const MainThreadReply&) = delete;
  MainThreadReply& operator=(const MainThreadReply&) = delete;
  void resolve(const bridge::Json& value) override {
    // The value is copied into the closure, since a posted answer runs after the caller's argument
    // may be gone.
    hop([value](ScriptReply& r) { r.resolve(value); });
  }
  void reject(const std::string& error) override {
    hop([error](ScriptReply& r) { r.reject(error); });
  }

 private:
  // Meant for one answer per reply: the posted path moves inner_ away, which also tells the
  // destructor that nothing is left to hand over.
  void hop(std::function<void(ScriptReply&)> answer) {
    // A thread owns the context while it runs the loop, so outside the loop even the main thread
    // takes the posting path.
    if (g_main_context_is_owner(g_main_context_default())) {
      answer(*inner_);
      return;
    }
    // Replying from another thread crashes WebKit; the reply object moves to the main loop.
    auto inner = std::shared_ptr<ScriptReply>(std::move(inner_));
    post_([inner, answer = std::move(answer)] { answer(*inner); });
  }
  std::unique_ptr<ScriptReply> inner_;
  bridge::PostToMain post_;
};

// The view is kept as a plain pointer without a reference, so it has to outlive the signal
// connection that owns this binding.
struct BridgeBinding {
  WebKitWebView* view;
  std::string own_scheme;
  CallHandler handler;
  bridge::PostToMain post;
};

bool is_own_origin(const char* uri, const std::string& scheme) {
  if (uri == nullptr) return false;
  const GCharPtr uri_scheme(g_uri_parse_scheme(uri));
  return uri_scheme && scheme == uri_scheme.get();
}

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                    gpointer user_data) {
  auto* binding = static_cast<BridgeBinding*>(user_data);
  // Shared ownership lets the handler keep the answer and use it after this function returns.
  auto answer = std::make_shared<bridge::OnceReply>(std::make_unique<MainThreadReply>(
      std::make_unique<ScriptReply>(reply, jsc_value_get_context(message)), binding->post));

  // Every frame of the view shares the handler, but the view only ever shows our own origin
  // (see confine_navigation); the main frame's address is checked on each call as well.
  bridge::Sender sender{"main",
                        is_own_origin(webkit_web_view_get_uri(binding->view), binding->own_scheme)};
  const GCharPtr json(jsc_value_to_json(message, 0));
  // A value with no JSON form, such as undefined, gives a null string; the text "null" sends it
  // down the same parsing path.
  const auto call = bridge::parse_call(json ? json.get() : "null");
  if (!call) {
    answer->reject("malformed call: expected {cmd, args}");
    return TRUE;
  }
  binding->handler(sender, call->command, call->args, answer);
  // TRUE tells WebKit that the message is handled, even when the answer comes later.
  return TRUE;
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer user_data) {
  const auto& scheme = *static_cast<std::string*>(user_data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // Response decisions go to the default; the cast below is valid just for navigation decisions.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // about:blank and about:srcdoc frames inherit the origin of the document that made them.
  if (is_own_origin(uri, scheme) || g_str_has_prefix(uri, "about:")) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

}  // namespace

std::string bridge_script() {
  // The object is frozen and its property locked, so page code cannot swap out the functions. A
  // channel has one listener: a second listen() replaces the first, and a message for a channel
  // without one is dropped.
  return R"JS((() => {
  const post = (message) => window.webkit.messageHandlers.zentrel.postMessage(message);
  const listeners = new Map();
  const bridge = Object.freeze({
    invoke: (cmd, args = {}, options) => post({ cmd, args, options: options ?? null }),
    listen: (channel, callback) => { listeners.set(String(channel), callback); },
    unlisten: (channel) => { listeners.delete(String(channel)); },
    deliver: (channel, message) => { listeners.get(String(channel))?.(message); },
  });
  Object.defineProperty(window, '__ZENTREL__', { value: bridge, writable: false, configurable: false, enumerable: false });
})();)JS";
}

void connect_bridge(WebKitUserContentManager* content, WebKitWebView* view,
                    const std::string& own_scheme, const CallHandler& handler,
                    const bridge::PostToMain& post) {
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kHandlerName,
                                                                         nullptr);
  // The binding lives as long as the signal connection, which frees it.
  auto binding = std::make_unique<BridgeBinding>(BridgeBinding{view, own_scheme, handler, post});
  g_signal_connect_data(
      content, "script-message-with-reply-received::zentrel", G_CALLBACK(on_message),
      binding.release(),
      [](gpointer data, GClosure*) {
        std::unique_ptr<BridgeBinding>(static_cast<BridgeBinding*>(data));
      },
      G_CONNECT_DEFAULT);
}

void deliver_channel_event(WebKitWebView* view, const std::string& channel,
                           const bridge::Json& message) {
  // Dumping the channel as JSON quotes and escapes it, so a name like a"b becomes "a\"b" and
  // cannot end the string literal early.
  const std::string script =
      "window.__ZENTREL__.deliver(" + bridge::Json(channel).dump() + ", " + message.dump() + ");";
  // The length -1 marks a null-terminated script. With no callback, a script that fails, for
  // example before the bridge object exists, goes unreported.
  webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                      nullptr);
}

void confine_navigation(WebKitWebView* view, const std::string& own_scheme) {
  // The handler gets its own heap copy of the scheme, freed with the connection, so the caller's
  // string need not live on.
  g_signal_connect_data(
      view, "decide-policy", G_CALLBACK(on_decide_policy),
      std::make_unique<std::string>(own_scheme).release(),
      [](gpointer data, GClosure*) {
        std::unique_ptr<std::string>(static_cast<std::string*>(data));
      },
      G_CONNECT_DEFAULT);
}

}  // namespace zentrel::shell
