#pragma once

#include <filesystem>

#include "update/download_event.hpp"
#include "update/http_transport.hpp"
#include "update/minisign.hpp"

namespace zentrel::update {

/// Downloads the package into a temporary file in the directory of `executable`, verifies it
/// against `signature`, gives it the mode of `executable` and renames it over `executable` in
/// one step. Throws UpdateError on any failure; then the temporary file is gone and
/// `executable` is exactly as it was. Events go to `on_event` as the download proceeds;
/// `DownloadFinished` comes once the whole package is on disk, before verification.
void install_package(HttpTransport& transport, const HttpRequest& request,
                     const TransferLimits& limits, const MinisignPublicKey& key,
                     const MinisignSignature& signature, const std::filesystem::path& executable,
                     const DownloadEventCallback& on_event);

/// Removes what downloads cut short left beside `executable`: the regular files of this user
/// whose names start as install_package's temporary files do. Failures are ignored.
void remove_leftover_packages(const std::filesystem::path& executable);

}  // namespace zentrel::update
