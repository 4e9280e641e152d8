// A window for end-to-end tests on the display in DISPLAY, standing in for another program's:
// "full 1" marks it full screen (_NET_WM_STATE) and makes it the active window on the root
// (_NET_ACTIVE_WINDOW), as a window manager would; "full 0" takes the state off again. Each line
// is answered with {"full":<bool>} once the server has it; {"ready":true} comes first.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  const std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> reply(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A round trip: every request before it has been handled by the server.
void sync(xcb_connection_t* c) {
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

}  // namespace

int main() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "fullscreen_window: no X display\n");
    return 1;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t window = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 200, 100, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  const char wm_class[] = "player\0Player";
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                      sizeof wm_class, wm_class);
  xcb_map_window(c, window);
  const xcb_atom_t active = atom(c, "_NET_ACTIVE_WINDOW");
  const xcb_atom_t state = atom(c, "_NET_WM_STATE");
  const xcb_atom_t fullscreen = atom(c, "_NET_WM_STATE_FULLSCREEN");
  sync(c);
  std::printf("{\"ready\":true}\n");
  std::fflush(stdout);

  char line[64];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    int full = 0;
    if (std::sscanf(line, "full %d", &full) != 1) continue;
    if (full != 0) {
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32, 1,
                          &fullscreen);
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, screen->root, active, XCB_ATOM_WINDOW, 32, 1,
                          &window);
    } else {
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32, 0, nullptr);
    }
    sync(c);
    std::printf("{\"full\":%s}\n", full != 0 ? "true" : "false");
    std::fflush(stdout);
  }
  xcb_disconnect(c);
  return 0;
}
