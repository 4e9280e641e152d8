#pragma once

#include <optional>
#include <string>
#include <vector>

#include "update/http_transport.hpp"
#include "update/update_error.hpp"

namespace zentrel::update::testing {

/// Answers every manifest request with `answer` and every download with `package`, in pieces
/// of `chunk_size` bytes, and records what was asked.
class FakeTransport final : public HttpTransport {
 public:
  HttpResponse answer{.status = 200, .body = ""};
  std::optional<std::string> network_failure;  // thrown as UpdateError by get()
  std::string package;
  std::size_t chunk_size = 7;
  std::vector<HttpRequest> requests;

  HttpResponse get(const HttpRequest& request, const TransferLimits&) override {
    requests.push_back(request);
    if (network_failure) throw UpdateError(*network_failure);
    return answer;
  }

  void download(const HttpRequest& request, const TransferLimits&,
                const DownloadSink& sink) override {
    requests.push_back(request);
    sink.on_start(package.size());
    for (std::size_t at = 0; at < package.size(); at += chunk_size) {
      const auto piece = std::string_view(package).substr(at, chunk_size);
      sink.on_chunk({reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size()});
    }
  }
};

}  // namespace zentrel::update::testing
