#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "update/download_event.hpp"
#include "update/http_transport.hpp"
#include "update/manifest.hpp"

namespace zentrel::update {

/// The system and processor names of the platform key and the "{{target}}" and "{{arch}}"
/// placeholders.
inline constexpr const char* kTarget = "linux";
#if defined(__x86_64__)
inline constexpr const char* kArch = "x86_64";
#elif defined(__aarch64__)
inline constexpr const char* kArch = "aarch64";
#else
#error "no update platform name for this processor"
#endif

/// The manifest is small; a slow or endless answer is a failure.
inline constexpr TransferLimits kManifestLimits{
    .max_bytes = kManifestMaxBytes,
    .connect_timeout = std::chrono::seconds(15),
    .total_timeout = std::chrono::seconds(60),
    .stall_timeout = std::chrono::seconds(20),
};

/// The package is the executable; a stalled download gives up well before the whole limit.
inline constexpr TransferLimits kPackageLimits{
    .max_bytes = 512 * 1024 * 1024,
    .connect_timeout = std::chrono::seconds(15),
    .total_timeout = std::chrono::minutes(30),
    .stall_timeout = std::chrono::seconds(60),
};

struct UpdaterConfig {
  std::vector<std::string> endpoints{};      // tried in order until one answers
  std::string public_key{};                  // base64 of the minisign public-key file
  std::string current_version{};             // the running version, a semantic version
  std::filesystem::path executable{};        // the installed executable that an update replaces
  std::optional<std::string> bundle_kind{};  // see installed_bundle_kind()
  std::string target = kTarget;
  std::string arch = kArch;
  TransferLimits manifest_limits = kManifestLimits;
  TransferLimits package_limits = kPackageLimits;
};

/// A newer version that a check found.
struct Update {
  std::string current_version{};
  std::string version{};
  std::optional<std::string> date{};  // the manifest's `pub_date`
  std::optional<std::string> body{};  // the manifest's `notes`
  std::string download_url{};
  std::string signature{};     // base64 of the minisign signature file
  std::string platform_key{};  // the manifest key the package was chosen under
  // False when the package manager owns the install or its folder is not writable: the newer
  // version is only reported, never downloaded.
  bool installable = true;
};

/// The result of "plugin:updater|check" for `update`, held by the bridge under `rid`: only what
/// the interface reads, never the manifest itself.
nlohmann::json to_check_result(const Update& update, std::uint64_t rid);

/// The trusted comment a release's signature must carry, as the signing command in the README
/// writes it: "zentrel <version> <platform key>".
std::string release_comment(std::string_view version, std::string_view platform_key);

/// Why an update cannot be installed over `executable` in place, or none when it can: the
/// package manager owns a `deb` install, and the temporary file needs a writable folder.
std::optional<std::string> in_place_refusal(const std::filesystem::path& executable,
                                            const std::optional<std::string>& bundle_kind);

/// Checks the manifest endpoint for a newer version and installs it. Both calls block on the
/// network and the disk: run them on a worker thread. The updater holds no state between calls,
/// so calls from several threads at once are safe; two installs at once each stay atomic, and
/// the later rename wins.
class Updater {
 public:
  Updater(UpdaterConfig config, std::shared_ptr<HttpTransport> transport);

  /// The update when the manifest offers a strictly higher version than the running one, none
  /// when it offers no higher version or the endpoint answers 204. Throws UpdateError when the
  /// check fails.
  std::optional<Update> check() const;

  /// Downloads the package of `update`, verifies its signature with the configured key and
  /// renames it over the installed executable. The signature's trusted comment must name the
  /// update's version and platform key, and the version must be higher than the running one.
  /// Throws UpdateError on any failure, and then the installed executable is unchanged and no
  /// temporary file remains.
  void download_and_install(const Update& update, const DownloadEventCallback& on_event) const;

  /// Removes the temporary files of downloads that a quit cut short. Call once at start, before
  /// any download of this process.
  void remove_leftover_downloads() const;

 private:
  std::optional<Update> check_endpoint(const std::string& endpoint) const;

  UpdaterConfig config_;
  std::shared_ptr<HttpTransport> transport_;
};

}  // namespace zentrel::update
