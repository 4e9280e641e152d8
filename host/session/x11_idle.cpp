// The X11 MIT-SCREEN-SAVER extension: the server's idle time, polled while watched. The last
// resort where no session service tells idle time.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <glib.h>

#include <memory>
#include <utility>

#include "session/desktop_session.hpp"

namespace zentrel::session {
namespace {

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;
// The info structure is allocated by Xlib and must go back through XFree, not delete.
struct XFreeDeleter {
  void operator()(void* p) const { XFree(p); }
};

// Not copyable, because the timer holds the object's bare address. Replies are synchronous, so no
// shared pointer to itself is needed.
class X11Idle final : public IdleSource {
 public:
  X11Idle(DisplayPtr display, std::weak_ptr<SessionObserver> observer,
          std::chrono::milliseconds poll)
      : display_(std::move(display)),
        observer_(std::move(observer)),
        poll_(poll),
        info_(XScreenSaverAllocInfo()) {}
  // Removes a running timer before the display and the info it uses are released.
  ~X11Idle() override { set_watching(false); }
  X11Idle(const X11Idle&) = delete;
  X11Idle& operator=(const X11Idle&) = delete;

  void set_watching(bool watching) override {
    // As the timer id is nonzero exactly while watching, it serves as the flag for repeated calls.
    if (watching == (timer_ != 0)) return;
    if (!watching) {
      g_source_remove(std::exchange(timer_, 0));
      return;
    }
    timer_ = g_timeout_add(static_cast<guint>(poll_.count()), &on_poll, this);
    sample();
  }

 private:
  static gboolean on_poll(gpointer data) {
    static_cast<X11Idle*>(data)->sample();
    return G_SOURCE_CONTINUE;
  }

  // One round trip to the local X server: quick enough for the main loop every few seconds.
  void sample() {
    // A failed allocation or query reports nothing rather than a false zero, which would read as
    // fresh input; the timer goes on.
    if (!info_ ||
        XScreenSaverQueryInfo(display_.get(), DefaultRootWindow(display_.get()), info_.get()) == 0)
      return;
    if (const auto observer = observer_.lock())
      observer->idle(std::chrono::milliseconds(info_->idle));
  }

  // Declared first, so it is destroyed last and the connection closes after the other members are
  // gone.
  DisplayPtr display_;
  std::weak_ptr<SessionObserver> observer_;
  std::chrono::milliseconds poll_;
  std::unique_ptr<XScreenSaverInfo, XFreeDeleter> info_;
  guint timer_ = 0;
};

}  // namespace

// Returns its answer directly; null means no display or no extension on it.
std::shared_ptr<IdleSource> open_x11_idle(std::weak_ptr<SessionObserver> observer,
                                          std::chrono::milliseconds poll) {
  DisplayPtr display(XOpenDisplay(nullptr));
  if (!display) return nullptr;
  int event_base = 0;
  int error_base = 0;
  // Both bases go unused, but the call needs somewhere to write them.
  if (!XScreenSaverQueryExtension(display.get(), &event_base, &error_base)) return nullptr;
  return std::make_shared<X11Idle>(std::move(display), std::move(observer), poll);
}

}  // namespace zentrel::session
