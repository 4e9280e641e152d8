/*
 * Turns a manifest body into a checked Manifest and picks the package for this platform from it.
 * `parse_manifest` bounds size and depth, then throws at the first bad field. Entries under
 * `platforms` stay raw JSON until `select_package` looks up the keys built by `platform_keys`, so
 * a malformed entry for another platform does no harm. Without `platforms`, `parse_manifest`
 * guarantees the top-level package that `select_package` dereferences.
 */
#include "update/manifest.hpp"

#include <string>

#include "update/update_error.hpp"

namespace zentrel::update {
namespace {

[[noreturn]] void fail(const std::string& reason) {
  throw UpdateError("failed to deserialize update response: " + reason);
}

// Absent and null both mean no value; any other type that is not a string rejects the manifest.
std::optional<std::string> optional_text(const nlohmann::json& object, const char* field) {
  const auto it = object.find(field);
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) fail(std::string("`") + field + "` is not a string");
  return it->get<std::string>();
}

// Reads fixed-width fields from the front of a text. No regular expression: the text comes from
// the network, and a long one must cost no more than its length.
class FieldReader {
 public:
  // Holds a view, so the text must outlive the reader.
  explicit FieldReader(std::string_view text) : text_(text) {}

  // The digits are already consumed when the range check fails, so a caller has to stop at the
  // first false.
  bool number(std::size_t width, int low, int high) {
    if (text_.size() < width) return false;
    int value = 0;
    for (const char c : text_.substr(0, width)) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    text_.remove_prefix(width);
    return value >= low && value <= high;
  }

  // Consumes nothing on a mismatch, which lets `is_date_time` try an optional "." and then go on
  // to the zone.
  bool one_of(std::string_view characters) {
    if (text_.empty() || characters.find(text_.front()) == std::string_view::npos) return false;
    text_.remove_prefix(1);
    return true;
  }

  bool some_digits() {
    const auto count = text_.find_first_not_of("0123456789");
    const auto length = count == std::string_view::npos ? text_.size() : count;
    text_.remove_prefix(length);
    return length > 0;
  }

  bool at_end() const { return text_.empty(); }

 private:
  std::string_view text_;
};

// RFC 3339 date and time, as "2024-05-01T12:00:00Z" or with fractions and an offset.
bool is_date_time(std::string_view text) {
  // A second of 60 is accepted for leap seconds. After the seconds, ".5Z" and "+02:00" pass, while
  // ".Z" fails for want of a digit and a missing zone fails too.
  FieldReader r(text);
  const bool date_and_time = r.number(4, 0, 9999) && r.one_of("-") && r.number(2, 1, 12) &&
                             r.one_of("-") && r.number(2, 1, 31) && r.one_of("Tt ") &&
                             r.number(2, 0, 23) && r.one_of(":") && r.number(2, 0, 59) &&
                             r.one_of(":") && r.number(2, 0, 60);
  if (!date_and_time) return false;
  if (r.one_of(".") && !r.some_digits()) return false;
  if (r.one_of("Zz")) return r.at_end();
  return r.one_of("+-") && r.number(2, 0, 23) && r.one_of(":") && r.number(2, 0, 59) && r.at_end();
}

// Thrown from the parser's callback to stop at the first level too deep.
struct TooDeep {};

// Copying, comparing or writing out a JSON value recurses once per level, so a deep one would
// overflow the stack later; the parser itself does not recurse.
nlohmann::json parse_bounded(std::string_view body) {
  // Checked before parsing, so an oversized body costs no parse; exactly the limit still passes.
  if (body.size() > kManifestMaxBytes) {
    fail("the manifest is larger than " + std::to_string(kManifestMaxBytes) + " bytes");
  }
  const nlohmann::json::parser_callback_t limit_depth =
      [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        // The outermost value opens at depth 0, so with a limit of 64 the 64th level opens at
        // depth 63 and passes, and the next one throws.
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= kManifestMaxDepth) throw TooDeep{};
        return true;
      };
  try {
    return nlohmann::json::parse(body, limit_depth);
  } catch (const nlohmann::json::exception& error) {
    // A syntax error, and also a number beyond the range of a double.
    fail(error.what());
  } catch (const TooDeep&) {
    fail("the manifest is nested deeper than " + std::to_string(kManifestMaxDepth) + " levels");
  }
}

// Missing and mistyped fields both give no entry instead of an error, leaving the caller to
// decide. The signature is only required to be text here, not verified.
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
  const nlohmann::json raw = parse_bounded(body);
  if (!raw.is_object()) fail("the manifest is not a JSON object");

  auto version = optional_text(raw, "version");
  // `name` is consulted when `version` is absent or null; a `version` of the wrong type has
  // already failed.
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

  // Unlike the optional texts, a `platforms` that is null is an error: it is found, but is not an
  // object.
  if (const auto platforms = raw.find("platforms"); platforms != raw.end()) {
    if (!platforms->is_object()) fail("`platforms` is not an object");
    manifest.platforms = *platforms;
  } else {
    manifest.package = entry_of(raw);
    if (!manifest.package) fail("missing field `platforms` or top-level `url` and `signature`");
  }
  return manifest;
}

// "linux", "x86_64" and "deb" give "linux-x86_64-deb", then "linux-x86_64". The plain key must
// stay last, as `select_package` takes the last key for a top-level package.
std::vector<std::string> platform_keys(std::string_view target, std::string_view arch,
                                       const std::optional<std::string>& bundle_kind) {
  const std::string plain = std::string(target) + "-" + std::string(arch);
  std::vector<std::string> keys;
  if (bundle_kind && !bundle_kind->empty()) keys.push_back(plain + "-" + *bundle_kind);
  keys.push_back(plain);
  return keys;
}

SelectedPackage select_package(const Manifest& manifest, const std::vector<std::string>& keys) {
  // `platforms` is null unless the manifest had that object, so this test tells the two layouts
  // apart.
  if (!manifest.platforms.is_object()) {
    return {*manifest.package, keys.empty() ? std::string() : keys.back()};
  }
  for (const auto& key : keys) {
    const auto it = manifest.platforms.find(key);
    if (it == manifest.platforms.end()) continue;
    // An entry lacking either text is passed over like a missing one, so an unsigned
    // "linux-x86_64-deb" falls back to "linux-x86_64".
    if (auto entry = entry_of(*it)) return {*entry, key};
  }
  std::string tried;
  for (const auto& key : keys) tried += (tried.empty() ? "" : ", ") + key;
  throw UpdateError("the update manifest has no package with a signature for this platform (" +
                    tried + ")");
}

}  // namespace zentrel::update
