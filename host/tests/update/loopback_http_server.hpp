#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zentrel::update::testing {

/// A small HTTP/1.1 server on 127.0.0.1 and a port of the system's choosing, answering one
/// request per connection from a table of routes on its own thread.
class LoopbackHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body{};
    // Announce the whole body, send only this many bytes of it, then close the connection:
    // a server that stops in the middle of a download.
    std::optional<std::size_t> cut_after{};
  };

  struct Request {
    std::string target;                          // path and query, as sent
    std::map<std::string, std::string> headers;  // names in lower case
  };

  LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
  ~LoopbackHttpServer();

  /// Answers requests for `path` (the target without its query) with `reply`; others get 404.
  void serve(const std::string& path, Reply reply);
  std::string url(const std::string& target) const;
  std::vector<Request> requests() const;

 private:
  void run();
  void answer(int client);

  int listener_ = -1;
  int wake_[2] = {-1, -1};  // written to stop the server thread
  std::uint16_t port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, Reply> routes_;
  std::vector<Request> requests_;
  std::thread thread_;
};

}  // namespace zentrel::update::testing
