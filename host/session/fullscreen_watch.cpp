// Full screen on X11 through XCB: its errors come back per request, so a window that vanished
// between the event and the question is an empty answer, never a process-wide error handler.
#include "session/fullscreen_watch.hpp"

#include <glib-unix.h>
#include <glib.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace zentrel::session {

// Atom 0 is X11's None, so an atom that was never obtained must not match a zero in the list.
bool holds_fullscreen(std::span<const std::uint32_t> state, std::uint32_t fullscreen_atom) {
  return fullscreen_atom != 0 && std::ranges::find(state, fullscreen_atom) != state.end();
}

namespace {

bool same_text_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::ranges::equal(a, b, [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

bool is_own_window(const WindowOwner& owner, pid_t own_pid, std::string_view application_id) {
  if (owner.pid && static_cast<pid_t>(*owner.pid) == own_pid) return true;
  // An empty id would otherwise match an empty class part.
  if (application_id.empty()) return false;
  // WM_CLASS holds two NUL-ended strings; a malformed value simply matches nothing.
  std::string_view rest = owner.wm_class;
  // With the id "zentrel" and a class of "player" NUL "Zentrel" NUL, the first pass compares
  // "player" and drops 7 characters, the second compares "Zentrel" and matches, as case is
  // ignored.
  for (int part = 0; part < 2 && !rest.empty(); ++part) {
    const auto end = rest.find('\0');
    if (same_text_ignoring_case(rest.substr(0, end), application_id)) return true;
    // Without a NUL the whole rest has been compared; going on would add 1 to `npos`, wrap to 0
    // and compare the same text again.
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return false;
}

namespace {

struct ConnectionCloser {
  void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using ConnectionPtr = std::unique_ptr<xcb_connection_t, ConnectionCloser>;
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, FreeDeleter>;

// Long enough for any state list or class name a window sets.
constexpr std::uint32_t kMaxPropertyWords = 256;

// Indexes both `kAtomNames` and the atoms got from the server, so the order here and in the name
// list must agree.
enum AtomIndex { kActiveWindow, kWmState, kFullscreen, kWmPid, kAtomCount };
constexpr std::array<std::string_view, kAtomCount> kAtomNames = {
    "_NET_ACTIVE_WINDOW", "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_PID"};

// Keeps an event mask on two windows, the root and the active one, and reads the properties afresh
// when an event names them; the event itself serves only as a hint. The requests share one X
// connection owned by this object, whose descriptor the GLib main loop watches.
class FullscreenWatch {
 public:
  FullscreenWatch(ConnectionPtr connection, xcb_window_t root,
                  std::array<xcb_atom_t, kAtomCount> atoms, std::string application_id,
                  std::function<void(bool)> changed)
      : connection_(std::move(connection)),
        root_(root),
        atoms_(atoms),
        application_id_(std::move(application_id)),
        changed_(std::move(changed)) {
    // Selected before the first read, so a switch of window in between is queued as an event.
    select(root_, XCB_EVENT_MASK_PROPERTY_CHANGE);
    if (!property(root_, atoms_[kActiveWindow], XCB_ATOM_WINDOW))
      std::fprintf(stderr,
                   "quiet: the window manager does not tell the active window; full screen "
                   "is not noticed until it does\n");
    // Ends in `report`, so `changed_` gets its first answer while the constructor is still
    // running.
    follow_active();
    source_ =
        g_unix_fd_add(xcb_get_file_descriptor(connection_.get()),
                      static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), &on_readable, this);
    drain();
  }
  ~FullscreenWatch() {
    g_source_remove(source_);
    if (active_ != XCB_WINDOW_NONE) select(active_, XCB_EVENT_MASK_NO_EVENT);
    xcb_flush(connection_.get());
  }
  FullscreenWatch(const FullscreenWatch&) = delete;
  FullscreenWatch& operator=(const FullscreenWatch&) = delete;

 private:
  static gboolean on_readable(gint, GIOCondition condition, gpointer data) {
    auto& self = *static_cast<FullscreenWatch*>(data);
    if (xcb_connection_has_error(self.connection_.get()) || (condition & (G_IO_HUP | G_IO_ERR))) {
      std::fprintf(stderr, "quiet: the X display went away; full screen is no longer noticed\n");
      self.source_ = 0;
      self.report(false);
      return G_SOURCE_REMOVE;
    }
    self.drain();
    return G_SOURCE_CONTINUE;
  }

  // Also reads the events our own questions left queued, which the file watch would not show.
  void drain() {
    // A burst of events is first emptied into two flags, so ten property changes cost one new
    // reading. That reading waits for replies and may queue further events, so the loop runs until
    // a pass finds none.
    for (;;) {
      bool any = false;
      bool active_moved = false;
      bool state_moved = false;
      while (auto* raw = xcb_poll_for_event(connection_.get())) {
        const std::unique_ptr<xcb_generic_event_t, FreeDeleter> event(raw);
        any = true;
        // The top bit marks events sent by another client and is masked out. Errors of unchecked
        // requests, such as a mask set on a vanished window, come through the same queue with type
        // 0 and are skipped here.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) continue;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        if (notify->window == root_ && notify->atom == atoms_[kActiveWindow]) active_moved = true;
        if (notify->window == active_ && notify->atom == atoms_[kWmState]) state_moved = true;
      }
      if (!any) return;
      if (active_moved)
        follow_active();
      else if (state_moved)
        evaluate();
    }
  }

  // X keeps an event mask per client, so this replaces the mask of this connection and no other.
  // The request is only buffered until a flush or a question that waits for its reply.
  void select(xcb_window_t window, std::uint32_t mask) {
    xcb_change_window_attributes(connection_.get(), window, XCB_CW_EVENT_MASK, &mask);
  }

  // Waits for the server's answer. Null stands for a failed request, such as one for a window that
  // has gone, as well as for a property that is not set. The length limit counts 4-byte units, so
  // 256 allows 1024 bytes.
  PropertyReply property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
    PropertyReply reply(xcb_get_property_reply(
        connection_.get(),
        xcb_get_property(connection_.get(), 0, window, name, type, 0, kMaxPropertyWords), nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE) return nullptr;
    return reply;
  }

  // Gives a view into the reply's own memory, and an empty one when the item size in bits is not
  // the expected one. The length is in bytes: 8 bytes of 32-bit items make a span of 2.
  template <typename T>
  static std::span<const T> values(const PropertyReply& reply, std::uint8_t format) {
    if (!reply || reply->format != format) return {};
    return {static_cast<const T*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / sizeof(T)};
  }

  void follow_active() {
    const auto reply = property(root_, atoms_[kActiveWindow], XCB_ATOM_WINDOW);
    const auto windows = values<xcb_window_t>(reply, 32);
    const xcb_window_t active = windows.empty() ? xcb_window_t{XCB_WINDOW_NONE} : windows.front();
    if (active != active_) {
      if (active_ != XCB_WINDOW_NONE) select(active_, XCB_EVENT_MASK_NO_EVENT);
      active_ = active;
      // Selected before reading, so a change in between is not lost.
      if (active_ != XCB_WINDOW_NONE) select(active_, XCB_EVENT_MASK_PROPERTY_CHANGE);
    }
    evaluate();
  }

  void evaluate() {
    bool fullscreen = false;
    if (active_ != XCB_WINDOW_NONE) {
      const auto state = property(active_, atoms_[kWmState], XCB_ATOM_ATOM);
      if (holds_fullscreen(values<xcb_atom_t>(state, 32), atoms_[kFullscreen])) {
        WindowOwner owner;
        const auto pid =
            values<std::uint32_t>(property(active_, atoms_[kWmPid], XCB_ATOM_CARDINAL), 32);
        if (!pid.empty()) owner.pid = pid.front();
        const auto wm_class =
            values<char>(property(active_, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING), 8);
        owner.wm_class.assign(wm_class.begin(), wm_class.end());
        fullscreen = !is_own_window(owner, getpid(), application_id_);
      }
    }
    // Without an active window no question has pushed out the buffered mask change, so it is sent
    // here before the main loop sleeps.
    xcb_flush(connection_.get());
    report(fullscreen);
  }

  void report(bool fullscreen) {
    if (reported_ && *reported_ == fullscreen) return;
    reported_ = fullscreen;
    changed_(fullscreen);
  }

  ConnectionPtr connection_;
  xcb_window_t root_;
  std::array<xcb_atom_t, kAtomCount> atoms_;
  std::string application_id_;
  std::function<void(bool)> changed_;
  xcb_window_t active_ = XCB_WINDOW_NONE;
  std::optional<bool> reported_;
  guint source_ = 0;
};

}  // namespace

std::shared_ptr<void> watch_fullscreen(std::string application_id,
                                       std::function<void(bool)> changed) {
  if (!g_getenv("DISPLAY")) {
    std::fprintf(stderr, "quiet: no X display; a full-screen window does not hold breaks back\n");
    return nullptr;
  }
  int screen_number = 0;
  ConnectionPtr connection(xcb_connect(nullptr, &screen_number));
  if (xcb_connection_has_error(connection.get())) {
    std::fprintf(
        stderr,
        "quiet: the X display could not be opened; a full-screen window does not hold breaks "
        "back\n");
    return nullptr;
  }
  auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
  // The number comes from the display name: ":0.1" gives 1, so the loop steps once and stops at
  // the second screen.
  for (int i = 0; i < screen_number && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem == 0) return nullptr;
  const xcb_window_t root = screens.data->root;

  std::array<xcb_intern_atom_cookie_t, kAtomCount> cookies{};
  // All four requests go out before the first reply is awaited, so the names cost about one round
  // trip instead of four. The 0 has missing atoms created, so they stay comparable if a window
  // manager starts later.
  for (std::size_t i = 0; i < kAtomCount; ++i)
    cookies[i] =
        xcb_intern_atom(connection.get(), 0, static_cast<std::uint16_t>(kAtomNames[i].size()),
                        kAtomNames[i].data());
  std::array<xcb_atom_t, kAtomCount> atoms{};
  for (std::size_t i = 0; i < kAtomCount; ++i) {
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> reply(
        xcb_intern_atom_reply(connection.get(), cookies[i], nullptr));
    if (!reply) return nullptr;
    atoms[i] = reply->atom;
  }
  return std::make_shared<FullscreenWatch>(std::move(connection), root, atoms,
                                           std::move(application_id), std::move(changed));
}

}  // namespace zentrel::session
