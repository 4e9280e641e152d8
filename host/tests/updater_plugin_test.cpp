/*
 * Drives the updater plug-in through its commands, with a fake transport and a temporary
 * executable. A command is handed to the plug-in, and the main queue is then pumped until a reply
 * is recorded, as text starting with "ok:" or "error:". A check stores the update it finds in the
 * resource table and answers with its rid, which download_and_install must present. Progress does
 * not come with the reply but is collected in events, under the channel's name.
 */
#include "bridge/updater_plugin.hpp"

#include <gtest/gtest.h>

#include "bridge_test_support.hpp"
#include "update/fake_transport.hpp"
#include "update/test_files.hpp"
#include "update/test_signing.hpp"

namespace zentrel::bridge {
namespace {

using update::testing::FakeTransport;
using update::testing::TemporaryDirectory;
using update::testing::TestSigningKey;

const std::string kOld = "#!/bin/sh\necho 0.1.4\n";
const std::string kNew = "#!/bin/sh\necho 0.1.5\n";

// The plugin member must stay last: its initialiser uses the members above it, and its callback
// writes to events through this.
struct UpdaterBridge {
  TemporaryDirectory dir;
  TestSigningKey key;
  std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
  std::filesystem::path executable = dir.path() / "zentrel";
  std::shared_ptr<ResourceTable> resources = std::make_shared<ResourceTable>();
  MainQueue main;
  std::vector<std::pair<std::string, Json>> events;
  UpdaterPlugin plugin{std::make_shared<update::Updater>(
                           update::UpdaterConfig{.endpoints = {"https://u.test/latest.json"},
                                                 .public_key = key.public_key_setting(),
                                                 .current_version = "0.1.4",
                                                 .executable = executable},
                           transport),
                       resources, std::make_shared<WorkerPool>(1), main.poster(),
                       [this](const std::string& channel, const Json& message) {
                         events.emplace_back(channel, message);
                       }};

  UpdaterBridge() {
    update::testing::write_file(executable, kOld);
    transport->package = kNew;
    // The transport answers the check with this manifest, while package is what the download
    // delivers. Here url and signature stand at the top level, with no platforms map.
    transport->answer.body =
        Json{{"version", "0.1.5"},
             {"notes", "Fixes"},
             {"url", "https://u.test/zentrel"},
             {"signature", key.sign(kNew, update::testing::SignatureKind::kPrehashed,
                                    "zentrel 0.1.5 linux-x86_64")}}
            .dump();
  }

  /// Calls the plug-in and runs the main loop until the answer arrives.
  std::string call(std::string_view command, const Json& args = Json::object()) {
    // Shared with the plug-in, because the answer may arrive after handle has returned.
    auto reply = std::make_shared<RecordedReply>();
    plugin.handle(command, args, reply);
    while (reply->answers.empty()) main.pump_one();
    return reply->answers.front();
  }
};

TEST(UpdaterPlugin, CheckKeepsTheUpdateUnderARidAndInstallReportsProgress) {
  UpdaterBridge b;
  // Dropping three characters removes "ok:". An error answer would leave "or:" and more, which is
  // not JSON, so the parse would throw and fail the test.
  const Json found = Json::parse(b.call("check").substr(3));
  EXPECT_EQ(found["currentVersion"], "0.1.4");
  EXPECT_EQ(found["version"], "0.1.5");
  EXPECT_EQ(found["body"], "Fixes");
  EXPECT_EQ(found["installable"], true);
  EXPECT_FALSE(found.contains("rawJson"));
  ASSERT_TRUE(found["rid"].is_number_unsigned());

  // The channel's name is what follows the prefix, so "__CHANNEL__:7" delivers its events under
  // "7".
  EXPECT_EQ(b.call("download_and_install", {{"onEvent", "__CHANNEL__:7"}, {"rid", found["rid"]}}),
            "ok:null");
  EXPECT_EQ(update::testing::read_file(b.executable), kNew);
  ASSERT_GE(b.events.size(), 3u);
  EXPECT_EQ(b.events.front().first, "7");
  EXPECT_EQ(b.events.front().second["event"], "Started");
  EXPECT_EQ(b.events.back().second["event"], "Finished");
}

TEST(UpdaterPlugin, RefusesBadArgumentsAndReportsFailures) {
  UpdaterBridge b;
  // Each call gets one step further than the one before: a channel without its prefix, then a
  // missing rid, then a well-formed rid under which no update is stored.
  EXPECT_TRUE(b.call("download_and_install", {{"onEvent", "7"}, {"rid", 1}})
                  .starts_with("error:invalid argument `onEvent`"));
  EXPECT_TRUE(b.call("download_and_install", {{"onEvent", "__CHANNEL__:7"}})
                  .starts_with("error:invalid argument `rid`"));
  EXPECT_TRUE(b.call("download_and_install", {{"onEvent", "__CHANNEL__:7"}, {"rid", 99}})
                  .starts_with("error:no update"));
  EXPECT_TRUE(b.call("download").starts_with("error:"));

  b.transport->answer = {.status = 404, .body = "missing"};
  EXPECT_TRUE(b.call("check").starts_with("error:"));
  // No content is a successful check without an update, hence null, whereas the 404 above is an
  // error.
  b.transport->answer = {.status = 204, .body = ""};
  EXPECT_EQ(b.call("check"), "ok:null");
  EXPECT_EQ(update::testing::read_file(b.executable), kOld);
}

}  // namespace
}  // namespace zentrel::bridge
