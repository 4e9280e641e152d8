/*
 * Tells the page whether to be quiet and why. Two flags are folded into one message, which goes to
 * the listening channel on `listen` and again when its content changes. `configure` passes the
 * watch switch on and, when that is off, resets both flags.
 */
#include "bridge/quiet_plugin.hpp"

#include "bridge/command_router.hpp"

namespace zentrel::bridge {

Json QuietChannel::message() const {
  // Full screen is named first: it is what the person sees.
  if (fullscreen_) return Json{{"quiet", true}, {"reason", "fullscreen"}};
  if (do_not_disturb_) return Json{{"quiet", true}, {"reason", "dnd"}};
  return Json{{"quiet", false}, {"reason", nullptr}};
}

void QuietChannel::listen(std::string channel) {
  channel_ = std::move(channel);
  send_(*channel_, message());
}

void QuietChannel::set(bool& field, bool on) {
  if (field == on) return;
  const Json before = message();
  field = on;
  const Json after = message();
  // The flag is updated even with no listener, since `listen` sends the current state later. With
  // full screen on, switching do-not-disturb on leaves the message the same and sends nothing;
  // when full screen then ends, the reason becomes `dnd` and is sent.
  if (channel_ && after != before) send_(*channel_, after);
}

void QuietChannel::clear() {
  fullscreen(false);
  do_not_disturb(false);
}

void QuietPlugin::handle(std::string_view command, const Json& args, const ReplyPtr& reply) {
  if (command == "listen") {
    const auto channel =
        args.is_object() && args.contains("channel") ? channel_id(args["channel"]) : std::nullopt;
    if (!channel) {
      reply->reject(
          "invalid argument `channel` for command `plugin:quiet|listen`: a channel is required");
      return;
    }
    // The answer first, so the interface knows it listens before the first state arrives.
    reply->resolve(nullptr);
    channel_->listen(*channel);
    return;
  }
  if (command == "configure") {
    const auto watch = args.is_object() ? args.find("watch") : args.end();
    if (!args.is_object() || watch == args.end() || !watch->is_boolean()) {
      reply->reject(
          "invalid argument `watch` for command `plugin:quiet|configure`: true or false is "
          "required");
      return;
    }
    watch_(watch->get<bool>());
    // Clearing follows the switch, so a state set up to that point is reset too and the page is
    // not left quiet.
    if (!watch->get<bool>()) channel_->clear();
    reply->resolve(nullptr);
    return;
  }
  reply->reject(unknown_command_error("plugin:quiet|" + std::string(command)));
}

}  // namespace zentrel::bridge
