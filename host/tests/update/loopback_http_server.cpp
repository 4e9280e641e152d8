/*
 * Runs a small HTTP server for tests on one background thread, which takes connections one at a
 * time and closes each after a single reply. The test's thread fills the route table and reads the
 * recorded requests while the server thread uses both, so mutex_ guards them. The destructor stops
 * the thread by writing to a pipe that is polled together with the listening socket.
 */
#include "loopback_http_server.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace zentrel::update::testing {
namespace {

// send may take only part of the data, so the loop drops what was sent and goes on. MSG_NOSIGNAL
// turns a closed connection into an error return; otherwise SIGPIPE would end the test process.
void send_all(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent <= 0) return;  // the client went away; nothing to report
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
}

std::string reason_of(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

std::string lower(std::string text) {
  // tolower is undefined for negative values other than EOF, hence the unsigned char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port is left at 0, so the system picks a free one, and getsockname writes it back into
  // address.
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      ::pipe2(wake_, O_CLOEXEC) != 0) {
    throw std::runtime_error("the test server could not listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  // Started last, when the socket, the pipe and the port are ready for run() and url().
  thread_ = std::thread([this] { run(); });
}

// The byte wakes poll, and the join must come before the descriptors are closed, since the thread
// still uses them until then.
LoopbackHttpServer::~LoopbackHttpServer() {
  const char stop = 1;
  static_cast<void>(::write(wake_[1], &stop, 1));
  thread_.join();
  ::close(listener_);
  ::close(wake_[0]);
  ::close(wake_[1]);
}

void LoopbackHttpServer::serve(const std::string& path, Reply reply) {
  const std::lock_guard lock(mutex_);
  routes_[path] = std::move(reply);
}

std::string LoopbackHttpServer::url(const std::string& target) const {
  return "http://127.0.0.1:" + std::to_string(port_) + target;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

void LoopbackHttpServer::run() {
  for (;;) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    // The stop signal is checked before accept, so a waiting connection cannot delay the shutdown
    // by another round.
    if (fds[1].revents) return;
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    answer(client);
    ::close(client);
  }
}

void LoopbackHttpServer::answer(int client) {
  std::string head;
  char buffer[4096];
  // Reads until the blank line that ends the headers, or until 64 KiB have come in. A client that
  // sends nothing for 10 seconds is dropped without a reply.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 64 * 1024) {
    pollfd fd{client, POLLIN, 0};
    if (::poll(&fd, 1, 10000) <= 0) return;
    const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    head.append(buffer, static_cast<std::size_t>(got));
  }

  Request request;
  const auto line_end = head.find("\r\n");
  const auto first_space = head.find(' ');
  const auto second_space = head.find(' ', first_space + 1);
  // The second space has to lie within the first line; a missing one is npos, which is larger than
  // any position and also ends here.
  if (first_space == std::string::npos || second_space > line_end) return;
  request.target = head.substr(first_space + 1, second_space - first_space - 1);
  for (auto at = line_end + 2; at < head.size();) {
    const auto end = head.find("\r\n", at);
    // An empty line (end == at) marks the end of the headers.
    if (end == std::string::npos || end == at) break;
    const std::string line = head.substr(at, end - at);
    if (const auto colon = line.find(':'); colon != std::string::npos) {
      const auto value_start = line.find_first_not_of(' ', colon + 1);
      request.headers[lower(line.substr(0, colon))] =
          value_start == std::string::npos ? "" : line.substr(value_start);
    }
    at = end + 2;
  }

  Reply reply{.status = 404, .body = "not found", .cut_after = std::nullopt};
  {
    // The lock covers only the tables, and the reply is copied out, so a slow client never blocks
    // serve() or requests().
    const std::lock_guard lock(mutex_);
    requests_.push_back(request);
    // "/a?x=1" looks up "/a". Without a "?", find returns npos and substr keeps the whole target.
    const auto found = routes_.find(request.target.substr(0, request.target.find('?')));
    if (found != routes_.end()) reply = found->second;
  }
  std::string response = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                         reason_of(reply.status) + "\r\nConnection: close\r\n";
  if (reply.status != 204) {
    response += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  }
  response += "\r\n";
  send_all(client, response);
  if (reply.status == 204) return;
  // With a body of 10 bytes and cut_after 4, the header announces 10 but 4 are sent before the
  // connection closes.
  send_all(client,
           std::string_view(reply.body).substr(0, reply.cut_after.value_or(reply.body.size())));
}

}  // namespace zentrel::update::testing
