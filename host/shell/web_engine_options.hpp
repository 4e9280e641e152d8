#pragma once

namespace zentrel::shell {

/// Chooses how WebKit's processes run the page's script. WebKit has no setting for it, so it is
/// the environment its processes inherit, and it must be called first in `main`, before any
/// thread starts. A value already in the environment wins, so a developer can turn it back.
void choose_web_engine_options();

}  // namespace zentrel::shell
