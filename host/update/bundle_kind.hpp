#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zentrel::update {

/// The kind of installed tree that holds `executable`, appended to the platform key of the
/// update manifest ("linux-x86_64-deb").
///
/// An installed tree is `<prefix>/bin/<executable>` with the desktop entry
/// `<prefix>/share/applications/<application id>.desktop`. Its kind is the one word (lower-case
/// letters and digits) in `<prefix>/share/<application id>/bundle-kind`, which a package writes
/// (the Debian package writes "deb"); a tree without that file was installed from the release
/// archive and is "tar". A bare build-tree executable has no kind, and only the plain platform
/// key is tried for it.
std::optional<std::string> installed_bundle_kind(const std::filesystem::path& executable,
                                                 const std::string& application_id);

}  // namespace zentrel::update
