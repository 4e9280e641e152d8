#include "update/updater.hpp"

#include <utility>

#include "update/endpoint_url.hpp"
#include "update/manifest.hpp"
#include "update/minisign.hpp"
#include "update/package_install.hpp"
#include "update/semantic_version.hpp"
#include "update/update_error.hpp"

namespace zentrel::update {
namespace {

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
      {"rawJson", update.raw_json},
  };
}

Updater::Updater(UpdaterConfig config, std::shared_ptr<HttpTransport> transport)
    : config_(std::move(config)), transport_(std::move(transport)) {}

std::optional<Update> Updater::check() const {
  if (config_.endpoints.empty()) throw UpdateError("no update endpoint is configured");
  std::optional<UpdateError> last_failure;
  for (const auto& endpoint : config_.endpoints) {
    try {
      return check_endpoint(endpoint);
    } catch (const UpdateError& error) {
      last_failure = error;
    }
  }
  throw *last_failure;
}

std::optional<Update> Updater::check_endpoint(const std::string& endpoint) const {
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
  if (response.status == 204) return std::nullopt;  // the endpoint's way of saying "no update"
  if (response.status < 200 || response.status >= 300) {
    throw UpdateError("update endpoint did not respond with a successful status code");
  }
  const Manifest manifest = parse_manifest(response.body);
  const PackageEntry package =
      select_package(manifest, platform_keys(config_.target, config_.arch, config_.bundle_kind));
  if (!(manifest.version > *current)) return std::nullopt;
  return Update{
      .current_version = config_.current_version,
      .version = manifest.version_text,
      .date = manifest.pub_date,
      .body = manifest.notes,
      .raw_json = manifest.raw,
      .download_url = package.url,
      .signature = package.signature,
  };
}

void Updater::download_and_install(const Update& update,
                                   const DownloadEventCallback& on_event) const {
  // Both are read before the download, so a bad signature costs no transfer.
  const MinisignPublicKey key = parse_public_key(config_.public_key);
  const MinisignSignature signature = parse_signature(update.signature);
  const HttpRequest request{
      .url = update.download_url,
      .headers = {{"Accept", "application/octet-stream"},
                  {"User-Agent", user_agent(config_.current_version)}},
  };
  install_package(*transport_, request, config_.package_limits, key, signature, config_.executable,
                  on_event ? on_event : DownloadEventCallback([](const DownloadEvent&) {}));
}

}  // namespace zentrel::update
