#pragma once

#include <string_view>

#include "update/http_transport.hpp"

namespace zentrel::update {

/// HTTPS through libcurl. Plain HTTP is accepted only for loopback hosts, so the tests can serve
/// updates from 127.0.0.1; redirects are followed only to HTTPS addresses.
class CurlTransport final : public HttpTransport {
 public:
  CurlTransport();

  HttpResponse get(const HttpRequest& request, const TransferLimits& limits) override;
  void download(const HttpRequest& request, const TransferLimits& limits,
                const DownloadSink& sink) override;
};

/// Whether the updater may connect to `url`: any HTTPS address, or HTTP to localhost,
/// 127.0.0.0/8 or [::1].
bool is_allowed_update_address(std::string_view url);

}  // namespace zentrel::update
