/*
 * Finds a newer release through the configured endpoints and installs it over the running
 * executable. A check expands an endpoint's address, fetches and parses its manifest, picks the
 * package for this platform and compares versions. The resulting Update is later handed back for
 * installation, where the version and the in-place conditions are tested again, because the caller
 * supplies it and the disk may have changed meanwhile. The refusal test is shared by checking,
 * installing and cleaning up, so the three agree on which copies can be replaced.
 */
#include "update/updater.hpp"

#include <unistd.h>

#include <utility>

#include "update/endpoint_url.hpp"
#include "update/manifest.hpp"
#include "update/minisign.hpp"
#include "update/package_install.hpp"
#include "update/semantic_version.hpp"
#include "update/update_error.hpp"

namespace zentrel::update {
namespace {

// An absent text becomes an explicit null, so the key is present in the check result either way.
nlohmann::json text_or_null(const std::optional<std::string>& text) {
  return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

std::string user_agent(const std::string& version) { return "Zentrel-Updater/" + version; }

}  // namespace

nlohmann::json to_check_result(const Update& update, std::uint64_t rid) {
  return {
      {"rid", rid},
      {"currentVersion", update.current_version},
      {"version", update.version},
      {"date", text_or_null(update.date)},
      {"body", text_or_null(update.body)},
      {"installable", update.installable},
  };
}

// The signature check is given this exact text, so a change of wording or spacing here must be
// matched by the command that signs releases. Version 1.4.0 with key "k" gives "zentrel 1.4.0 k".
std::string release_comment(std::string_view version, std::string_view platform_key) {
  return "zentrel " + std::string(version) + " " + std::string(platform_key);
}

// The bundle kind is tested first, so a deb install is refused without touching the disk.
std::optional<std::string> in_place_refusal(const std::filesystem::path& executable,
                                            const std::optional<std::string>& bundle_kind) {
  if (bundle_kind == "deb") return "the system's package manager installed this copy";
  std::error_code ec;
  // Links are resolved first, so the folder tested is the one holding the real file: for a link
  // /a/app to /b/app that is /b. The error_code overload reports a missing file as a refusal
  // instead of throwing.
  const auto target = std::filesystem::canonical(executable, ec);
  if (ec) return "the installed executable " + executable.string() + " cannot be found";
  // A rename changes the folder's entries, so write permission on the folder counts, not that on
  // the file.
  if (::access(target.parent_path().c_str(), W_OK) != 0) {
    return "the folder of " + target.string() + " is not writable";
  }
  return std::nullopt;
}

// Nothing is validated here; an empty endpoint list or an unreadable version surfaces as an
// UpdateError from check().
Updater::Updater(UpdaterConfig config, std::shared_ptr<HttpTransport> transport)
    : config_(std::move(config)), transport_(std::move(transport)) {}

std::optional<Update> Updater::check() const {
  if (config_.endpoints.empty()) throw UpdateError("no update endpoint is configured");
  std::optional<UpdateError> last_failure;
  for (const auto& endpoint : config_.endpoints) {
    try {
      // The first endpoint that answers decides, even when its answer is "no update"; later ones
      // are tried only after an UpdateError. Other exceptions leave the loop at once.
      return check_endpoint(endpoint);
    } catch (const UpdateError& error) {
      last_failure = error;
    }
  }
  // The list is not empty, so reaching this line means at least one endpoint failed and the
  // optional holds a value. With several failures, the last one is reported.
  throw *last_failure;
}

std::optional<Update> Updater::check_endpoint(const std::string& endpoint) const {
  // Parsed before the request, so an unreadable running version costs no network traffic.
  const auto current = parse_semantic_version(config_.current_version);
  if (!current) {
    throw UpdateError("the running version " + config_.current_version +
                      " is not a semantic version");
  }
  const HttpRequest request{
      .url = expand_endpoint(endpoint,
                             {
                                 .current_version = config_.current_version,
                                 .target = config_.target,
                                 .arch = config_.arch,
                                 .bundle_type = config_.bundle_kind.value_or(""),
                             }),
      .headers = {{"Accept", "application/json"},
                  {"User-Agent", user_agent(config_.current_version)}},
  };
  const HttpResponse response = transport_->get(request, config_.manifest_limits);
  // Tested before the range below, because 204 is also a success code and its empty body would go
  // to the manifest parser.
  if (response.status == 204) return std::nullopt;  // the endpoint's way of saying "no update"
  if (response.status < 200 || response.status >= 300) {
    throw UpdateError("update endpoint did not respond with a successful status code");
  }
  const Manifest manifest = parse_manifest(response.body);
  // Selection comes before the version comparison, so an error in it fails the check even when the
  // manifest offers nothing newer.
  const SelectedPackage package =
      select_package(manifest, platform_keys(config_.target, config_.arch, config_.bundle_kind));
  // An equal version counts as no update: running 1.4.0, a manifest with 1.4.0 gives none and one
  // with 1.4.1 goes on.
  if (!(manifest.version > *current)) return std::nullopt;
  // The version stays the manifest's own text, since the expected signed comment is later built
  // from it. The installable flag records the state at this moment only.
  return Update{
      .current_version = config_.current_version,
      .version = manifest.version_text,
      .date = manifest.pub_date,
      .body = manifest.notes,
      .download_url = package.entry.url,
      .signature = package.entry.signature,
      .platform_key = package.platform_key,
      .installable = !in_place_refusal(config_.executable, config_.bundle_kind),
  };
}

void Updater::download_and_install(const Update& update,
                                   const DownloadEventCallback& on_event) const {
  // Asked afresh instead of reading update.installable, which may be out of date by now.
  if (const auto refusal = in_place_refusal(config_.executable, config_.bundle_kind)) {
    throw UpdateError("this copy cannot be updated in place: " + *refusal);
  }
  // Checked before the download, so a bad signature costs no transfer. The signed comment binds
  // the package to its version and platform: an older build cannot be offered as a newer one.
  const MinisignPublicKey key = parse_public_key(config_.public_key);
  const MinisignSignature signature = parse_signature(update.signature);
  verify_trusted_comment(key, signature, release_comment(update.version, update.platform_key));
  // Both parses must succeed before the values are compared; the short-circuit keeps an empty
  // optional from being dereferenced.
  const auto offered = parse_semantic_version(update.version);
  const auto current = parse_semantic_version(config_.current_version);
  if (!offered || !current || !(*offered > *current)) {
    throw UpdateError("refusing to install " + update.version + " over the running version " +
                      config_.current_version);
  }
  const HttpRequest request{
      .url = update.download_url,
      .headers = {{"Accept", "application/octet-stream"},
                  {"User-Agent", user_agent(config_.current_version)}},
  };
  // The key and signature parsed above go along for the package itself. An empty callback is
  // replaced by one that does nothing, so a callable is passed in either case.
  install_package(*transport_, request, config_.package_limits, key, signature, config_.executable,
                  on_event ? on_event : DownloadEventCallback([](const DownloadEvent&) {}));
}

void Updater::remove_leftover_downloads() const {
  // A copy that is never replaced in place has no downloads to leave behind, and its folder (for
  // the Debian package, /usr/bin) is not worth reading at every start.
  if (in_place_refusal(config_.executable, config_.bundle_kind)) return;
  remove_leftover_packages(config_.executable);
}

}  // namespace zentrel::update
