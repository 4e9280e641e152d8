/*
 * Validates the menu and close settings the interface sends, drives the status icon with them, and
 * reports menu clicks back. A `set_menu` call is parsed in full before the icon is created or
 * changed, so a bad call leaves the shown menu as it was. `configure` decides what closing the
 * window does and stores the notice that `on_hidden` may later post. Clicks reach `on_item`, which
 * handles two items itself and sends the others to the channel from `listen`; without a channel
 * they are dropped.
 */
#include "bridge/tray_plugin.hpp"

#include <array>
#include <utility>

#include "bridge/command_router.hpp"

namespace zentrel::bridge {
namespace {

using shell::StatusIconPhase;
using shell::StatusMenuItem;

// Six phases map onto four icons: `snoozed` shares the alert icon and `back` the exercising one.
// Matching is exact and case-sensitive, and an unknown name gives no icon, which the caller turns
// into an error.
std::optional<StatusIconPhase> phase_icon(std::string_view phase) {
  static constexpr std::array<std::pair<std::string_view, StatusIconPhase>, 6> kPhases{{
      {"idle", StatusIconPhase::kIdle},
      {"working", StatusIconPhase::kWorking},
      {"alert", StatusIconPhase::kAlert},
      {"snoozed", StatusIconPhase::kAlert},
      {"exercising", StatusIconPhase::kExercising},
      {"back", StatusIconPhase::kExercising},
  }};
  for (const auto& [name, icon] : kPhases) {
    if (name == phase) return icon;
  }
  return std::nullopt;
}

std::string invalid(std::string_view command, std::string_view argument, std::string_view wanted) {
  return "invalid argument `" + std::string(argument) + "` for command `plugin:tray|" +
         std::string(command) + "`: " + std::string(wanted) + " is required";
}

// Gives null both for a missing key and for a non-object, so callers need a single check. A key
// holding JSON null still gives a pointer, so callers test the type as well. The pointer refers
// into `object` and is valid only as long as that is.
const Json* member(const Json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

/// Reads the fields of one object into `out`; the first missing or mistyped one names the error.
template <typename Field>
bool read_fields(const Json& args, const char* object, const Field& fields, bool want_text,
                 std::string& error) {
  // A missing or non-object group is not reported by itself: `inner` stays null, the first field
  // then fails, and the error names it, for example `labels.show`.
  const Json* inner = member(args, object);
  for (const auto& [name, target] : fields) {
    const Json* value = inner != nullptr ? member(*inner, name) : nullptr;
    const bool ok = value != nullptr && (want_text ? value->is_string() : value->is_boolean());
    if (!ok) {
      error = invalid("set_menu", std::string(object) + "." + name,
                      want_text ? "a text" : "true or false");
      return false;
    }
    // Fields before a failing one have already been written by then, so on false the caller has to
    // discard the targets.
    value->get_to(*target);
  }
  return true;
}

}  // namespace

// Checks run in the order status, phase, labels, items, and the first failure is the one reported.
// On success `menu` is set and `error` is empty; on failure `menu` is empty, which is what
// `set_menu` tests.
ParsedMenu parse_status_menu(const Json& args) {
  shell::StatusMenu menu;
  const Json* status = member(args, "status");
  if (status == nullptr || !status->is_string())
    return {{}, invalid("set_menu", "status", "a text")};
  menu.status = status->get<std::string>();
  const Json* phase = member(args, "phase");
  const auto icon = phase != nullptr && phase->is_string()
                        ? phase_icon(phase->get_ref<const std::string&>())
                        : std::nullopt;
  if (!icon) {
    return {
        {},
        invalid("set_menu", "phase", "one of idle, working, alert, snoozed, exercising and back")};
  }
  menu.phase = *icon;

  auto& l = menu.labels;
  // These tables pair JSON keys with the addresses of fields in the local `menu`, so `read_fields`
  // fills it in place. A new label or item needs a row here, or its field keeps its default.
  const std::array<std::pair<const char*, std::string*>, 6> labels{{{"show", &l.show},
                                                                    {"start", &l.start},
                                                                    {"stop", &l.stop},
                                                                    {"breakNow", &l.break_now},
                                                                    {"snooze", &l.snooze},
                                                                    {"quit", &l.quit}}};
  auto& i = menu.items;
  const std::array<std::pair<const char*, bool*>, 4> items{
      {{"start", &i.start}, {"stop", &i.stop}, {"breakNow", &i.break_now}, {"snooze", &i.snooze}}};
  std::string error;
  if (!read_fields(args, "labels", labels, true, error) ||
      !read_fields(args, "items", items, false, error)) {
    return {{}, error};
  }
  return {menu, {}};
}

void TrayPlugin::handle(std::string_view command, const Json& args, const ReplyPtr& reply) {
  if (command == "listen") {
    const Json* given = member(args, "channel");
    const auto channel = given != nullptr ? channel_id(*given) : std::nullopt;
    if (!channel) {
      reply->reject(invalid(command, "channel", "a channel"));
      return;
    }
    // A later `listen` replaces the channel, so clicks go to the latest listener.
    channel_ = *channel;
    reply->resolve(nullptr);
    return;
  }
  if (command == "set_menu") return set_menu(args, reply);
  if (command == "configure") return configure(args, reply);
  reply->reject(unknown_command_error("plugin:tray|" + std::string(command)));
}

void TrayPlugin::set_menu(const Json& args, const ReplyPtr& reply) {
  const auto parsed = parse_status_menu(args);
  if (!parsed.menu) {
    reply->reject(parsed.error);
    return;
  }
  // If the factory gives no icon, the call still resolves, and the next `set_menu` asks the
  // factory again. Once an icon exists it is reused and just shown the new menu.
  if (!icon_) {
    icon_ = deps_.make_icon([this](StatusMenuItem item) { on_item(item); });
  }
  if (icon_) icon_->show(*parsed.menu);
  reply->resolve(nullptr);
}

void TrayPlugin::configure(const Json& args, const ReplyPtr& reply) {
  const Json* keep = member(args, "keepRunning");
  if (keep == nullptr || !keep->is_boolean()) {
    reply->reject(invalid("configure", "keepRunning", "true or false"));
    return;
  }
  // The notice is built in a local and stored after all arguments have passed, so a rejected call
  // changes neither the old notice nor the close behaviour. A missing or null `hiddenNotice` is
  // valid and clears the stored one.
  std::optional<Notice> notice;
  if (const Json* given = member(args, "hiddenNotice"); given != nullptr && !given->is_null()) {
    const Json* title = member(*given, "title");
    const Json* body = member(*given, "body");
    if (title == nullptr || !title->is_string() || body == nullptr || !body->is_string()) {
      reply->reject(invalid("configure", "hiddenNotice", "an object with a title and a body text"));
      return;
    }
    notice = Notice{title->get<std::string>(), body->get<std::string>()};
  }
  hidden_notice_ = std::move(notice);
  if (keep->get<bool>()) {
    // The close hook may outlive this plugin, so it holds `self_` weakly: once the plugin is
    // destroyed, `lock()` fails and the hook does nothing.
    deps_.hide_on_close([weak = std::weak_ptr(self_)] {
      if (const auto self = weak.lock()) (*self)->on_hidden();
    });
  } else {
    deps_.hide_on_close({});
  }
  // The answer waits until the host's presence is known, while the settings above already apply.
  // The callback holds `reply` by shared pointer, which keeps it alive until then.
  deps_.when_host_known([reply](bool present) { reply->resolve({{"statusIconHost", present}}); });
}

void TrayPlugin::on_item(StatusMenuItem item) {
  switch (item) {
    case StatusMenuItem::kShow:
      deps_.present_window();
      return;
    case StatusMenuItem::kQuit:
      deps_.quit();
      return;
    case StatusMenuItem::kStart:
    case StatusMenuItem::kStop:
    case StatusMenuItem::kBreakNow:
    case StatusMenuItem::kSnooze:
      break;
  }
  // Indexed by the item's numeric value, so the entries must stay in the order of the
  // StatusMenuItem enumerators. A reordered enum would send the wrong command without a compile
  // error.
  static constexpr std::array<const char*, 6> kCommands{"",          "start",  "stop",
                                                        "break_now", "snooze", ""};
  if (channel_) deps_.send(*channel_, {{"command", kCommands[static_cast<std::size_t>(item)]}});
}

// The flag is set only when a notice is really posted: hiding while a host is present does not use
// it up, so a later hide without one can still notify. `configure` does not reset it, so new
// notice text is not shown after the first posting.
void TrayPlugin::on_hidden() {
  // Without a panel icon the person may not know where Zentrel went: say it once.
  if (notice_posted_ || !hidden_notice_ || deps_.host_present()) return;
  notice_posted_ = true;
  deps_.notify(hidden_notice_->title, hidden_notice_->body);
}

}  // namespace zentrel::bridge
