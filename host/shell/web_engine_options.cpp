#include "shell/web_engine_options.hpp"

#include <glib.h>

namespace zentrel::shell {

void choose_web_engine_options() {
  // The page's script is small and mostly idle: an event a second and a render now and then.
  // Without the JIT's compiler threads and code the visible countdown measured about a third
  // less CPU and the web process ~11 MiB less memory, with no slower start; the heaviest render,
  // the catalog browser's, takes ~0.15 s longer (bench/results.md).
  g_setenv("JSC_useJIT", "false", FALSE);
}

}  // namespace zentrel::shell
