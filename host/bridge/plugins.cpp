/*
 * Handles opening addresses, web-style notifications, restarting and releasing resources. Each
 * handler compares the command name and passes the work to the function or object it was built
 * with. Replies are settled before `handle` returns, with two exceptions: permission questions are
 * answered through the worker pool and the main thread, and a restart is left unanswered.
 */
#include "bridge/plugins.hpp"

#include "bridge/command_router.hpp"

namespace zentrel::bridge {

// The listener sits on the window without capture, so handlers on the page's elements run first
// and a click they cancel is left alone. `closest` also finds the link when the click lands on an
// element inside it.
std::vector<std::string> OpenerPlugin::document_start_scripts() const {
  // A primary click on a link meant for a new window (target _blank, or Ctrl/Shift held) goes
  // to the system's handler instead of the web view, for the schemes a desktop opens.
  return {R"JS((() => {
  const schemes = new Set(['http:', 'https:', 'mailto:', 'tel:']);
  window.addEventListener('click', (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const link = event.target instanceof Element ? event.target.closest('a[href]') : null;
    if (!link) return;
    const url = new URL(link.href, document.baseURI);
    if (!schemes.has(url.protocol)) return;
    if (link.target !== '_blank' && !event.ctrlKey && !event.shiftKey) return;
    event.preventDefault();
    window.__ZENTREL__?.invoke('plugin:opener|open_url', { url: url.href }).catch(() => {});
  });
})();)JS"};
}

void OpenerPlugin::handle(std::string_view command, const Json& args, const ReplyPtr& reply) {
  if (command != "open_url") {
    reply->reject(unknown_command_error("plugin:opener|" + std::string(command)));
    return;
  }
  std::string error;
  // `at` and `get` throw when `url` is missing or not a text; the grant check in the router rules
  // both out before this runs.
  if (open_(args.at("url").get<std::string>(), error)) {
    reply->resolve(nullptr);
  } else {
    reply->reject("could not open the address: " + error);
  }
}

namespace {

std::optional<std::string> text_field(const Json& object, const char* name) {
  if (!object.is_object()) return std::nullopt;
  const auto it = object.find(name);
  return it != object.end() && it->is_string() ? std::optional(it->get<std::string>())
                                               : std::nullopt;
}

}  // namespace

void NotificationPlugin::handle(std::string_view command, const Json& args, const ReplyPtr& reply) {
  if (command == "notify" || command == "show") {
    // `contains` comes first because `[]` on a const JSON object requires the key to exist.
    const Json options =
        args.is_object() && args.contains("options") ? args["options"] : Json::object();
    const auto title = text_field(options, "title");
    if (!title) {
      reply->reject("invalid argument `options.title` for `plugin:notification|" +
                    std::string(command) + "`: a text is required");
      return;
    }
    // A missing or mistyped body becomes an empty text instead of an error, unlike in
    // `show_notification`.
    service_->send(*title, text_field(options, "body").value_or(""));
    reply->resolve(nullptr);
    return;
  }
  const bool asks = command == "request_permission";
  if (asks || command == "permission_state" || command == "is_permission_granted" ||
      command == "check_permissions") {
    const bool as_bool = command == "is_permission_granted";
    auto answer = [post = post_to_main_, reply, as_bool](std::string text) {
      post([reply, as_bool, text = std::move(text)] {
        // Only the exact text `granted` becomes true; the other permission commands pass the text
        // on as it is.
        reply->resolve(as_bool ? Json(text == "granted") : Json(text));
      });
    };
    pool_->post([service = service_, asks,
                 answer] { answer(asks ? service->request() : service->state()); },
                [answer] { answer("granted"); });
    return;
  }
  // Channels, listeners and pending lists have no meaning for the one reminder Zentrel keeps.
  reply->resolve(nullptr);
}

void ProcessPlugin::handle(std::string_view command, const Json&, const ReplyPtr& reply) {
  if (command != "restart") {
    reply->reject(unknown_command_error("plugin:process|" + std::string(command)));
    return;
  }
  // The call is never answered: the process is replaced.
  pending_ = reply;
  // The reply is stored before this call, so it is still held if the restart happens only after
  // `handle` returns.
  restart_();
}

void ResourcesPlugin::handle(std::string_view command, const Json& args, const ReplyPtr& reply) {
  if (command != "close") {
    reply->reject(unknown_command_error("plugin:resources|" + std::string(command)));
    return;
  }
  const auto rid = args.is_object() ? args.find("rid") : args.end();
  // The tests run left to right, so `rid` is dereferenced only when it was found.
  if (!args.is_object() || rid == args.end() || !is_resource_id(*rid)) {
    reply->reject(
        "invalid argument `rid` for command `plugin:resources|close`: a resource number is "
        "required");
    return;
  }
  table_->close(rid->get<ResourceTable::Rid>());
  reply->resolve(nullptr);
}

}  // namespace zentrel::bridge
