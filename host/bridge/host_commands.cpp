/*
 * Answers the commands that carry no `plugin:` prefix. `handle` compares the name, checks the
 * arguments and calls the notification service directly for showing and closing. The two
 * permission commands go through `answer_permission`, which asks the service on the worker pool
 * and posts the text back, so their reply can still be open when `handle` returns.
 */
#include "bridge/host_commands.hpp"

#include <optional>
#include <string>
#include <vector>

namespace zentrel::bridge {
namespace {

// Gives nothing for a missing name, a value of another type, or `args` that is no object; an empty
// text is a valid result.
std::optional<std::string> text_argument(const Json& args, const char* name) {
  if (!args.is_object()) return std::nullopt;
  const auto it = args.find(name);
  if (it == args.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

/// The reminder's optional buttons: [{id: "go" | "snooze", label: text}]. Null when mistyped.
std::optional<std::vector<notifications::NotificationAction>> actions_argument(const Json& args) {
  std::vector<notifications::NotificationAction> actions;
  const auto list = args.find("actions");
  // A missing list means no buttons, while an explicit null is not an array and is refused.
  if (list == args.end()) return actions;
  if (!list->is_array()) return std::nullopt;
  for (const auto& entry : *list) {
    const auto id = text_argument(entry, "id");
    const auto label = text_argument(entry, "label");
    // One bad entry refuses the whole list, so no reminder is shown with only part of its buttons.
    if (!id || (*id != "go" && *id != "snooze") || !label) return std::nullopt;
    actions.push_back({*id, *label});
  }
  return actions;
}

}  // namespace

std::string argument_error(std::string_view command, std::string_view argument) {
  return "invalid argument `" + std::string(argument) + "` for command `" + std::string(command) +
         "`: a text is required";
}

HostCommands::HostCommands(std::shared_ptr<notifications::NotificationService> service,
                           std::shared_ptr<WorkerPool> pool, PostToMain post_to_main)
    : service_(std::move(service)),
      pool_(std::move(pool)),
      post_to_main_(std::move(post_to_main)) {}

// True means the name was recognised, even when the call was rejected. On false the router rejects
// the reply itself, so a branch that has answered must return true.
bool HostCommands::handle(std::string_view name, const Json& args, const ReplyPtr& reply) {
  // Exact names only: std::string_view compares length first, then bytes.
  if (name == "show_notification") {
    const auto title = text_argument(args, "title");
    if (!title) {
      reply->reject(argument_error(name, "title"));
      return true;
    }
    const auto body = text_argument(args, "body");
    if (!body) {
      reply->reject(argument_error(name, "body"));
      return true;
    }
    // This reads `args` without an object test and relies on the title check above, which fails
    // for anything but an object.
    const auto actions = actions_argument(args);
    if (!actions) {
      reply->reject("invalid argument `actions` for command `" + std::string(name) +
                    "`: a list of {id: \"go\" or \"snooze\", label: text} is required");
      return true;
    }
    reply->resolve(service_->show_notification(*title, *body, *actions));
    return true;
  }
  if (name == "close_notification") {
    service_->close();
    reply->resolve(nullptr);
    return true;
  }
  if (name == "notification_permission") {
    answer_permission(false, reply);
    return true;
  }
  if (name == "request_notification_permission") {
    answer_permission(true, reply);
    return true;
  }
  return false;
}

void HostCommands::answer_permission(bool request, const ReplyPtr& reply) {
  auto answer = [post = post_to_main_, reply](std::string text) {
    post([reply, text = std::move(text)] { reply->resolve(text); });
  };
  pool_->post([service = service_, request,
               answer] { answer(request ? service->request() : service->state()); },
              // A task that failed answers as an unanswerable centre would.
              [answer] { answer("granted"); });
}

}  // namespace zentrel::bridge
