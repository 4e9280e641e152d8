#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "fake_transport.hpp"
#include "update/update_error.hpp"
#include "update/updater.hpp"

namespace zentrel::update {
namespace {

using nlohmann::json;
using testing::FakeTransport;

const json kEntry = {{"url", "https://zentrel.app/downloads/zentrel-linux"}, {"signature", "c2ln"}};
const json kDebEntry = {{"url", "https://zentrel.app/downloads/zentrel-deb"},
                        {"signature", "c2ln"}};

json manifest_with(std::string version, json platforms) {
  return {{"version", std::move(version)},
          {"notes", "Faster start"},
          {"pub_date", "2025-03-01T10:00:00Z"},
          {"platforms", std::move(platforms)}};
}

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

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class UpdateCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(UpdateCheck, AnswersAsTheManifestSays) {
  const CheckCase& c = GetParam();
  auto transport = std::make_shared<FakeTransport>();
  transport->answer = {.status = c.status, .body = c.body};
  const Updater updater(config_for(c.bundle_kind, c.current_version), transport);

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
    EXPECT_FALSE(update) << update->version;
    return;
  }
  ASSERT_TRUE(update);
  EXPECT_EQ(update->version, c.expected_version);
  EXPECT_EQ(update->current_version, c.current_version);
  EXPECT_EQ(update->download_url, c.expected_url);
  EXPECT_EQ(update->signature, "c2ln");
}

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

TEST(UpdateCheckRequest, AsksForJsonAtTheExpandedAddress) {
  auto transport = std::make_shared<FakeTransport>();
  transport->answer = {.status = 204, .body = ""};
  UpdaterConfig config = config_for("deb");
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

TEST(UpdateCheckResult, CarriesTheBridgeShape) {
  auto transport = std::make_shared<FakeTransport>();
  const json manifest = manifest_with("0.1.5", {{"linux-x86_64", kEntry}});
  transport->answer = {.status = 200, .body = manifest.dump()};
  const auto update = Updater(config_for("tar"), transport).check();
  ASSERT_TRUE(update);
  EXPECT_EQ(to_check_result(*update, 7), (json{{"rid", 7},
                                               {"currentVersion", "0.1.4"},
                                               {"version", "0.1.5"},
                                               {"date", "2025-03-01T10:00:00Z"},
                                               {"body", "Faster start"},
                                               {"rawJson", manifest}}));

  transport->answer.body = kTopLevel.dump();
  const auto bare = Updater(config_for("tar"), transport).check();
  ASSERT_TRUE(bare);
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
    EXPECT_STREQ(error.what(),
                 "fetching https://zentrel.app/downloads/latest.json failed: timeout");
  }
}

TEST(UpdateCheckEndpoints, ARunningVersionThatIsNotSemverFailsBeforeAnyRequest) {
  auto transport = std::make_shared<FakeTransport>();
  EXPECT_THROW(Updater(config_for("tar", "0.1"), transport).check(), UpdateError);
  EXPECT_TRUE(transport->requests.empty());
}

}  // namespace
}  // namespace zentrel::update
