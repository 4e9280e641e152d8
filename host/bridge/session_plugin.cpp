/*
 * Turns session events and reminder actions into JSON messages on one interface channel, and
 * handles the two commands that set this up. `listen` stores the channel id in the shared
 * SessionChannel, and a second `listen` replaces the first. `configure` hands its flag to the
 * watch callback and keeps no copy.
 */
#include "bridge/session_plugin.hpp"

#include "bridge/command_router.hpp"

namespace zentrel::bridge {

void SessionChannel::send(const Json& message) const {
  if (channel_) send_(*channel_, message);
}

void SessionChannel::send(const session::SessionEvent& event) const {
  using Kind = session::SessionEvent::Kind;
  // Back reuses the `away` kind with the flag turned off, so a listener tracks both edges under
  // one kind. `awayMs` is the plain `count()` of `away_for`, sent without a unit conversion.
  switch (event.kind) {
    case Kind::Wake:
      return send(Json{{"kind", "wake"}});
    case Kind::Away:
      return send(Json{{"kind", "away"}, {"away", true}});
    case Kind::Back:
      return send(Json{{"kind", "away"}, {"away", false}, {"awayMs", event.away_for.count()}});
  }
}

void SessionChannel::reminder_action(const std::string& action) const {
  if (action != "default" && action != "go" && action != "snooze") return;
  if (action != "snooze" && present_window_) present_window_();
  send(Json{{"kind", "reminder"}, {"action", action}});
}

void SessionPlugin::handle(std::string_view command, const Json& args, const ReplyPtr& reply) {
  if (command == "listen") {
    const auto channel =
        args.is_object() && args.contains("channel") ? channel_id(args["channel"]) : std::nullopt;
    if (!channel) {
      reply->reject(
          "invalid argument `channel` for command `plugin:session|listen`: a channel is required");
      return;
    }
    channel_->listen(*channel);
    reply->resolve(nullptr);
    return;
  }
  if (command == "configure") {
    // For a non-object, `end()` is just a placeholder; the `is_object` test below must stay first.
    const auto watch = args.is_object() ? args.find("watchAway") : args.end();
    if (!args.is_object() || watch == args.end() || !watch->is_boolean()) {
      reply->reject(
          "invalid argument `watchAway` for command `plugin:session|configure`: true or false is "
          "required");
      return;
    }
    watch_away_(watch->get<bool>());
    reply->resolve(nullptr);
    return;
  }
  reply->reject(unknown_command_error("plugin:session|" + std::string(command)));
}

}  // namespace zentrel::bridge
