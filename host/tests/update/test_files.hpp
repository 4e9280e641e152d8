#pragma once

#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zentrel::update::testing {

/// A fresh directory under the system's temporary directory, removed with everything in it.
class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zentrel-update-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  ~TemporaryDirectory() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void write_file(const std::filesystem::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The names in `directory`, to show that no temporary file was left behind.
inline std::vector<std::string> names_in(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

/// Runs `work` as a process that may not write to `directory`. Root may write anywhere, so as
/// root the work runs on a thread whose own user id is dropped to "nobody" (the raw system call
/// changes only the calling thread).
template <typename Result>
Result without_write_access(const std::filesystem::path& directory,
                            const std::function<Result()>& work) {
  std::filesystem::permissions(directory, std::filesystem::perms(0555));
  if (::geteuid() != 0) return work();
  Result result{};
  std::exception_ptr failure;
  std::thread restricted([&] {
    try {
      if (::syscall(SYS_setresuid, 65534, 65534, 65534) != 0) {
        throw std::runtime_error("setresuid");
      }
      result = work();
    } catch (...) {
      failure = std::current_exception();
    }
  });
  restricted.join();
  if (failure) std::rethrow_exception(failure);
  return result;
}

}  // namespace zentrel::update::testing
