#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

namespace zentrel::update {

/// The download has begun; the length is the one the server announced, if any.
struct DownloadStarted {
  std::optional<std::uint64_t> content_length;
};

/// One more piece of the package has been written.
struct DownloadProgress {
  std::uint64_t chunk_length = 0;
};

/// The whole package is on disk; verification and the install follow.
struct DownloadFinished {};

using DownloadEvent = std::variant<DownloadStarted, DownloadProgress, DownloadFinished>;

/// Called on the downloading thread. Throwing from it aborts the download as a failure.
using DownloadEventCallback = std::function<void(const DownloadEvent&)>;

/// The message sent on the interface's progress channel:
/// {"event":"Started","data":{"contentLength":N or null}},
/// {"event":"Progress","data":{"chunkLength":N}} and {"event":"Finished"}.
nlohmann::json to_channel_message(const DownloadEvent& event);

}  // namespace zentrel::update
