// Wakeups that watching the active window costs: a GLib main loop idles for a span with no watch,
// then for the same span with the full-screen watch, on the display in DISPLAY while nothing
// changes; then the active window's state is changed a few times. Prints the process's context
// switches (each is a wakeup) for each span. Usage: zentrel_quiet_wakeups [seconds] (10).
#include <glib.h>
#include <sys/resource.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "session/fullscreen_watch.hpp"

namespace {

long switches() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_nvcsw + usage.ru_nivcsw;
}

void idle_for(GMainLoop* loop, unsigned seconds) {
  g_timeout_add_seconds(
      seconds,
      [](gpointer l) {
        g_main_loop_quit(static_cast<GMainLoop*>(l));
        return G_SOURCE_REMOVE;
      },
      loop);
  g_main_loop_run(loop);
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(
          c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned seconds = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 10;
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);

  // Another program's window, made active, so the watch follows a real window's state.
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return 1;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t window = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 100, 100, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  const xcb_atom_t state = atom(c, "_NET_WM_STATE");
  const xcb_atom_t full = atom(c, "_NET_WM_STATE_FULLSCREEN");
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, screen->root, atom(c, "_NET_ACTIVE_WINDOW"),
                      XCB_ATOM_WINDOW, 32, 1, &window);
  xcb_flush(c);

  long before = switches();
  idle_for(loop, seconds);
  const long bare = switches() - before;

  int changes = 0;
  auto watch = zentrel::session::watch_fullscreen("com.zentrel.app", [&](bool) { ++changes; });
  idle_for(loop, 1);  // the first answer and the watch's set-up
  before = switches();
  idle_for(loop, seconds);
  const long watched = switches() - before;

  constexpr int kFlips = 10;
  before = switches();
  for (int i = 0; i < kFlips; ++i) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        i % 2 == 0 ? 1 : 0, &full);
    xcb_flush(c);
    g_usleep(100 * 1000);
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
  }
  const long flipped = switches() - before;

  std::printf("idle %us, no watch: %ld wakeups\n", seconds, bare);
  std::printf("idle %us, watching: %ld wakeups\n", seconds, watched);
  std::printf("%d state changes: %ld wakeups, %d changes reported\n", kFlips, flipped, changes - 1);
  watch.reset();
  xcb_disconnect(c);
  g_main_loop_unref(loop);
  return 0;
}
