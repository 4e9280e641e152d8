// The updater against a real HTTP server on 127.0.0.1 through the transfer process, with a key pair
// made for the run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "loopback_http_server.hpp"
#include "test_files.hpp"
#include "test_signing.hpp"
#include "update/transfer_process.hpp"
#include "update/update_error.hpp"
#include "update/updater.hpp"

namespace zentrel::update {
namespace {

// Every transfer through the transfer process, as the application makes them.
std::shared_ptr<HttpTransport> transport() {
  // The macro must be defined when this is compiled; it supplies the command that ProcessTransport
  // runs.
  return std::make_shared<ProcessTransport>(std::vector<std::string>{ZENTREL_UPDATE_TRANSFER});
}

using nlohmann::json;
using testing::LoopbackHttpServer;
using testing::names_in;
using testing::read_file;
using testing::SignatureKind;
using testing::TemporaryDirectory;
using testing::TestSigningKey;
using testing::without_write_access;
using testing::write_file;

// The trusted comment of the served release, as the README's signing command writes it.
constexpr const char* kReleaseComment = "zentrel 0.1.5 linux-x86_64";

// Stand-ins for the installed executable and the newer build: each reports its version.
const std::string kInstalled = "#!/bin/sh\necho 0.1.4\n";
// The script's "exit 0" comes before the padding, so the shell stops there and the newlines never
// matter to its output. The whole build is 28 + 262144 = 262172 bytes.
std::string newer_build() {
  std::string build = "#!/bin/sh\necho 0.1.5\nexit 0\n";
  build.resize(build.size() + 256 * 1024, '\n');  // enough to arrive in many pieces
  return build;
}

// Returns what the program prints on standard output, read in pieces of at most 255 characters. If
// the pipe cannot be opened the result is empty, which fails the callers' version checks. The
// unique_ptr closes the pipe with pclose on return.
std::string run(const std::filesystem::path& executable) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(executable.c_str(), "r"), ::pclose);
  std::string output;
  std::array<char, 256> buffer{};
  while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
  return output;
}

// Each test starts with 0.1.4 installed and a correctly signed 0.1.5 on offer. A test that needs
// something else serves the same paths again, which replaces the earlier answers, and then runs
// the updater.
class UpdaterOverHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    // Readable and searchable by everyone, for the case that runs without write access.
    std::filesystem::permissions(root_.path(), std::filesystem::perms(0755));
    // The executable gets a directory of its own below root_, so a test can withdraw write access
    // there and list its names without other files in the way.
    std::filesystem::create_directory(install_dir_);
    write_file(executable_, kInstalled);
    std::filesystem::permissions(executable_, std::filesystem::perms(0755));
    publish(package_, sign(package_));
  }

  std::string sign(const std::string& package,
                   SignatureKind kind = SignatureKind::kPrehashed) const {
    return key_.sign(package, kind, kReleaseComment);
  }

  // Serves the manifest naming the package at /downloads/zentrel-0.1.5.
  void publish(const std::string& served_package, const std::string& signature,
               std::optional<std::size_t> cut_after = std::nullopt) {
    // The signature is taken as given and not computed from the package, which lets a test publish
    // a package and a signature that do not belong together.
    server_.serve("/downloads/latest.json",
                  {.body = json{{"version", "0.1.5"},
                                {"notes", "Faster start"},
                                {"pub_date", "2025-03-01T10:00:00Z"},
                                {"platforms",
                                 {{"linux-x86_64",
                                   {{"url", server_.url("/downloads/zentrel-0.1.5")},
                                    {"signature", signature}}}}}}
                               .dump()});
    // With cut_after set, the server stops after that many bytes of the body, so the client
    // receives less than the full package.
    server_.serve("/downloads/zentrel-0.1.5", {.body = served_package, .cut_after = cut_after});
  }

  // The doubled braces are a placeholder the updater fills in: with 0.1.4 running, the request
  // ends in "?from=0.1.4".
  Updater updater() const {
    return Updater(
        UpdaterConfig{
            .endpoints = {server_.url("/downloads/latest.json?from={{current_version}}")},
            .public_key = key_.public_key_setting(),
            .current_version = "0.1.4",
            .executable = executable_,
            .bundle_kind = "tar",
        },
        transport());
  }

  // Checks and installs as the bridge does; the error text, or empty on success.
  std::string check_and_install() const {
    // Check and install use separate Updater objects, so only the Update passes between them. Just
    // UpdateError is turned into text; any other exception escapes and fails the test. Finding no
    // update gives a text of its own, so it cannot pass for success.
    try {
      const auto update = updater().check();
      if (!update) return "no update found";
      updater().download_and_install(*update, nullptr);
      return "";
    } catch (const UpdateError& error) {
      return error.what();
    }
  }

  // Compares the bytes, runs the file to show it is still executable, and lists the directory to
  // catch a leftover download.
  void expect_installed_version_untouched() const {
    EXPECT_EQ(read_file(executable_), kInstalled);
    EXPECT_EQ(run(executable_), "0.1.4\n");
    EXPECT_EQ(names_in(install_dir_), std::vector<std::string>{"zentrel"});
  }

  // Order matters here: install_dir_ is built from root_, and executable_ from install_dir_.
  TemporaryDirectory root_;
  std::filesystem::path install_dir_ = root_.path() / "bin";
  std::filesystem::path executable_ = install_dir_ / "zentrel";
  TestSigningKey key_;
  std::string package_ = newer_build();
  LoopbackHttpServer server_;
};

