#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace zentrel::update {

struct HttpRequest {
  std::string url{};
  std::vector<std::pair<std::string, std::string>> headers{};
};

struct HttpResponse {
  long status = 0;
  std::string body{};
};

/// Bounds on one transfer. A transfer that exceeds one fails.
struct TransferLimits {
  std::uint64_t max_bytes = 0;
  std::chrono::milliseconds connect_timeout{0};
  std::chrono::milliseconds total_timeout{0};
  std::chrono::milliseconds stall_timeout{0};  // no byte received for this long
};

/// Where a download's body goes, in order: `on_start` once the answer is known to be a success,
/// then `on_chunk` for each piece. An exception from either aborts the transfer and is rethrown
/// from `download`.
struct DownloadSink {
  std::function<void(std::optional<std::uint64_t> content_length)> on_start;
  std::function<void(std::span<const std::uint8_t> chunk)> on_chunk;
};

/// The HTTP side of the updater, behind a seam so tests can answer without a server.
/// Implementations are used from one worker thread per call and keep no state between calls.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;

  /// GET with the body kept in memory. Any HTTP status is an answer; throws UpdateError only
  /// when none arrives (refused address, network failure, a limit).
  virtual HttpResponse get(const HttpRequest& request, const TransferLimits& limits) = 0;

  /// GET that streams a successful body into `sink`. Throws UpdateError for a status that is not
  /// a success, a refused address, a network failure or a limit.
  virtual void download(const HttpRequest& request, const TransferLimits& limits,
                        const DownloadSink& sink) = 0;
};

}  // namespace zentrel::update
