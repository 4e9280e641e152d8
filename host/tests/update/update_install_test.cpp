#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "fake_transport.hpp"
#include "test_files.hpp"
#include "test_signing.hpp"
#include "update/download_event.hpp"
#include "update/update_error.hpp"
#include "update/updater.hpp"

namespace zentrel::update {
namespace {

using nlohmann::json;
using testing::FakeTransport;
using testing::names_in;
using testing::read_file;
using testing::TemporaryDirectory;
using testing::TestSigningKey;
using testing::write_file;

const std::string kOld = "#!/bin/sh\necho 0.1.4\n";
const std::string kNew = "#!/bin/sh\necho 0.1.5\n" + std::string(100, '#') + "\n";

struct InstallFixture {
  TemporaryDirectory dir;
  TestSigningKey key;
  std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
  std::filesystem::path executable = dir.path() / "zentrel";

  InstallFixture() {
    write_file(executable, kOld);
    ::chmod(executable.c_str(), 0750);
    transport->package = kNew;
  }

  Updater updater() const {
    return Updater(UpdaterConfig{.endpoints = {"https://u.test/latest.json"},
                                 .public_key = key.public_key_setting(),
                                 .current_version = "0.1.4",
                                 .executable = executable},
                   transport);
  }

  Update update(std::string signature) const {
    return Update{.current_version = "0.1.4",
                  .version = "0.1.5",
                  .download_url = "https://u.test/zentrel-0.1.5",
                  .signature = std::move(signature)};
  }
};

TEST(DownloadAndInstall, ReportsProgressAndReplacesTheExecutableKeepingItsMode) {
  InstallFixture f;
  std::vector<json> messages;
  f.updater().download_and_install(f.update(f.key.sign(kNew)), [&](const DownloadEvent& event) {
    messages.push_back(to_channel_message(event));
  });

  EXPECT_EQ(read_file(f.executable), kNew);
  struct stat info {};
  ASSERT_EQ(::stat(f.executable.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0750u);
  EXPECT_EQ(names_in(f.dir.path()), std::vector<std::string>{"zentrel"});

  ASSERT_GE(messages.size(), 3u);
  EXPECT_EQ(messages.front(),
            (json{{"event", "Started"}, {"data", {{"contentLength", kNew.size()}}}}));
  EXPECT_EQ(messages.back(), (json{{"event", "Finished"}}));
  std::uint64_t received = 0;
  for (std::size_t i = 1; i + 1 < messages.size(); ++i) {
    EXPECT_EQ(messages[i]["event"], "Progress");
    received += messages[i]["data"]["chunkLength"].get<std::uint64_t>();
  }
  EXPECT_EQ(received, kNew.size());

  ASSERT_EQ(f.transport->requests.size(), 1u);
  EXPECT_EQ(f.transport->requests[0].url, "https://u.test/zentrel-0.1.5");
}

TEST(DownloadAndInstall, ReplacesTheFileBehindASymbolicLinkAndKeepsTheLink) {
  InstallFixture f;
  const auto link = f.dir.path() / "zentrel-link";
  std::filesystem::create_symlink(f.executable, link);
  const Updater updater(
      UpdaterConfig{
          .public_key = f.key.public_key_setting(), .current_version = "0.1.4", .executable = link},
      f.transport);
  updater.download_and_install(f.update(f.key.sign(kNew)), nullptr);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(read_file(f.executable), kNew);
}

TEST(DownloadAndInstall, ASignatureThatCannotBeReadFailsBeforeAnyDownload) {
  InstallFixture f;
  EXPECT_THROW(f.updater().download_and_install(f.update("bm90IGEgc2lnbmF0dXJl"), nullptr),
               UpdateError);
  EXPECT_TRUE(f.transport->requests.empty());
  EXPECT_EQ(read_file(f.executable), kOld);
}

TEST(DownloadAndInstall, FailuresLeaveTheExecutableAndNoTemporaryFile) {
  struct Case {
    const char* name;
    std::function<void(InstallFixture&, std::string& signature, DownloadEventCallback&)> arrange;
  };
  const Case cases[] = {
      {"package changed after signing",
       [](InstallFixture& f, std::string&, DownloadEventCallback&) {
         f.transport->package[5] ^= 1;
       }},
      {"signed by another key",
       [](InstallFixture&, std::string& signature, DownloadEventCallback&) {
         signature = TestSigningKey().sign(kNew);
       }},
      {"progress receiver fails",
       [](InstallFixture&, std::string&, DownloadEventCallback& on_event) {
         on_event = [](const DownloadEvent& event) {
           if (std::holds_alternative<DownloadProgress>(event)) throw UpdateError("gone");
         };
       }},
  };
  for (const Case& c : cases) {
    InstallFixture f;
    std::string signature = f.key.sign(kNew);
    DownloadEventCallback on_event = [](const DownloadEvent&) {};
    c.arrange(f, signature, on_event);
    EXPECT_THROW(f.updater().download_and_install(f.update(signature), on_event), UpdateError)
        << c.name;
    EXPECT_EQ(read_file(f.executable), kOld) << c.name;
    EXPECT_EQ(names_in(f.dir.path()), std::vector<std::string>{"zentrel"}) << c.name;
  }
}

TEST(DownloadAndInstall, AMissingExecutableFails) {
  InstallFixture f;
  std::filesystem::remove(f.executable);
  EXPECT_THROW(f.updater().download_and_install(f.update(f.key.sign(kNew)), nullptr), UpdateError);
  EXPECT_TRUE(names_in(f.dir.path()).empty());
}

TEST(DownloadEventMessage, StartedWithoutALengthSaysNull) {
  EXPECT_EQ(to_channel_message(DownloadStarted{}),
            (json{{"event", "Started"}, {"data", {{"contentLength", nullptr}}}}));
  EXPECT_EQ(to_channel_message(DownloadProgress{4096}),
            (json{{"event", "Progress"}, {"data", {{"chunkLength", 4096}}}}));
}

}  // namespace
}  // namespace zentrel::update
