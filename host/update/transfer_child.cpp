// The transfer process's side: the only code that loads libcurl.
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <string>

#include "update/curl_transport.hpp"
#include "update/transfer_process.hpp"
#include "update/transfer_protocol.hpp"
#include "update/update_error.hpp"

namespace zentrel::update {
namespace {

using transfer::FrameType;

// A request is a URL, a few headers and four numbers.
constexpr std::size_t kMaxRequest = 64 * 1024;

// Thrown when the application no longer reads the answer; nothing is left to tell it.
struct AnswerLost {};

void write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw AnswerLost{};
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void write_frame(FrameType type, std::string_view payload) {
  write_all(transfer::frame_header(type, payload.size()));
  write_all(payload);
}

void write_data(std::string_view body) {
  while (!body.empty()) {
    const auto piece = body.substr(0, transfer::kMaxFrame);
    write_frame(FrameType::kData, piece);
    body.remove_prefix(piece.size());
  }
}

std::string read_request() {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw UpdateError("the transfer request could not be read");
    if (got == 0) return text;
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > kMaxRequest) throw UpdateError("the transfer request is too long");
  }
}

void perform(const transfer::Request& request, LoopbackHttp loopback_http) {
  CurlTransport transport(loopback_http);
  if (request.kind == transfer::Kind::kGet) {
    const HttpResponse response = transport.get(request.http, request.limits);
    write_frame(FrameType::kHead, transfer::encode(transfer::Head{
                                      .status = response.status,
                                      .length = response.body.size(),
                                  }));
    write_data(response.body);
    return;
  }
  transport.download(request.http, request.limits,
                     {.on_start =
                          [](std::optional<std::uint64_t> length) {
                            write_frame(FrameType::kHead,
                                        transfer::encode(transfer::Head{.length = length}));
                          },
                      .on_chunk =
                          [](std::span<const std::uint8_t> chunk) {
                            write_data({reinterpret_cast<const char*>(chunk.data()), chunk.size()});
                          }});
}

}  // namespace

int run_update_transfer(LoopbackHttp loopback_http) {
  // Ends with the thread that started it, which waits for the answer.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // A lost reader shows as a failed write, handled below, rather than as a signal.
  ::signal(SIGPIPE, SIG_IGN);
  try {
    try {
      perform(transfer::decode_request(read_request()), loopback_http);
      write_frame(FrameType::kDone, {});
    } catch (const std::exception& error) {
      write_frame(FrameType::kError, std::string_view(error.what()).substr(0, transfer::kMaxFrame));
    }
  } catch (const AnswerLost&) {
    return 1;
  }
  return 0;
}

}  // namespace zentrel::update
