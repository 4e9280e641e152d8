#include "update/package_install.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "update/update_error.hpp"

namespace zentrel::update {
namespace {

std::string system_reason() { return std::strerror(errno); }

// A file descriptor that is closed with its owner.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  int release() { return std::exchange(fd_, -1); }
  // Closes now so that a failing close is reported rather than lost.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_ = -1;
};

struct DirectoryCloser {
  void operator()(DIR* directory) const { ::closedir(directory); }
};

// The name of a download in progress beside `executable` starts with this.
std::string temporary_prefix(const std::filesystem::path& executable) {
  return "." + executable.filename().string() + ".update-";
}

// The package being written beside the executable. Removed unless it was renamed into place.
class TemporaryPackage {
 public:
  explicit TemporaryPackage(const std::filesystem::path& executable) {
    const std::string pattern =
        (executable.parent_path() / (temporary_prefix(executable) + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
      throw UpdateError("cannot write the update beside " + executable.string() + ": " +
                        system_reason());
    }
    path_ = name.data();
    fd_.reset(fd);
  }
  TemporaryPackage(const TemporaryPackage&) = delete;
  TemporaryPackage& operator=(const TemporaryPackage&) = delete;
  ~TemporaryPackage() {
    if (!installed_) ::unlink(path_.c_str());
  }

  const std::filesystem::path& path() const { return path_; }
  int fd() const { return fd_.get(); }

  void write(std::span<const std::uint8_t> chunk) {
    while (!chunk.empty()) {
      const ssize_t written = ::write(fd(), chunk.data(), chunk.size());
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) throw UpdateError("writing the update failed: " + system_reason());
      chunk = chunk.subspan(static_cast<std::size_t>(written));
    }
  }

  void set_mode(mode_t mode) {
    if (::fchmod(fd(), mode) != 0) {
      throw UpdateError("setting the mode of the update failed: " + system_reason());
    }
  }

  // The name must still be the file that was written and verified: the folder is shared with
  // whoever else may write to it, and rename works by name.
  void check_name_is_ours() const {
    struct stat written {};
    struct stat named {};
    if (::fstat(fd(), &written) != 0 || ::lstat(path_.c_str(), &named) != 0 ||
        written.st_dev != named.st_dev || written.st_ino != named.st_ino) {
      throw UpdateError("the downloaded update was replaced before it could be installed");
    }
  }

  // Data on disk before the rename, so a crash cannot leave a renamed but empty executable.
  void flush_and_close() {
    if (::fsync(fd()) != 0 || !fd_.close()) {
      throw UpdateError("writing the update failed: " + system_reason());
    }
  }

  void rename_over(const std::filesystem::path& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) {
      throw UpdateError("replacing " + target.string() + " failed: " + system_reason());
    }
    installed_ = true;
  }

 private:
  std::filesystem::path path_;
  FileDescriptor fd_;
  bool installed_ = false;
};

void sync_directory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  FileDescriptor owned(fd);
  // The rename has happened; a failed directory sync only weakens durability after a crash.
  static_cast<void>(::fsync(owned.get()));
}

}  // namespace

void install_package(HttpTransport& transport, const HttpRequest& request,
                     const TransferLimits& limits, const MinisignPublicKey& key,
                     const MinisignSignature& signature, const std::filesystem::path& executable,
                     const DownloadEventCallback& on_event) {
  // Replace the file itself, not a symbolic link that points to it. Its type and mode are read
  // from one open descriptor, so both describe the same file.
  std::error_code ec;
  const auto target = std::filesystem::canonical(executable, ec);
  FileDescriptor opened(ec ? -1 : ::open(target.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat installed {};
  if (opened.get() < 0 || ::fstat(opened.get(), &installed) != 0 || !S_ISREG(installed.st_mode)) {
    throw UpdateError("the installed executable " + executable.string() + " cannot be found");
  }

  TemporaryPackage package(target);
  transport.download(
      request, limits,
      DownloadSink{
          .on_start =
              [&](std::optional<std::uint64_t> length) { on_event(DownloadStarted{length}); },
          .on_chunk =
              [&](std::span<const std::uint8_t> chunk) {
                package.write(chunk);
                on_event(DownloadProgress{chunk.size()});
              },
      });
  on_event(DownloadFinished{});

  // The bytes checked are those of the open descriptor, which is also the file renamed below.
  verify_descriptor(key, signature, package.fd());
  package.set_mode(installed.st_mode & 07777);
  package.check_name_is_ours();
  package.flush_and_close();
  package.rename_over(target);
  sync_directory(target.parent_path());
}

void remove_leftover_packages(const std::filesystem::path& executable) {
  std::error_code ec;
  const auto target = std::filesystem::canonical(executable, ec);
  if (ec) return;
  FileDescriptor folder(::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) return;
  const std::unique_ptr<DIR, DirectoryCloser> entries(::fdopendir(folder.get()));
  if (!entries) return;
  const int folder_fd = folder.release();  // now closed with `entries`

  // Only our own regular files: never a link, a folder, or a file another user put there.
  const std::string prefix = temporary_prefix(target);
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(entries.get())) {
    struct stat info {};
    if (std::string_view(entry->d_name).starts_with(prefix) &&
        ::fstatat(folder_fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) {
      leftovers.emplace_back(entry->d_name);
    }
  }
  for (const auto& name : leftovers) static_cast<void>(::unlinkat(folder_fd, name.c_str(), 0));
}

}  // namespace zentrel::update
