#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zentrel::app {

/// The desktop entry that starts the application when the person logs in (the XDG autostart
/// folder). Every call touches only that one file.
class AutostartEntry {
 public:
  /// `file` is where the entry lives; `executable` the absolute path its Exec line starts.
  AutostartEntry(std::filesystem::path file, std::filesystem::path executable)
      : file_(std::move(file)), executable_(std::move(executable)) {}

  /// `$XDG_CONFIG_HOME/autostart/<id>.desktop`, with `~/.config` where that is unset or not
  /// absolute; nullopt when neither variable gives a folder.
  static std::optional<std::filesystem::path> default_file(std::string_view application_id);

  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

  /// The entry's text: Zentrel started hidden from the executable.
  [[nodiscard]] std::string text() const;

  /// Whether the entry is there; the error text when that cannot be told.
  struct State {
    bool enabled = false;
    std::string error;  // empty on success
  };
  [[nodiscard]] State read() const;
  /// Writes (atomically: a temporary file renamed over the entry, folders created) or removes the
  /// entry; an empty text on success, else why it failed.
  [[nodiscard]] std::string write() const;
  [[nodiscard]] std::string remove() const;

 private:
  std::filesystem::path file_;
  std::filesystem::path executable_;
};

/// One argument of an Exec line: double-quoted and escaped as desktop entries require, with `%`
/// doubled; nullopt for text an Exec line cannot carry (control characters).
std::optional<std::string> quote_exec_argument(std::string_view argument);

}  // namespace zentrel::app
