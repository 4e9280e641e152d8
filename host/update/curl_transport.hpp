#pragma once

#include <string_view>

#include "update/http_transport.hpp"

namespace zentrel::update {

/// Whether plain HTTP to a loopback host is allowed besides HTTPS: only in the test variant,
/// whose updates come from a server on 127.0.0.1.
enum class LoopbackHttp { kRefused, kAllowed };

/// HTTPS through libcurl, and plain HTTP to loopback hosts when allowed; redirects are followed
/// only to HTTPS addresses.
class CurlTransport final : public HttpTransport {
 public:
  explicit CurlTransport(LoopbackHttp loopback_http = LoopbackHttp::kRefused);

  HttpResponse get(const HttpRequest& request, const TransferLimits& limits) override;
  void download(const HttpRequest& request, const TransferLimits& limits,
                const DownloadSink& sink) override;

 private:
  LoopbackHttp loopback_http_;
};

/// Whether the updater may connect to `url`: any HTTPS address, and when `loopback_http` allows
/// it, HTTP to localhost, 127.0.0.0/8 or [::1].
bool is_allowed_update_address(std::string_view url, LoopbackHttp loopback_http);

}  // namespace zentrel::update
