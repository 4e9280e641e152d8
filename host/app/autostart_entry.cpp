/*
 * Manages the one desktop file that makes the desktop start the program at login. default_file()
 * picks its path from the environment, text() renders it with a quoted Exec path, and write() puts
 * it in place through a temporary file and a rename, so that a reader sees the old entry or the
 * whole new one. Whether autostart is on is not stored anywhere else: read() looks for the file
 * each time.
 */
#include "app/autostart_entry.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace zentrel::app {
namespace {

// Takes the error number as an argument because building the text could itself change errno.
std::string failure(const char* action, const std::filesystem::path& file, int error) {
  return std::string("Could not ") + action + " " + file.string() + ": " + std::strerror(error);
}

/// Writes all of `text` to `fd`; false with errno set when it could not.
bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part of the text: if 4 of 10 bytes went out, the next round sends the
    // remaining 6.
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> AutostartEntry::default_file(std::string_view application_id) {
  const std::string name = std::string(application_id) + ".desktop";
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative value is ignored like an unset one, and HOME is tried next.
  if (config != nullptr && std::filesystem::path(config).is_absolute()) {
    return std::filesystem::path(config) / "autostart" / name;
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || !std::filesystem::path(home).is_absolute()) return std::nullopt;
  return std::filesystem::path(home) / ".config" / "autostart" / name;
}

std::optional<std::string> quote_exec_argument(std::string_view argument) {
  std::string quoted = "\"";
  for (const char c : argument) {
    // The cast keeps UTF-8 bytes from 0x80 up from comparing as negative, and so as control
    // characters, where char is signed.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
    // Inside quotes these four take a backslash; the entry's string escaping then doubles every
    // backslash, and `%` would start a field code.
    if (c == '"' || c == '`' || c == '$') {
      quoted += "\\\\";
    } else if (c == '\\') {
      // With the character itself added below, one backslash becomes four: the entry's string
      // unescaping leaves two, and unquoting leaves one. In the same way `a$b%c` comes out as
      // `"a\\$b%%c"`.
      quoted += "\\\\\\";
    } else if (c == '%') {
      quoted += '%';
    }
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string AutostartEntry::text() const {
  // Checked by write(): a path an Exec line cannot carry is never written.
  const std::string exec = quote_exec_argument(executable_.string()).value_or("zentrel");
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Zentrel\n"
         "Comment=Get up, move, get back to work.\n"
         "Exec=" +
         exec +
         " --hidden\n"
         "Icon=com.zentrel.app\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

AutostartEntry::State AutostartEntry::read() const {
  std::error_code ec;
  const auto status = std::filesystem::status(file_, ec);
  // Tested before `ec`, because a missing file can set that as well, and here it means "off", not
  // an error.
  if (status.type() == std::filesystem::file_type::not_found) return {false, {}};
  if (ec) return {false, failure("read", file_, ec.value())};
  return {true, {}};
}

std::string AutostartEntry::write() const {
  if (!executable_.is_absolute() || !quote_exec_argument(executable_.string())) {
    return "Could not write " + file_.string() + ": the program's path " + executable_.string() +
           " cannot be started from a desktop entry";
  }
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  if (ec) return failure("create", file_.parent_path(), ec.value());

  // Made in the entry's own folder because rename() cannot cross file systems.
  std::string temporary =
      (file_.parent_path() / ("." + file_.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return failure("write", file_, errno);
  const std::string content = text();
  // Readable by the session like any other desktop entry; mkostemp creates it private.
  const bool written = ::fchmod(fd, 0644) == 0 && write_all(fd, content) && ::fsync(fd) == 0;
  const int write_error = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    ::unlink(temporary.c_str());
    return failure("write", file_, written ? errno : write_error);
  }
  if (::rename(temporary.c_str(), file_.c_str()) != 0) {
    // Saved before unlink() can overwrite errno.
    const int rename_error = errno;
    ::unlink(temporary.c_str());
    return failure("write", file_, rename_error);
  }
  return {};
}

std::string AutostartEntry::remove() const {
  // An entry that is already gone counts as removed, so calling this twice succeeds.
  if (::unlink(file_.c_str()) != 0 && errno != ENOENT) return failure("remove", file_, errno);
  return {};
}

}  // namespace zentrel::app
