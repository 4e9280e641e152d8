/*
 * Runs each transfer in a process of its own and turns the framed answer back into a response or
 * sink calls. The request goes out whole, then the sending side is shut down, and frames are read
 * until a done or error frame. A head must come first and only once, then any data, then done.
 * Whichever way the transfer ends, by return or exception, destroying the TransferChild kills and
 * reaps the process.
 */
#include "update/transfer_process.hpp"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#include "update/transfer_protocol.hpp"
#include "update/update_error.hpp"

// Passed to posix_spawn, so the transfer process gets the application's environment.
extern char** environ;

namespace zentrel::update {
namespace {

using Clock = std::chrono::steady_clock;
using transfer::FrameType;

// Starting the process and loading libcurl, on top of the transfer's own total timeout.
constexpr std::chrono::seconds kStartGrace{15};

// Pairs init with destroy, so the actions are released when the constructor using them throws. Not
// copyable, because a copy would be destroyed twice.
class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
};

// One transfer process, with a socket for both its standard input and output. Ended with
// SIGKILL and reaped when this goes: after its last frame there is nothing to wait for.
class TransferChild {
 public:
  // The first element of `command` is the program's path, which posix_spawn doesn't look up in
  // PATH.
  TransferChild(const std::vector<std::string>& command, std::optional<Clock::time_point> deadline)
      : deadline_(deadline) {
    int sockets[2];
    // Close-on-exec keeps both ends out of other programs started meanwhile. The dup2 copies made
    // below lose the flag, so the child keeps its standard input and output.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
      throw UpdateError(std::string("the transfer process could not be started: ") +
                        std::strerror(errno));
    }
    socket_ = sockets[0];
    SpawnActions actions;
    posix_spawn_file_actions_adddup2(actions.get(), sockets[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(actions.get(), sockets[1], STDOUT_FILENO);
    // Nothing of the application's but standard error: not its display, buses or files.
    posix_spawn_file_actions_addclosefrom_np(actions.get(), STDERR_FILENO + 1);
    std::vector<char*> argv;
    for (const auto& part : command) argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    // posix_spawn returns the error number instead of setting errno. The child's end is closed
    // here right afterwards: while this process held it, the child's exit would not show as the
    // end of the answer.
    const int failed = ::posix_spawn(&pid_, argv[0], actions.get(), nullptr, argv.data(), environ);
    ::close(sockets[1]);
    // The destructor doesn't run when a constructor throws, so the remaining socket is closed by
    // hand.
    if (failed != 0) {
      ::close(socket_);
      throw UpdateError(std::string("the transfer process could not be started: ") +
                        std::strerror(failed));
    }
  }

  ~TransferChild() {
    ::close(socket_);
    // The pid is -1 once reaped, so a number the system may have given to another process is not
    // signalled.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      reap();
    }
  }
  TransferChild(const TransferChild&) = delete;
  TransferChild& operator=(const TransferChild&) = delete;

  // A send may take only part of the text, hence the loop. Shutting down the sending side
  // afterwards gives the child the end of input it reads up to, while its answer can still arrive.
  void send_request(const std::string& request) {
    std::string_view rest = request;
    while (!rest.empty()) {
      // MSG_NOSIGNAL turns a vanished child into an error here instead of a SIGPIPE that could end
      // the application.
      const ssize_t sent = ::send(socket_, rest.data(), rest.size(), MSG_NOSIGNAL);
      if (sent < 0 && errno == EINTR) continue;
      if (sent <= 0) throw ended_early();
      rest.remove_prefix(static_cast<std::size_t>(sent));
    }
    ::shutdown(socket_, SHUT_WR);
  }

  /// Fills `bytes` from the answer; false at its end before the first byte.
  bool read(std::span<std::uint8_t> bytes) {
    // A stream socket may split a frame anywhere, so pieces are added until the span is full. An
    // end after some bytes means a truncated frame and throws.
    std::size_t filled = 0;
    while (filled < bytes.size()) {
      wait_readable();
      const ssize_t got = ::recv(socket_, bytes.data() + filled, bytes.size() - filled, 0);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw UpdateError("the answer of the transfer process could not be read");
      if (got == 0) {
        if (filled == 0) return false;
        throw ended_early();
      }
      filled += static_cast<std::size_t>(got);
    }
    return true;
  }

  /// Why the answer stopped: the process's end, as far as it is known. One that closed the socket
  /// but still runs is ended rather than waited for; one that has ended keeps its status.
  UpdateError ended_early() {
    // A process that has already exited but isn't reaped is unaffected by the signal. The kill
    // makes sure that the wait below ends.
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    const int status = reap();
    std::string how = "the transfer process ended without an answer";
    if (WIFEXITED(status)) how += " (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
    if (WIFSIGNALED(status)) how += std::string(" (") + ::strsignal(WTERMSIG(status)) + ")";
    return UpdateError(how);
  }

