/*
 * Looks for an idle source in three steps, each lookup starting only after the one before it
 * answered null, and hands the first hit, or null after all three, to the caller's callback.
 */
#include "session/desktop_session.hpp"

#include <cstdio>
#include <utility>

namespace zentrel::session {

void find_idle_source(std::weak_ptr<SessionObserver> observer, std::chrono::milliseconds poll,
                      IdleSourceFound found) {
  find_mutter_idle_monitor(observer, [observer, poll, found = std::move(found)](
                                         std::shared_ptr<IdleSource> mutter) mutable {
    if (mutter) return found(std::move(mutter));
    find_screen_saver(
        observer, poll,
        [observer, poll, found = std::move(found)](std::shared_ptr<IdleSource> screen_saver) {
          if (screen_saver) return found(std::move(screen_saver));
          // This lookup returns its result directly rather than through a callback, so the chain
          // ends here and `found` gets the result even when it is null.
          auto x11 = open_x11_idle(observer, poll);
          if (!x11) {
            std::fprintf(stderr,
                         "session: no idle time source (no Mutter idle monitor, no screen saver "
                         "service, no X11 screen saver extension); time away is not noticed\n");
          }
          found(std::move(x11));
        });
  });
}

}  // namespace zentrel::session
