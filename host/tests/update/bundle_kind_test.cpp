/*
 * Checks how installed_bundle_kind tells the origin of an installed program from the files around
 * its executable. Each test builds a throwaway prefix, changes one thing in it and asks again.
 */
#include "update/bundle_kind.hpp"

#include <gtest/gtest.h>

#include "test_files.hpp"

namespace zentrel::update {
namespace {

using testing::TemporaryDirectory;
using testing::write_file;

constexpr const char* kId = "com.zentrel.app";

// The smallest tree that counts as installed: the executable, the desktop entry and the
// application's share directory, but no marker until mark() writes one.
struct InstalledTree {
  TemporaryDirectory prefix;
  InstalledTree() {
    std::filesystem::create_directories(prefix.path() / "bin");
    std::filesystem::create_directories(prefix.path() / "share/applications");
    std::filesystem::create_directories(prefix.path() / "share" / kId);
    write_file(prefix.path() / "bin/zentrel", "");
    write_file(prefix.path() / "share/applications/com.zentrel.app.desktop", "[Desktop Entry]\n");
  }
  std::filesystem::path executable() const { return prefix.path() / "bin/zentrel"; }
  void mark(const std::string& kind) {
    write_file(prefix.path() / "share" / kId / "bundle-kind", kind);
  }
};

TEST(BundleKind, AnInstalledTreeWithoutAMarkerCameFromTheArchive) {
  InstalledTree tree;
  EXPECT_EQ(installed_bundle_kind(tree.executable(), kId), "tar");
}

TEST(BundleKind, ThePackageMarkerNamesTheKind) {
  InstalledTree tree;
  // The trailing newline is not part of the kind.
  tree.mark("deb\n");
  EXPECT_EQ(installed_bundle_kind(tree.executable(), kId), "deb");
}

TEST(BundleKind, AMarkerThatIsNotOneWordIsIgnored) {
  // A marker that exists but is unusable, even an empty one, gives no kind at all; it does not
  // fall back to "tar" as a missing marker does.
  for (const char* marker : {"", "../deb", "deb/x", "DEB", "a-very-long-kind-name"}) {
    InstalledTree tree;
    tree.mark(marker);
    EXPECT_EQ(installed_bundle_kind(tree.executable(), kId), std::nullopt) << marker;
  }
}

TEST(BundleKind, ABareExecutableHasNone) {
  InstalledTree tree;
  // Without the desktop entry the same tree no longer counts as installed.
  std::filesystem::remove(tree.prefix.path() / "share/applications/com.zentrel.app.desktop");
  EXPECT_EQ(installed_bundle_kind(tree.executable(), kId), std::nullopt);
  TemporaryDirectory build;
  EXPECT_EQ(installed_bundle_kind(build.path() / "host/zentrel", kId), std::nullopt);
}

}  // namespace
}  // namespace zentrel::update
