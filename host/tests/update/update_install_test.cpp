/*
 * Exercises the updater's install step with a fake transport and a real temporary directory. An
 * install test builds an InstallFixture, which writes the old script as the executable and lets
 * the transport offer the new one, then makes an Update by hand instead of calling check and
 * passes it to download_and_install. The outcome is read from the executable's content, the names
 * left in the directory and the requests the transport recorded; an empty request list tells a
 * refusal before the download from a failure after it. The last test needs no fixture and checks
 * only the JSON form of the download events.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
using testing::SignatureKind;
using testing::TemporaryDirectory;
using testing::TestSigningKey;
using testing::write_file;

const std::string kOld = "#!/bin/sh\necho 0.1.4\n";
// The padding brings this to 122 bytes against 21 for kOld, so the two builds differ in length as
// well as in the version they print.
const std::string kNew = "#!/bin/sh\necho 0.1.5\n" + std::string(100, '#') + "\n";
// What the README's signing command writes for 0.1.5 under the plain platform key.
constexpr const char* kReleaseComment = "zentrel 0.1.5 linux-x86_64";

// The executable's path is built from dir, so dir must stay declared first. One key both signs the
// packages and gives the updater its public key, which makes a plain update(sign(kNew))
// installable; each failing test then spoils one thing.
struct InstallFixture {
  TemporaryDirectory dir;
  TestSigningKey key;
  std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
  std::filesystem::path executable = dir.path() / "zentrel";

  // Mode 0750 is what the first test expects to find again after the install, so a replacement
  // that took default permissions would show.
  InstallFixture() {
    write_file(executable, kOld);
    ::chmod(executable.c_str(), 0750);
    transport->package = kNew;
  }

  // Makes a new Updater on each call, but they share the fixture's transport, so its request list
  // covers them together.
  Updater updater(std::optional<std::string> bundle_kind = "tar") const {
    return Updater(UpdaterConfig{.endpoints = {"https://u.test/latest.json"},
                                 .public_key = key.public_key_setting(),
                                 .current_version = "0.1.4",
                                 .executable = executable,
                                 .bundle_kind = std::move(bundle_kind)},
                   transport);
  }

  // The default comment agrees with the version and platform key that update() fills in by
  // default; pass another one to make them disagree.
  std::string sign(const std::string& package, const char* comment = kReleaseComment) const {
    return key.sign(package, SignatureKind::kPrehashed, comment);
  }

  Update update(std::string signature, std::string version = "0.1.5") const {
    return Update{.current_version = "0.1.4",
                  .version = std::move(version),
                  .download_url = "https://u.test/zentrel-0.1.5",
                  .signature = std::move(signature),
                  .platform_key = "linux-x86_64"};
  }
};

TEST(DownloadAndInstall, ReportsProgressAndReplacesTheExecutableKeepingItsMode) {
  InstallFixture f;
  std::vector<json> messages;
  f.updater().download_and_install(f.update(f.sign(kNew)), [&](const DownloadEvent& event) {
    messages.push_back(to_channel_message(event));
  });

  EXPECT_EQ(read_file(f.executable), kNew);
  struct stat info {};
  ASSERT_EQ(::stat(f.executable.c_str(), &info), 0);
  // The mask 07777 drops the file type bits and keeps the permissions with the setuid, setgid and
  // sticky bits.
  EXPECT_EQ(info.st_mode & 07777, 0750u);
  // A single name shows that the temporary download is gone from the directory.
  EXPECT_EQ(names_in(f.dir.path()), std::vector<std::string>{"zentrel"});

  ASSERT_GE(messages.size(), 3u);
  EXPECT_EQ(messages.front(),
            (json{{"event", "Started"}, {"data", {{"contentLength", kNew.size()}}}}));
  EXPECT_EQ(messages.back(), (json{{"event", "Finished"}}));
  std::uint64_t received = 0;
  // Skips the first and last messages, so everything between must be Progress. With three messages
  // only index 1 is visited, and its chunk length must then be the full 122.
  for (std::size_t i = 1; i + 1 < messages.size(); ++i) {
    EXPECT_EQ(messages[i]["event"], "Progress");
    received += messages[i]["data"]["chunkLength"].get<std::uint64_t>();
  }
  EXPECT_EQ(received, kNew.size());

  // The Update was made by hand, so no manifest is fetched and the package is the sole request.
  ASSERT_EQ(f.transport->requests.size(), 1u);
  EXPECT_EQ(f.transport->requests[0].url, "https://u.test/zentrel-0.1.5");
}

TEST(DownloadAndInstall, ReplacesTheFileBehindASymbolicLinkAndKeepsTheLink) {
  InstallFixture f;
  const auto link = f.dir.path() / "zentrel-link";
  std::filesystem::create_symlink(f.executable, link);
  // The updater is given the link's path here, not the file's. Renaming the new build over that
  // path would turn the link into a regular file and leave the old build behind it, which the two
  // checks below would catch. No endpoints are needed, because the download address comes from the
  // Update.
  const Updater updater(
      UpdaterConfig{
          .public_key = f.key.public_key_setting(), .current_version = "0.1.4", .executable = link},
      f.transport);
  updater.download_and_install(f.update(f.sign(kNew)), nullptr);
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
    // Starts from an install that would succeed and changes one thing through the references: the
    // fixture, the signature or the event callback.
    std::function<void(InstallFixture&, std::string& signature, DownloadEventCallback&)> arrange;
  };
  const Case cases[] = {
      {"package changed after signing",
       [](InstallFixture& f, std::string&, DownloadEventCallback&) {
         // Flips the lowest bit of one byte, turning the "n" of "/bin/sh" into "o". The length
         // stays the same, so only the signature can reveal the change.
         f.transport->package[5] ^= 1;
       }},
      {"signed by another key",
       [](InstallFixture&, std::string& signature, DownloadEventCallback&) {
         // Package and comment stay as they were, so the key is the only difference.
         signature = TestSigningKey().sign(kNew, SignatureKind::kPrehashed, kReleaseComment);
       }},
      {"progress receiver fails",
       [](InstallFixture&, std::string&, DownloadEventCallback& on_event) {
         // Throws on Progress and not on Started, so the failure comes when part of the package
         // has already been received.
         on_event = [](const DownloadEvent& event) {
           if (std::holds_alternative<DownloadProgress>(event)) throw UpdateError("gone");
         };
       }},
      {"the download's name given to another file before the install",
       [](InstallFixture& f, std::string&, DownloadEventCallback& on_event) {
         // Finished is reported while the temporary file still has its name. The rename puts a
         // different file under that name, so an install that trusted the name alone would put the
         // intruder in place.
         on_event = [&f](const DownloadEvent& event) {
           if (!std::holds_alternative<DownloadFinished>(event)) return;
           for (const auto& name : names_in(f.dir.path())) {
             if (!name.starts_with(".zentrel.update-")) continue;
             write_file(f.dir.path() / "intruder", "#!/bin/sh\necho intruder\n");
             std::filesystem::rename(f.dir.path() / "intruder", f.dir.path() / name);
           }
         };
       }},
  };
  for (const Case& c : cases) {
    // A fresh fixture for each case keeps one case's altered package or leftover files out of the
    // next.
    InstallFixture f;
    std::string signature = f.sign(kNew);
    DownloadEventCallback on_event = [](const DownloadEvent&) {};
    c.arrange(f, signature, on_event);
    EXPECT_THROW(f.updater().download_and_install(f.update(signature), on_event), UpdateError)
        << c.name;
    EXPECT_EQ(read_file(f.executable), kOld) << c.name;
    EXPECT_EQ(names_in(f.dir.path()), std::vector<std::string>{"zentrel"}) << c.name;
  }
}

// Whoever serves the manifest chooses its version and platform key; only the signed comment
// says which release a package is, so a signed older build or another platform's is refused.
TEST(DownloadAndInstall, RefusesBeforeAnyDownloadWhatTheSignatureDoesNotNameOrIsNotNewer) {
  // The first six rows offer a newer version under a comment that does not match it exactly. In
  // the last three the comment agrees with the offer, so the refusal has to come from the version
  // itself: equal, older or not a version. The package is correctly signed in every row.
  const struct {
    const char* name;
    const char* version;  // offered by the manifest
    const char* comment;  // signed with the package
  } cases[] = {
      {"an older build offered as newer", "0.1.5", "zentrel 0.1.3 linux-x86_64"},
      {"another platform's build", "0.1.5", "zentrel 0.1.5 linux-aarch64"},
      {"the bundle kind's key in place of the plain one", "0.1.5",
       "zentrel 0.1.5 linux-x86_64-tar"},
      {"minisign's default comment", "0.1.5", "timestamp:1700000000\tfile:zentrel"},
      {"more after the key", "0.1.5", "zentrel 0.1.5 linux-x86_64 beta"},
      {"another product's release", "0.1.5", "other 0.1.5 linux-x86_64"},
      {"the running version", "0.1.4", "zentrel 0.1.4 linux-x86_64"},
      {"an older version", "0.1.3", "zentrel 0.1.3 linux-x86_64"},
      {"a version that is not one", "latest", "zentrel latest linux-x86_64"},
  };
  for (const auto& c : cases) {
    InstallFixture f;
    EXPECT_THROW(
        f.updater().download_and_install(f.update(f.sign(kNew, c.comment), c.version), nullptr),
        UpdateError)
        << c.name;
    EXPECT_TRUE(f.transport->requests.empty()) << c.name;
    EXPECT_EQ(read_file(f.executable), kOld) << c.name;
  }
}

TEST(DownloadAndInstall, RefusesAnInstallThePackageManagerOwns) {
  InstallFixture f;
  // Caught by hand rather than with EXPECT_THROW so that the message can be checked too. Signature
  // and version are good, which leaves the bundle kind as the reason for the refusal.
  try {
    f.updater("deb").download_and_install(f.update(f.sign(kNew)), nullptr);
    FAIL() << "the install was not refused";
  } catch (const UpdateError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("this copy cannot be updated in place"))
        << error.what();
  }
  EXPECT_TRUE(f.transport->requests.empty());
  EXPECT_EQ(read_file(f.executable), kOld);
}

TEST(LeftoverDownloads, OnlyOurOwnRegularTemporaryFilesAreRemoved) {
  InstallFixture f;
  const auto outside = f.dir.path() / "outside";
  std::filesystem::create_directory(outside);
  write_file(outside / "kept", "x");
  write_file(f.dir.path() / ".zentrel.update-a1B2c3", "cut short");
  write_file(f.dir.path() / ".zentrel.update-Zz9", "cut short");
  // Near misses of the pattern: this name lacks the final hyphen, the next belongs to another
  // program, and the third lacks the leading dot.
  write_file(f.dir.path() / ".zentrel.updateX", "other");
  write_file(f.dir.path() / ".other.update-a1B2c3", "other");
  write_file(f.dir.path() / "zentrel.update-a1B2c3", "other");
  std::filesystem::create_directory(f.dir.path() / ".zentrel.update-dir");
  // The name fits but the entry is a link, so it must stay, and so must the file it points to.
  std::filesystem::create_symlink(outside / "kept", f.dir.path() / ".zentrel.update-link");
  // Kept in the order names_in is expected to return: "-" sorts before "X", so
  // ".zentrel.update-link" comes before ".zentrel.updateX".
  std::vector<std::string> kept = {".other.update-a1B2c3",
                                   ".zentrel.update-dir",
                                   ".zentrel.update-link",
                                   ".zentrel.updateX",
                                   "outside",
                                   "zentrel",
                                   "zentrel.update-a1B2c3"};
  // Only root can leave a file that another user owns.
  if (::geteuid() == 0) {
    write_file(f.dir.path() / ".zentrel.update-foreign", "another user's");
    // Group -1 leaves the group unchanged; only the owner differs from the user running the test.
    ASSERT_EQ(::chown((f.dir.path() / ".zentrel.update-foreign").c_str(), 65534, -1), 0);
    kept.push_back(".zentrel.update-foreign");
    // The added name belongs between the "-dir" and "-link" entries, so the list has to be sorted
    // again before the comparison.
    std::sort(kept.begin(), kept.end());
  }

  f.updater().remove_leftover_downloads();

  EXPECT_EQ(names_in(f.dir.path()), kept);
  EXPECT_EQ(read_file(outside / "kept"), "x");
  EXPECT_EQ(read_file(f.executable), kOld);
}

TEST(DownloadAndInstall, AMissingExecutableFails) {
  InstallFixture f;
  std::filesystem::remove(f.executable);
  EXPECT_THROW(f.updater().download_and_install(f.update(f.sign(kNew)), nullptr), UpdateError);
  // The failed install must neither create the executable anew nor leave a temporary file.
  EXPECT_TRUE(names_in(f.dir.path()).empty());
}

TEST(DownloadEventMessage, StartedWithoutALengthSaysNull) {
  // An unknown length is sent as an explicit null, so the contentLength key is present either way.
  EXPECT_EQ(to_channel_message(DownloadStarted{}),
            (json{{"event", "Started"}, {"data", {{"contentLength", nullptr}}}}));
  EXPECT_EQ(to_channel_message(DownloadProgress{4096}),
            (json{{"event", "Progress"}, {"data", {{"chunkLength", 4096}}}}));
}

}  // namespace
}  // namespace zentrel::update
