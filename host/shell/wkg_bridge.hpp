#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <string_view>

#include "bridge/command_router.hpp"

namespace zentrel::shell {

using CallHandler = std::function<void(const bridge::Sender&, std::string_view, const bridge::Json&,
                                       const bridge::ReplyPtr&)>;

/// The script that defines the frozen `window.__ZENTREL__` before any document script.
std::string bridge_script();

/// Connects the `zentrel` script message handler of `content` to `handler`. Calls are answered
/// on the main thread, each exactly once; answers given elsewhere travel through `post`.
void connect_bridge(WebKitUserContentManager* content, WebKitWebView* view,
                    const std::string& own_scheme, const CallHandler& handler,
                    const bridge::PostToMain& post);

/// Delivers an event to a channel the interface created (main thread only).
void deliver_channel_event(WebKitWebView* view, const std::string& channel,
                           const bridge::Json& message);

/// Keeps the view on the application's own origin: navigations elsewhere and new windows are
/// refused.
void confine_navigation(WebKitWebView* view, const std::string& own_scheme);

}  // namespace zentrel::shell
