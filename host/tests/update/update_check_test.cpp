/*
 * Runs the updater's check against canned answers and looks at the outcome: an update, no update
 * or an UpdateError. A test prepares a FakeTransport, builds an Updater from config_for and calls
 * check(), so no network is used. The test keeps its own pointer to the transport, which lets it
 * read the recorded requests or change the answer afterwards. The large table covers statuses,
 * manifest shapes and version order; the tests after it cover hostile bodies, dates, platform
 * keys, whether an update can be installed, the request and the JSON handed on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "fake_transport.hpp"
#include "test_files.hpp"
#include "update/update_error.hpp"
#include "update/updater.hpp"

namespace zentrel::update {
namespace {

using nlohmann::json;
using testing::FakeTransport;
using testing::TemporaryDirectory;
using testing::write_file;

// The two entries share a signature and differ in address, so the address in the result shows
// which one was picked.
const json kEntry = {{"url", "https://zentrel.app/downloads/zentrel-linux"}, {"signature", "c2ln"}};
const json kDebEntry = {{"url", "https://zentrel.app/downloads/zentrel-deb"},
                        {"signature", "c2ln"}};

// Notes and date are filled in, so tests that need one missing or malformed write their JSON by
// hand. The version is not checked here, which lets a test pass in an invalid one such as 0.1.
json manifest_with(std::string version, json platforms) {
  return {{"version", std::move(version)},
          {"notes", "Faster start"},
          {"pub_date", "2025-03-01T10:00:00Z"},
          {"platforms", std::move(platforms)}};
}

// Target and arch give the plain key linux-x86_64, and a bundle kind adds a more exact one such as
// linux-x86_64-deb. The executable is a path that should not exist, so tests that expect an
// installable update must set their own.
UpdaterConfig config_for(std::optional<std::string> bundle_kind,
                         std::string current_version = "0.1.4") {
  return UpdaterConfig{
      .endpoints = {"https://zentrel.app/downloads/latest.json"},
      .public_key = "",
      .current_version = std::move(current_version),
      .executable = "/nonexistent/zentrel",
      .bundle_kind = std::move(bundle_kind),
      .target = "linux",
      .arch = "x86_64",
  };
}

constexpr const char* kNoUpdate = "";

// The rows fill these fields by position. The last four are all plain C strings, so swapping two
// of them here would still compile and quietly change what every row means.
struct CheckCase {
  const char* name;
  int status;
  std::string body;
  std::optional<std::string> bundle_kind;
  const char* current_version;
  const char* expected_version;  // kNoUpdate when the check finds nothing
  const char* expected_url;
  const char* expected_error;  // the error text starts with this; nullptr when none
};

// GoogleTest finds this through argument-dependent lookup and prints the name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class UpdateCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(UpdateCheck, AnswersAsTheManifestSays) {
  const CheckCase& c = GetParam();
  auto transport = std::make_shared<FakeTransport>();
  transport->answer = {.status = c.status, .body = c.body};
  const Updater updater(config_for(c.bundle_kind, c.current_version), transport);

  // Error rows leave expected_version empty, the same as kNoUpdate, so they have to be handled
  // first or they would be taken for rows without an update.
  if (c.expected_error) {
    try {
      updater.check();
      FAIL() << "the check did not fail";
    } catch (const UpdateError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with(c.expected_error)) << error.what();
    }
    return;
  }
  const auto update = updater.check();
  if (std::string(c.expected_version).empty()) {
    // The streamed value is evaluated only when the expectation fails, which is when `update`
    // holds something to read.
    EXPECT_FALSE(update) << update->version;
    return;
  }
  ASSERT_TRUE(update);
  EXPECT_EQ(update->version, c.expected_version);
  EXPECT_EQ(update->current_version, c.current_version);
  EXPECT_EQ(update->download_url, c.expected_url);
  EXPECT_EQ(update->signature, "c2ln");
}

// Has no platforms, so one package serves them all, and no notes or date, so it also stands for a
// manifest without the optional fields.
const json kTopLevel = {
    {"version", "0.1.5"}, {"url", "https://zentrel.app/downloads/any"}, {"signature", "c2ln"}};

INSTANTIATE_TEST_SUITE_P(
    Manifests, UpdateCheck,
    ::testing::Values(
        CheckCase{"NoContentIsNoUpdate", 204, "", "tar", "0.1.4", kNoUpdate, "", nullptr},
        CheckCase{"NotFoundFails", 404, "not here", "tar", "0.1.4", "", "",
                  "update endpoint did not respond with a successful status code"},
        CheckCase{"ServerErrorFails", 500,
                  manifest_with("0.2.0", {{"linux-x86_64", kEntry}}).dump(), "tar", "0.1.4", "", "",
                  "update endpoint did not respond with a successful status code"},
        CheckCase{"RedirectLeftUnfollowedFails", 302, "", "tar", "0.1.4", "", "",
                  "update endpoint did not respond with a successful status code"},
        CheckCase{"BodyThatIsNotJsonFails", 200, "<html>Maintenance</html>", "tar", "0.1.4", "", "",
                  "failed to deserialize update response: "},
        CheckCase{"EmptyBodyFails", 200, "", "tar", "0.1.4", "", "",
                  "failed to deserialize update response: "},
        CheckCase{"ArrayFails", 200, "[]", "tar", "0.1.4", "", "",
                  "failed to deserialize update response: the manifest is not a JSON object"},
        CheckCase{"MissingVersionFails", 200,
                  json{{"platforms", {{"linux-x86_64", kEntry}}}}.dump(), "tar", "0.1.4", "", "",
                  "failed to deserialize update response: missing field `version`"},
        CheckCase{"VersionThatIsNotSemverFails", 200,
                  manifest_with("0.1", {{"linux-x86_64", kEntry}}).dump(), "tar", "0.1.4", "", "",
                  "failed to deserialize update response: `0.1` is not a semantic version"},
        CheckCase{"NumericVersionFails", 200,
                  json{{"version", 5}, {"url", "u"}, {"signature", "s"}}.dump(), "tar", "0.1.4", "",
                  "", "failed to deserialize update response: `version`"},
        CheckCase{
            "NotesThatAreNotTextFail", 200,
            json{{"version", "0.1.5"}, {"notes", {1}}, {"platforms", {{"linux-x86_64", kEntry}}}}
                .dump(),
            "tar", "0.1.4", "", "", "failed to deserialize update response: `notes`"},
        CheckCase{"DateThatIsNotADateFails", 200,
                  json{{"version", "0.1.5"},
                       {"pub_date", "yesterday"},
                       {"platforms", {{"linux-x86_64", kEntry}}}}
                      .dump(),
                  "tar", "0.1.4", "", "", "failed to deserialize update response: `pub_date`"},
        CheckCase{"NameInPlaceOfVersion", 200,
                  json{{"name", "0.1.5"}, {"platforms", {{"linux-x86_64", kEntry}}}}.dump(), "tar",
                  "0.1.4", "0.1.5", "https://zentrel.app/downloads/zentrel-linux", nullptr},
        CheckCase{
            "VersionWinsOverName", 200,
            json{{"version", "0.1.6"}, {"name", "0.1.5"}, {"platforms", {{"linux-x86_64", kEntry}}}}
                .dump(),
            "tar", "0.1.4", "0.1.6", "https://zentrel.app/downloads/zentrel-linux", nullptr},
        CheckCase{"PlatformsWithOnlyThePlainKey", 200,
                  manifest_with("0.1.5", {{"linux-x86_64", kEntry}}).dump(), "deb", "0.1.4",
                  "0.1.5", "https://zentrel.app/downloads/zentrel-linux", nullptr},
        CheckCase{
            "BundleKindKeyComesFirst", 200,
            manifest_with("0.1.5", {{"linux-x86_64", kEntry}, {"linux-x86_64-deb", kDebEntry}})
                .dump(),
            "deb", "0.1.4", "0.1.5", "https://zentrel.app/downloads/zentrel-deb", nullptr},
        CheckCase{
            "UnknownBundleKindUsesOnlyThePlainKey", 200,
            manifest_with("0.1.5", {{"linux-x86_64", kEntry}, {"linux-x86_64-", kDebEntry}}).dump(),
            std::nullopt, "0.1.4", "0.1.5", "https://zentrel.app/downloads/zentrel-linux", nullptr},
        CheckCase{"EntryWithoutSignatureIsPassedOver", 200,
                  manifest_with("0.1.5", {{"linux-x86_64-deb", {{"url", "https://x.test/deb"}}},
                                          {"linux-x86_64", kEntry}})
                      .dump(),
                  "deb", "0.1.4", "0.1.5", "https://zentrel.app/downloads/zentrel-linux", nullptr},
        CheckCase{
            "NoEntryWithSignatureFails", 200,
            manifest_with("0.1.5", {{"linux-x86_64", {{"url", "https://x.test/linux"}}}}).dump(),
            "tar", "0.1.4", "", "",
            "the update manifest has no package with a signature for this platform "
            "(linux-x86_64-tar, linux-x86_64)"},
        CheckCase{
            "OtherPlatformsOnlyFails", 200,
            manifest_with("0.1.5", {{"darwin-aarch64", kEntry}, {"linux-aarch64", kEntry}}).dump(),
            "tar", "0.1.4", "", "", "the update manifest has no package"},
        CheckCase{"PlatformsThatAreNotAnObjectFail", 200, manifest_with("0.1.5", {1, 2}).dump(),
                  "tar", "0.1.4", "", "", "failed to deserialize update response: `platforms`"},
        CheckCase{"TopLevelUrlAndSignature", 200, kTopLevel.dump(), "tar", "0.1.4", "0.1.5",
                  "https://zentrel.app/downloads/any", nullptr},
        CheckCase{"TopLevelUrlWithoutSignatureFails", 200,
                  json{{"version", "0.1.5"}, {"url", "https://zentrel.app/downloads/any"}}.dump(),
                  "tar", "0.1.4", "", "",
                  "failed to deserialize update response: missing field `platforms`"},
        CheckCase{"EqualVersionIsNoUpdate", 200,
                  manifest_with("0.1.4", {{"linux-x86_64", kEntry}}).dump(), "tar", "0.1.4",
                  kNoUpdate, "", nullptr},
        CheckCase{"LowerVersionIsNoUpdate", 200,
                  manifest_with("0.1.3", {{"linux-x86_64", kEntry}}).dump(), "tar", "0.1.4",
                  kNoUpdate, "", nullptr},
        CheckCase{"OnlyNewBuildMetadataIsNoUpdate", 200,
                  manifest_with("0.1.4+7e94e2c", {{"linux-x86_64", kEntry}}).dump(), "tar", "0.1.4",
                  kNoUpdate, "", nullptr},
        CheckCase{"HigherVersion", 200, manifest_with("0.1.10", {{"linux-x86_64", kEntry}}).dump(),
                  "tar", "0.1.4", "0.1.10", "https://zentrel.app/downloads/zentrel-linux", nullptr},
        CheckCase{"PreReleaseOfTheNextVersionIsHigher", 200,
                  manifest_with("0.1.5-beta.1", {{"linux-x86_64", kEntry}}).dump(), "tar", "0.1.4",
                  "0.1.5-beta.1", "https://zentrel.app/downloads/zentrel-linux", nullptr},
        CheckCase{"PreReleaseOfTheRunningVersionIsLower", 200,
                  manifest_with("0.1.4-rc.1", {{"linux-x86_64", kEntry}}).dump(), "tar", "0.1.4",
                  kNoUpdate, "", nullptr},
        CheckCase{"ReleaseIsHigherThanARunningPreRelease", 200,
                  manifest_with("0.1.5", {{"linux-x86_64", kEntry}}).dump(), "tar", "0.1.5-rc.2",
                  "0.1.5", "https://zentrel.app/downloads/zentrel-linux", nullptr},
        CheckCase{"LaterPreReleaseIsHigher", 200,
                  manifest_with("0.1.5-rc.10", {{"linux-x86_64", kEntry}}).dump(), "tar",
                  "0.1.5-rc.9", "0.1.5-rc.10", "https://zentrel.app/downloads/zentrel-linux",
                  nullptr}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// `levels` arrays, one inside the other.
std::string nested_arrays(std::size_t levels) {
  // The innermost array is empty, so 2 levels give [[]]. The length is twice the number of levels.
  return std::string(levels, '[') + std::string(levels, ']');
}

// `levels` objects, each the only value of the one outside it.
std::string nested_objects(std::size_t levels) {
  // Works from the inside out: 2 levels give {"a":{"a":1}}.
  std::string value = "1";
  for (std::size_t i = 0; i < levels; ++i) value = R"({"a":)" + value + "}";
  return value;
}

// A manifest with `value` written as it is under the field `extra`.
std::string manifest_with_extra(const std::string& value) {
  const std::string body = kTopLevel.dump();
  // Cuts off the closing brace, appends the field and closes the object again; the comma is right
  // only because kTopLevel already has fields. Splicing text lets a test send what a JSON value
  // could not hold, such as the number 1e11111.
  return body.substr(0, body.size() - 1) + R"(,"extra":)" + value + "}";
}

// The manifest comes from the network and is read at every start: no body may crash the check.
TEST(UpdateCheckHostileManifest, IsRefusedWithAnError) {
  // 20 characters plus 60,000 digits leave the manifest under the 65,536-byte limit, so this date
  // gets as far as the date check. The first case adds 240,000 digits and is stopped by its size.
  const std::string long_fraction = "2025-03-01T10:00:00." + std::string(60'000, '1');
  // Each reason names the check that must stop the body. Size comes before depth: 100,000 arrays
  // are 200,000 characters and fail by size, while 30,000 are 60,000 characters and fail by depth.
  // The manifest object counts as a level, so 64 arrays inside it make 65. 1e11111 is short and
  // flat, so the JSON library's own range error stops it, and that too must arrive as an
  // UpdateError.
  const struct {
    const char* name;
    std::string body;
    const char* reason;
  } cases[] = {
      {"a pub_date of 300 KB",
       json{{"version", "0.1.5"},
            {"pub_date", long_fraction + std::string(240'000, '1') + "Z"},
            {"url", "https://u.test/z"},
            {"signature", "c2ln"}}
           .dump(),
       "the manifest is larger than 65536 bytes"},
      {"a pub_date of 60 KB that is no date",
       json{{"version", "0.1.5"},
            {"pub_date", long_fraction + "X"},
            {"url", "https://u.test/z"},
            {"signature", "c2ln"}}
           .dump(),
       "`pub_date`"},
      {"100,000 nested arrays", manifest_with_extra(nested_arrays(100'000)),
       "the manifest is larger"},
      {"30,000 nested arrays within the size", manifest_with_extra(nested_arrays(30'000)),
       "the manifest is nested deeper than 64 levels"},
      {"65 levels", manifest_with_extra(nested_arrays(64)), "the manifest is nested deeper"},
      {"65 levels of objects", manifest_with_extra(nested_objects(64)),
       "the manifest is nested deeper"},
      {"a number beyond a double's range", manifest_with_extra("1e11111"),
       "[json.exception.out_of_range.406]"},
      {"notes over 64 KiB",
       json{{"version", "0.1.5"},
            {"notes", std::string(70'000, 'n')},
            {"url", "u"},
            {"signature", "s"}}
           .dump(),
       "the manifest is larger"},
  };
  for (const auto& c : cases) {
    auto transport = std::make_shared<FakeTransport>();
    transport->answer = {.status = 200, .body = c.body};
    try {
      Updater(config_for("tar"), transport).check();
      // Unlike FAIL, this does not return from the test, so the remaining cases still run.
      ADD_FAILURE() << c.name << ": the check did not fail";
    } catch (const UpdateError& error) {
      EXPECT_TRUE(
          std::string(error.what())
              .starts_with(std::string("failed to deserialize update response: ") + c.reason))
          << c.name << ": " << error.what();
    }
  }
}

TEST(UpdateCheckHostileManifest, SixtyFourLevelsAreStillAManifest) {
  auto transport = std::make_shared<FakeTransport>();
  // 63 arrays and the object around them make exactly the 64 levels allowed.
  transport->answer = {.status = 200, .body = manifest_with_extra(nested_arrays(63))};
  EXPECT_TRUE(Updater(config_for("tar"), transport).check());
}

TEST(UpdateCheckDate, AcceptsRfc3339DateAndTimeOnly) {
  // RFC 3339 allows a lower-case t and z, a space in place of the T and second 60 for a leap
  // second, but not 61. The fraction may be left out, yet a point needs a digit after it. The zone
  // is required, its hour ends at 23, and nothing may follow it, not even a space.
  const struct {
    const char* text;
    bool accepted;
  } cases[] = {
      {"2025-03-01T10:00:00Z", true},
      {"2025-03-01t23:59:60z", true},
      {"2025-12-31 10:00:00.123456+05:30", true},
      {"2025-03-01T10:00:00-23:59", true},
      {"2025-03-01T10:00:00", false},
      {"2025-03-01T10:00:00.Z", false},
      {"2025-13-01T10:00:00Z", false},
      {"2025-03-00T10:00:00Z", false},
      {"2025-03-32T10:00:00Z", false},
      {"2025-03-01T24:00:00Z", false},
      {"2025-03-01T10:60:00Z", false},
      {"2025-03-01T10:00:61Z", false},
      {"2025-03-01T10:00:00+24:00", false},
      {"2025-03-01T10:00:00Z ", false},
      {"2025-3-01T10:00:00Z", false},
      {"yesterday", false},
      {"", false},
  };
  for (const auto& c : cases) {
    auto transport = std::make_shared<FakeTransport>();
    json manifest = kTopLevel;
    manifest["pub_date"] = c.text;
    transport->answer = {.status = 200, .body = manifest.dump()};
    const Updater updater(config_for("tar"), transport);
    if (c.accepted) {
      // The date is handed on exactly as written, not brought into one form: a lower-case t and z
      // come back unchanged. value() throws when there is no update, which fails the test.
      EXPECT_EQ(updater.check().value().date, c.text);
    } else {
      EXPECT_THROW(updater.check(), UpdateError) << c.text;
    }
  }
}

// The key reported is that of the entry found, not the one looked up first: with only linux-x86_64
// in the manifest, a tar install still gets linux-x86_64.
TEST(UpdateCheckPlatformKey, IsTheKeyThePackageWasChosenUnder) {
  const struct {
    json manifest;
    std::optional<std::string> bundle_kind;
    const char* key;
  } cases[] = {
      {manifest_with("0.1.5", {{"linux-x86_64", kEntry}, {"linux-x86_64-tar", kEntry}}), "tar",
       "linux-x86_64-tar"},
      {manifest_with("0.1.5", {{"linux-x86_64", kEntry}}), "tar", "linux-x86_64"},
      // One package for every platform is signed as the plain key's.
      {kTopLevel, "tar", "linux-x86_64"},
      {kTopLevel, std::nullopt, "linux-x86_64"},
  };
  for (const auto& c : cases) {
    auto transport = std::make_shared<FakeTransport>();
    transport->answer = {.status = 200, .body = c.manifest.dump()};
    EXPECT_EQ(Updater(config_for(c.bundle_kind), transport).check().value().platform_key, c.key);
  }
}

// A package manager's install, or one in a folder the user cannot write, is told of the newer
// version but is not offered the install that could only fail.
TEST(UpdateCheckInstallable, OnlyWhenThisUserMayReplaceAnExecutableNoPackageManagerOwns) {
  TemporaryDirectory root;
  // mkdtemp creates the directory with mode 0700. When the tests run as root, the last case runs
  // as another user, who must be able to pass through here to reach bin; otherwise it would be
  // refused for a different reason than the missing write access.
  std::filesystem::permissions(root.path(), std::filesystem::perms(0755));
  const auto bin = root.path() / "bin";
  std::filesystem::create_directory(bin);
  write_file(bin / "zentrel", "");
  // value() throws when the check finds nothing, so a missing update cannot pass for one that is
  // merely not installable.
  const auto installable = [&](std::optional<std::string> kind, std::filesystem::path executable) {
    auto transport = std::make_shared<FakeTransport>();
    transport->answer = {.status = 200, .body = kTopLevel.dump()};
    UpdaterConfig config = config_for(std::move(kind));
    config.executable = std::move(executable);
    const auto update = Updater(config, transport).check();
    return update.value().version == "0.1.5" && update->installable;
  };
  // An unknown bundle kind does not stand in the way of installing, but deb does even though the
  // folder is writable, and so does a path with no file.
  EXPECT_TRUE(installable("tar", bin / "zentrel"));
  EXPECT_TRUE(installable(std::nullopt, bin / "zentrel"));
  EXPECT_FALSE(installable("deb", bin / "zentrel"));
  EXPECT_FALSE(installable("tar", bin / "missing"));
  // Has to come last: without_write_access sets bin to 0555 and does not set it back. The whole
  // check runs inside the callback, because as root only that thread has lost its rights.
  EXPECT_FALSE(testing::without_write_access<bool>(
      bin, [&] { return installable("tar", bin / "zentrel"); }));
}

TEST(UpdateCheckRequest, AsksForJsonAtTheExpandedAddress) {
  auto transport = std::make_shared<FakeTransport>();
  transport->answer = {.status = 204, .body = ""};
  UpdaterConfig config = config_for("deb");
  // A placeholder may also be percent-encoded, as braces often are in URLs:
  // %7B%7Bbundle_type%7D%7D stands for {{bundle_type}} and becomes deb.
  config.endpoints = {
      "https://u.test/{{target}}-{{arch}}-%7B%7Bbundle_type%7D%7D/{{current_version}}"};
  Updater(config, transport).check();
  ASSERT_EQ(transport->requests.size(), 1u);
  const HttpRequest& request = transport->requests[0];
  EXPECT_EQ(request.url, "https://u.test/linux-x86_64-deb/0.1.4");
  ASSERT_FALSE(request.headers.empty());
  EXPECT_EQ(request.headers[0],
            (std::pair<std::string, std::string>{"Accept", "application/json"}));
}

TEST(UpdateCheckResult, CarriesOnlyWhatTheInterfaceReads) {
  auto transport = std::make_shared<FakeTransport>();
  json manifest = manifest_with("0.1.5", {{"linux-x86_64", kEntry}});
  manifest["extra"] = {{"nested", {1, 2, 3}}};
  transport->answer = {.status = 200, .body = manifest.dump()};
  const TemporaryDirectory dir;
  // The executable has to exist in a folder this user can write, or installable would be false.
  write_file(dir.path() / "zentrel", "");
  UpdaterConfig config = config_for("tar");
  config.executable = dir.path() / "zentrel";
  const auto update = Updater(config, transport).check();
  ASSERT_TRUE(update);
  EXPECT_EQ(update->platform_key, "linux-x86_64");
  // The rid is the number the caller passes in. Comparing the whole object also catches extra
  // keys, so the manifest's `extra`, the signature and the platform key are shown to stay out.
  EXPECT_EQ(to_check_result(*update, 7), (json{{"rid", 7},
                                               {"currentVersion", "0.1.4"},
                                               {"version", "0.1.5"},
                                               {"date", "2025-03-01T10:00:00Z"},
                                               {"body", "Faster start"},
                                               {"installable", true}}));

  // Only the body is replaced; status 200 stays from above.
  transport->answer.body = kTopLevel.dump();
  const auto bare = Updater(config_for("tar"), transport).check();
  ASSERT_TRUE(bare);
  // Fields the manifest lacks are sent as null, not left out. operator[] on a const json must not
  // be given a missing key, so the lines below rely on both keys being there.
  const json result = to_check_result(*bare, 8);
  EXPECT_TRUE(result["date"].is_null());
  EXPECT_TRUE(result["body"].is_null());
}

TEST(UpdateCheckEndpoints, ANetworkFailureFailsTheCheckWithItsReason) {
  auto transport = std::make_shared<FakeTransport>();
  transport->network_failure = "fetching https://zentrel.app/downloads/latest.json failed: timeout";
  try {
    Updater(config_for("tar"), transport).check();
    FAIL() << "the check did not fail";
  } catch (const UpdateError& error) {
    // The whole text is compared, not just its start: the transport's reason must come out without
    // the prefix that manifest errors get.
    EXPECT_STREQ(error.what(),
                 "fetching https://zentrel.app/downloads/latest.json failed: timeout");
  }
}

TEST(UpdateCheckEndpoints, ARunningVersionThatIsNotSemverFailsBeforeAnyRequest) {
  auto transport = std::make_shared<FakeTransport>();
  // 0.1 lacks the patch number. The empty request list then shows that the running version is
  // parsed before anything is sent.
  EXPECT_THROW(Updater(config_for("tar", "0.1"), transport).check(), UpdateError);
  EXPECT_TRUE(transport->requests.empty());
}

}  // namespace
}  // namespace zentrel::update
