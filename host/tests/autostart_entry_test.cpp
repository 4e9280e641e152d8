/*
 * Exercises the desktop entry that starts the application at login: where its file lies, how the
 * command is quoted, and how it is written, read and removed. The file tests work on real files
 * inside a `TempFolder`, which cleans up when the test ends. `write` and `remove` report through a
 * returned text, where an empty one means success. The location test changes environment variables
 * of the whole process and puts them back at its end.
 */
#include "app/autostart_entry.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zentrel::app {
namespace {

namespace fs = std::filesystem;

struct TempFolder {
  fs::path path;
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "zentrel-autostart-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable string and not a literal.
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    // Removing an entry needs write permission on the folder that holds it, so the owner's rights
    // are restored first. The error_code overloads keep the destructor from throwing.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
  }
};

std::string contents(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AutostartEntry, TheFileIsInTheConfigFolderAndHomeIsTheFallback) {
  const char* saved_config = std::getenv("XDG_CONFIG_HOME");
  const char* saved_home = std::getenv("HOME");
  // Copied now, because setenv may invalidate what getenv returned. Later the old pointers only
  // tell whether a variable was set.
  const std::string config = saved_config ? saved_config : "", home = saved_home ? saved_home : "";
  ::setenv("HOME", "/home/u", 1);
  ::setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(AutostartEntry::default_file("com.zentrel.app"),
            fs::path("/tmp/cfg/autostart/com.zentrel.app.desktop"));
  ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored, as the base dir rules say
  EXPECT_EQ(AutostartEntry::default_file("com.zentrel.app"),
            fs::path("/home/u/.config/autostart/com.zentrel.app.desktop"));
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("HOME");
  EXPECT_EQ(AutostartEntry::default_file("com.zentrel.app"), std::nullopt);
  // A variable that was unset is unset again, which is not the same as setting it to an empty
  // text.
  saved_config ? ::setenv("XDG_CONFIG_HOME", config.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
  saved_home ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
}

TEST(AutostartEntry, ExecArgumentsAreQuotedAndEscaped) {
  // Two layers of escaping add up: quoting turns `"` into `\"`, and the entry's string rules then
  // double the backslash. A single backslash therefore ends up as four. A percent sign is doubled
  // because it starts a field code.
  const std::pair<const char*, const char*> cases[] = {
      {"/usr/bin/zentrel", R"("/usr/bin/zentrel")"},
      {"/opt/My Apps/zentrel", R"("/opt/My Apps/zentrel")"},
      {R"(/a"b`c$d\e)", R"("/a\\"b\\`c\\$d\\\\e")"},
      {"/100%/zentrel", R"("/100%%/zentrel")"},
  };
  for (const auto& [argument, quoted] : cases) {
    EXPECT_EQ(quote_exec_argument(argument), quoted) << argument;
  }
  EXPECT_EQ(quote_exec_argument("/a\nb"), std::nullopt);
}

TEST(AutostartEntry, WritesReadsAndRemovesTheEntryCreatingItsFolder) {
  TempFolder home;
  const AutostartEntry entry(home.path / "config/autostart/com.zentrel.app.desktop",
                             "/opt/Zentrel 1/bin/zentrel");
  EXPECT_FALSE(entry.read().enabled);
  EXPECT_EQ(entry.write(), "");
  EXPECT_TRUE(entry.read().enabled);
  const std::string text = contents(entry.file());
  EXPECT_NE(text.find("\nExec=\"/opt/Zentrel 1/bin/zentrel\" --hidden\n"), std::string::npos);
  EXPECT_TRUE(text.starts_with("[Desktop Entry]\nType=Application\n"));
  // Mode 0644, compared exactly, so an extra write or execute bit fails too.
  EXPECT_EQ(fs::status(entry.file()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
  EXPECT_EQ(entry.write(), "");  // again: replaced in place, no temporary left behind
  EXPECT_EQ(std::distance(fs::directory_iterator(entry.file().parent_path()), {}), 1);
  EXPECT_EQ(entry.remove(), "");
  EXPECT_FALSE(entry.read().enabled);
  EXPECT_EQ(entry.remove(), "");  // already gone: nothing to do
}

TEST(AutostartEntry, AFolderItCannotWriteInGivesAClearReason) {
  TempFolder home;
  const AutostartEntry blocked(home.path / "autostart/com.zentrel.app.desktop", "/usr/bin/zentrel");
  // With a plain file at the parent's path, the folder cannot be created. Reading still counts
  // this as "no entry" and gives no error.
  std::ofstream(home.path / "autostart") << "a file where the folder belongs";
  EXPECT_EQ(blocked.write(),
            "Could not create " + (home.path / "autostart").string() + ": Not a directory");
  EXPECT_EQ(blocked.read().error, "");

  // Permissions do not hold root back.
  if (::geteuid() == 0) return;
  const fs::path folder = home.path / "read-only";
  fs::create_directories(folder);
  const AutostartEntry entry(folder / "com.zentrel.app.desktop", "/usr/bin/zentrel");
  // Without write permission the folder can be listed and entered, but no file can be created in
  // it.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(entry.write(), "Could not write " + (folder / "com.zentrel.app.desktop").string() +
                               ": Permission denied");
  EXPECT_FALSE(entry.read().enabled);
}

TEST(AutostartEntry, APathTheEntryCannotCarryIsRefused) {
  TempFolder home;
  // The constructor accepts the relative path; the refusal comes from `write`, which must leave no
  // entry behind.
  const AutostartEntry entry(home.path / "com.zentrel.app.desktop", "relative/zentrel");
  EXPECT_NE(entry.write().find("cannot be started from a desktop entry"), std::string::npos);
  EXPECT_FALSE(entry.read().enabled);
}

}  // namespace
}  // namespace zentrel::app