TEST_F(UpdaterOverHttp, CheckFindsTheNewerVersion) {
  const auto update = updater().check();
  ASSERT_TRUE(update);
  EXPECT_EQ(update->version, "0.1.5");
  EXPECT_EQ(update->current_version, "0.1.4");
  EXPECT_EQ(update->body, "Faster start");
  EXPECT_EQ(update->download_url, server_.url("/downloads/zentrel-0.1.5"));

  const auto requests = server_.requests();
  // A check fetches the manifest and nothing else.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].target, "/downloads/latest.json?from=0.1.4");
  EXPECT_EQ(requests[0].headers.at("accept"), "application/json");
}

TEST_F(UpdaterOverHttp, TheEndpointsStatusDecidesBeforeAnyManifest) {
  // A 204 means there is no update and is not an error, so check returns an empty result instead
  // of throwing.
  server_.serve("/downloads/latest.json", {.status = 204});
  EXPECT_FALSE(updater().check());
  // The body is valid JSON, so the expected message shows that the status is judged before the
  // manifest is read.
  server_.serve("/downloads/latest.json", {.status = 500, .body = "{}"});
  EXPECT_EQ(check_and_install(), "update endpoint did not respond with a successful status code");
}

TEST_F(UpdaterOverHttp, AnEndpointThatIsGoneFailsTheCheck) {
  // Starting a server and destroying it yields an address where nothing listens any more. The
  // address has to be taken before the reset.
  auto gone = std::make_unique<LoopbackHttpServer>();
  const std::string address = gone->url("/downloads/latest.json");
  gone.reset();
  const Updater updater(UpdaterConfig{.endpoints = {address}, .current_version = "0.1.4"},
                        transport());
  EXPECT_THROW(updater.check(), UpdateError);
}

// Runs the install below once for each signature kind given to the suite.
class InstallOverHttp : public UpdaterOverHttp,
                        public ::testing::WithParamInterface<SignatureKind> {};

TEST_P(InstallOverHttp, ReplacesTheExecutableWithTheNewVersion) {
  // SetUp has already published a prehashed signature; this replaces it with the kind under test.
  publish(package_, sign(package_, GetParam()));
  const auto update = updater().check();
  ASSERT_TRUE(update);
  std::vector<json> messages;
  updater().download_and_install(
      *update, [&](const DownloadEvent& event) { messages.push_back(to_channel_message(event)); });

  // Running the file proves that it is complete enough to start and still has its execute
  // permission.
  EXPECT_EQ(run(executable_), "0.1.5\n");
  EXPECT_EQ(read_file(executable_), package_);
  EXPECT_EQ(std::filesystem::status(executable_).permissions(), std::filesystem::perms(0755));
  EXPECT_EQ(names_in(install_dir_), std::vector<std::string>{"zentrel"});

  ASSERT_GE(messages.size(), 3u);
  EXPECT_EQ(messages.front()["data"]["contentLength"], package_.size());
  EXPECT_EQ(messages.back(), (json{{"event", "Finished"}}));
  std::uint64_t received = 0;
  for (std::size_t i = 1; i + 1 < messages.size(); ++i) {
    received += messages[i]["data"]["chunkLength"].get<std::uint64_t>();
  }
  EXPECT_EQ(received, package_.size());
  // The last request is the package download, which asks for raw bytes where the check asks for
  // JSON.
  EXPECT_EQ(server_.requests().back().headers.at("accept"), "application/octet-stream");
}

INSTANTIATE_TEST_SUITE_P(Signatures, InstallOverHttp,
                         ::testing::Values(SignatureKind::kPrehashed, SignatureKind::kLegacy),
                         [](const auto& info) {
                           // Ends the test names in a readable word instead of an index.
                           return info.param == SignatureKind::kPrehashed ? "Prehashed" : "Legacy";
                         });

TEST_F(UpdaterOverHttp, ATamperedPackageLeavesTheInstalledVersion) {
  std::string tampered = package_;
  // Byte 131086 lies in the padding after "exit 0", so the tampered script would still run and
  // print 0.1.5, and its length is unchanged. Only the signature gives it away.
  tampered[tampered.size() / 2] = 'X';
  publish(tampered, sign(package_));
  EXPECT_EQ(check_and_install(), "the update package does not match its signature");
  expect_installed_version_untouched();
}

TEST_F(UpdaterOverHttp, AServerThatStopsMidDownloadLeavesTheInstalledVersion) {
  // The server stops after 131086 of 262172 bytes. The signature is good, so the error must name
  // the failed transfer and not a mismatch.
  publish(package_, sign(package_), package_.size() / 2);
  const std::string error = check_and_install();
  EXPECT_TRUE(error.starts_with("fetching " + server_.url("/downloads/zentrel-0.1.5") + " failed"))
      << error;
  expect_installed_version_untouched();
}

TEST_F(UpdaterOverHttp, AMissingPackageLeavesTheInstalledVersion) {
  // Only the package is replaced; the manifest still works, so the check succeeds and the failure
  // comes from the download.
  server_.serve("/downloads/zentrel-0.1.5", {.status = 404, .body = "gone"});
  EXPECT_EQ(check_and_install(), "the update download answered with HTTP status 404");
  expect_installed_version_untouched();
}

TEST_F(UpdaterOverHttp, AnUnwritableInstallDirectoryIsToldOfTheVersionButNotUpdated) {
  // Both steps run while the directory is unwritable: the first check reads the installable flag,
  // and check_and_install then checks again and is refused. The results are carried out as a pair
  // and examined once access is back.
  const auto [installable, error] = without_write_access<std::pair<bool, std::string>>(
      install_dir_,
      [&] { return std::pair(updater().check().value().installable, check_and_install()); });
  EXPECT_FALSE(installable);
  EXPECT_TRUE(error.starts_with("this copy cannot be updated in place")) << error;
  expect_installed_version_untouched();
  EXPECT_EQ(server_.requests().size(), 2u);  // the two checks, and no download
}

}  // namespace
}  // namespace zentrel::update
