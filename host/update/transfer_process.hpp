#pragma once

#include <string>
#include <vector>

#include "update/curl_transport.hpp"
#include "update/http_transport.hpp"

namespace zentrel::update {

/// The argument that makes the application's executable its own transfer process.
inline constexpr const char* kTransferArgument = "--update-transfer";

/// Each transfer in a process of its own that loads libcurl and ends with the transfer, so the
/// application does not keep the HTTP client and its TLS stack mapped all day for a check or
/// two, nor parse what the network sends in its own address space. The process is the
/// application's executable itself (an update replaces that one file), started with
/// kTransferArgument, so it applies the same address rules.
///
/// Limits: a sink's exception or the total timeout (plus a grace for the start) ends the process
/// with SIGKILL; anything it answers is checked against the request's limits again.
class ProcessTransport final : public HttpTransport {
 public:
  /// `command` starts the transfer process, which runs run_update_transfer.
  explicit ProcessTransport(std::vector<std::string> command);

  HttpResponse get(const HttpRequest& request, const TransferLimits& limits) override;
  void download(const HttpRequest& request, const TransferLimits& limits,
                const DownloadSink& sink) override;

 private:
  std::vector<std::string> command_;
};

/// The transfer process: reads one request from standard input until its end, performs it
/// through CurlTransport and writes the answer to standard output. Returns the exit status.
int run_update_transfer(LoopbackHttp loopback_http);

}  // namespace zentrel::update
