#include "update/manifest.hpp"

#include <regex>

#include "update/update_error.hpp"

namespace zentrel::update {
namespace {

[[noreturn]] void fail(const std::string& reason) {
  throw UpdateError("failed to deserialize update response: " + reason);
}

std::optional<std::string> optional_text(const nlohmann::json& object, const char* field) {
  const auto it = object.find(field);
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) fail(std::string("`") + field + "` is not a string");
  return it->get<std::string>();
}

// RFC 3339 date and time, as "2024-05-01T12:00:00Z" or with fractions and an offset.
bool is_date_time(const std::string& text) {
  static const std::regex kDateTime(
      R"(\d{4}-(0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01])[Tt ]([01]\d|2[0-3]):[0-5]\d:([0-5]\d|60))"
      R"((\.\d+)?([Zz]|[+-]([01]\d|2[0-3]):[0-5]\d))");
  return std::regex_match(text, kDateTime);
}

std::optional<PackageEntry> entry_of(const nlohmann::json& object) {
  if (!object.is_object()) return std::nullopt;
  const auto url = object.find("url");
  const auto signature = object.find("signature");
  if (url == object.end() || !url->is_string() || signature == object.end() ||
      !signature->is_string()) {
    return std::nullopt;
  }
  return PackageEntry{url->get<std::string>(), signature->get<std::string>()};
}

}  // namespace

Manifest parse_manifest(std::string_view body) {
  Manifest manifest;
  try {
    manifest.raw = nlohmann::json::parse(body);
  } catch (const nlohmann::json::parse_error& error) {
    fail(error.what());
  }
  const nlohmann::json& raw = manifest.raw;
  if (!raw.is_object()) fail("the manifest is not a JSON object");

  auto version = optional_text(raw, "version");
  if (!version) version = optional_text(raw, "name");
  if (!version) fail("missing field `version`");
  const auto parsed = parse_semantic_version(*version);
  if (!parsed) fail("`" + *version + "` is not a semantic version");
  manifest.version_text = *version;
  manifest.version = *parsed;

  manifest.notes = optional_text(raw, "notes");
  manifest.pub_date = optional_text(raw, "pub_date");
  if (manifest.pub_date && !is_date_time(*manifest.pub_date)) {
    fail("`pub_date` is not an RFC 3339 date and time");
  }

  if (const auto platforms = raw.find("platforms"); platforms != raw.end()) {
    if (!platforms->is_object()) fail("`platforms` is not an object");
    manifest.platforms = *platforms;
  } else {
    manifest.package = entry_of(raw);
    if (!manifest.package) fail("missing field `platforms` or top-level `url` and `signature`");
  }
  return manifest;
}

std::vector<std::string> platform_keys(std::string_view target, std::string_view arch,
                                       const std::optional<std::string>& bundle_kind) {
  const std::string plain = std::string(target) + "-" + std::string(arch);
  std::vector<std::string> keys;
  if (bundle_kind && !bundle_kind->empty()) keys.push_back(plain + "-" + *bundle_kind);
  keys.push_back(plain);
  return keys;
}

PackageEntry select_package(const Manifest& manifest, const std::vector<std::string>& keys) {
  if (!manifest.platforms.is_object()) return *manifest.package;
  for (const auto& key : keys) {
    const auto it = manifest.platforms.find(key);
    if (it == manifest.platforms.end()) continue;
    if (auto entry = entry_of(*it)) return *entry;
  }
  std::string tried;
  for (const auto& key : keys) tried += (tried.empty() ? "" : ", ") + key;
  throw UpdateError("the update manifest has no package with a signature for this platform (" +
                    tried + ")");
}

}  // namespace zentrel::update