 private:
  void wait_readable() {
    for (;;) {
      // Without a deadline, -1 makes poll wait indefinitely.
      int timeout = -1;
      if (deadline_) {
        // Rounded up, so 0.4 ms left becomes a wait of 1 ms and not an early timeout.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline_ - Clock::now());
        if (left.count() <= 0) throw UpdateError("the transfer process did not finish in time");
        // The cap keeps the value within an int. With 90 seconds left, poll waits 60, then the
        // loop computes the remaining 30.
        timeout = static_cast<int>(std::min<std::int64_t>(left.count(), 60'000));
      }
      pollfd watched{.fd = socket_, .events = POLLIN, .revents = 0};
      const int ready = ::poll(&watched, 1, timeout);
      // A hang-up or socket error also counts as ready; the recv that follows reports it.
      if (ready > 0) return;
      if (ready < 0 && errno != EINTR) {
        throw UpdateError("the answer of the transfer process could not be read");
      }
    }
  }

  // Waits again when a signal interrupts, then forgets the pid so that the child is neither
  // signalled nor waited for twice.
  int reap() {
    int status = 0;
    while (pid_ > 0 && ::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
  }

  std::optional<Clock::time_point> deadline_;
  int socket_ = -1;
  pid_t pid_ = -1;
};

// Runs one transfer: `on_head` gets the head, `on_data` each piece of the body, in order.
template <typename OnHead, typename OnData>
void transfer_in_process(const std::vector<std::string>& command, transfer::Request request,
                         OnHead on_head, OnData on_data) {
  // Stays empty when the total timeout is zero or negative. A timeout of 60 seconds gives a
  // deadline 75 seconds from now, counted from before the process starts.
  std::optional<Clock::time_point> deadline;
  if (request.limits.total_timeout.count() > 0) {
    deadline = Clock::now() + request.limits.total_timeout + kStartGrace;
  }
  TransferChild child(command, deadline);
  child.send_request(transfer::encode(request));
  bool head_seen = false;
  std::uint64_t received = 0;
  std::vector<std::uint8_t> payload;
  for (;;) {
    std::array<std::uint8_t, transfer::kFrameHeaderSize> header_bytes{};
    // An end between frames is a failure too: only a done frame tells a complete answer from one
    // cut short.
    if (!child.read(header_bytes)) throw child.ended_early();
    const auto header = transfer::parse_frame_header(header_bytes);
    payload.resize(header.length);
    if (header.length > 0 && !child.read(payload)) throw child.ended_early();
    // A view of `payload`, which the next frame overwrites, so the callbacks must copy what they
    // keep.
    const std::string_view text(reinterpret_cast<const char*>(payload.data()), payload.size());
    switch (header.type) {
      case FrameType::kHead:
        if (head_seen) throw transfer::malformed_answer("frames out of order");
        head_seen = true;
        on_head(transfer::decode_head(text));
        break;
      case FrameType::kData:
        if (!head_seen) throw transfer::malformed_answer("frames out of order");
        // Counted before the piece is passed on, so `on_data` gets at most max_bytes in total.
        // With a limit of 100, pieces of 60 and 50 deliver the first and throw on the second.
        received += payload.size();
        if (received > request.limits.max_bytes) {
          throw answer_too_large(request.http.url, request.limits.max_bytes);
        }
        on_data(std::span<const std::uint8_t>(payload));
        break;
      // Nothing follows either: the process is ended, not waited for.
      case FrameType::kDone:
        // Done may follow the head directly, which is how an empty body arrives.
        if (!head_seen) throw transfer::malformed_answer("frames out of order");
        return;
      case FrameType::kError:
        // Accepted before a head as well, since the child can fail before it has one to send.
        throw UpdateError(std::string(text));
    }
  }
}

}  // namespace

ProcessTransport::ProcessTransport(std::vector<std::string> command)
    : command_(std::move(command)) {}

// The response is built locally, so a transfer that throws midway returns no partial body.
HttpResponse ProcessTransport::get(const HttpRequest& request, const TransferLimits& limits) {
  HttpResponse response;
  transfer_in_process(
      command_, {.kind = transfer::Kind::kGet, .http = request, .limits = limits},
      [&](const transfer::Head& head) { response.status = head.status; },
      [&](std::span<const std::uint8_t> piece) {
        response.body.append(reinterpret_cast<const char*>(piece.data()), piece.size());
      });
  return response;
}

// Chunks reach the sink as they arrive. If this throws, some may already have been delivered, and
// discarding them is up to the caller.
void ProcessTransport::download(const HttpRequest& request, const TransferLimits& limits,
                                const DownloadSink& sink) {
  transfer_in_process(
      command_, {.kind = transfer::Kind::kDownload, .http = request, .limits = limits},
      [&](const transfer::Head& head) { sink.on_start(head.length); }, sink.on_chunk);
}

}  // namespace zentrel::update
