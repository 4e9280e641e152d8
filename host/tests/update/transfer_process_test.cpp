// The application's side of a transfer process that misbehaves. Each stand-in process replays
// an answer written by the test; the real process is exercised in updater_integration_test.
#include "update/transfer_process.hpp"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_files.hpp"
#include "update/transfer_protocol.hpp"
#include "update/update_error.hpp"

namespace zentrel::update {
namespace {

using testing::read_file;
using testing::TemporaryDirectory;
using testing::write_file;
using transfer::FrameType;

// Puts a header in front of the payload it describes, so the size in it matches. Tests get a
// broken answer by cutting or reordering frames afterwards.
std::string frame(FrameType type, const std::string& payload) {
  return transfer::frame_header(type, payload.size()) + payload;
}

const std::string kHead = frame(FrameType::kHead, R"({"status":200,"length":null})");

// Puts a shell script in the place of the transfer process. The answer goes through a file, so its
// bytes need no shell quoting, and dir_ must still exist while the script runs.
class AnsweringProcess : public ::testing::Test {
 protected:
  // A process that writes its pid, takes the request, replays `answer` and then does `then`.
  ProcessTransport replaying(const std::string& answer, const std::string& then = "exit 0") {
    write_file(dir_.path() / "answer", answer);
    // The order matters: the pid is on disk before anything is answered, and the first cat reads
    // the request to its end before the answer starts. `then` runs in the same shell, so it sets
    // how the process ends.
    return ProcessTransport({"/bin/sh", "-c",
                             "echo $$ > '" + (dir_.path() / "pid").string() +
                                 "'; cat > /dev/null; cat '" + (dir_.path() / "answer").string() +
                                 "'; " + then});
  }

  // Returns "no error" when the call succeeds, which then fails the caller's prefix check.
  // Exceptions other than UpdateError pass through and fail the test.
  std::string get_error(ProcessTransport transport, std::uint64_t max_bytes = 100) {
    try {
      transport.get({.url = "https://example.invalid/latest.json"}, {.max_bytes = max_bytes});
    } catch (const UpdateError& error) {
      return error.what();
    }
    return "no error";
  }

  pid_t replayed_pid() const { return std::stoi(read_file(dir_.path() / "pid")); }

  TemporaryDirectory dir_;
};

TEST_F(AnsweringProcess, AWholeAnswerIsTheResponse) {
  // A 404 is still a response, not an error: judging the status is left to the caller. The data
  // frames are joined in the order they came.
  const auto response =
      replaying(frame(FrameType::kHead, R"({"status":404,"length":5})") +
                frame(FrameType::kData, "no ") + frame(FrameType::kData, "such") +
                frame(FrameType::kDone, ""))
          .get({.url = "https://example.invalid/latest.json"}, {.max_bytes = 100});
  EXPECT_EQ(response.status, 404);
  EXPECT_EQ(response.body, "no such");
}

TEST_F(AnsweringProcess, AnAnswerThatIsNotWholeOrInOrderIsAnError) {
  struct Case {
    std::string answer;
    std::string then;
    std::string error;
  };
  // The head must come first and only once, and an answer that stops early is an error even after
  // valid frames. 101 bytes of data pass the limit of 100 by one.
  const Case cases[] = {
      {"", "exit 3", "the transfer process ended without an answer (exit status 3)"},
      {kHead + frame(FrameType::kData, "abc"), "kill -9 $$", "the transfer process ended without"},
      {kHead.substr(0, 7), "exit 0", "the transfer process ended without an answer"},
      {frame(FrameType::kData, "abc"), "exit 0", "malformed answer from the transfer process"},
      {"Z" + kHead.substr(1), "exit 0", "malformed answer from the transfer process"},
      {kHead + kHead, "exit 0", "malformed answer from the transfer process"},
      {kHead + frame(FrameType::kData, std::string(101, 'x')), "exit 0",
       "the answer from https://example.invalid/latest.json is larger than 100 bytes"},
      {frame(FrameType::kError, "fetching it failed: timeout"), "exit 0",
       "fetching it failed: timeout"},
  };
  for (const auto& c : cases) {
    const std::string error = get_error(replaying(c.answer, c.then));
    EXPECT_TRUE(error.starts_with(c.error)) << error << " for " << c.then;
  }
}

TEST_F(AnsweringProcess, AProcessThatCannotStartIsAnError) {
  EXPECT_TRUE(get_error(ProcessTransport({(dir_.path() / "missing").string()}))
                  .starts_with("the transfer process could not be started"));
}

TEST_F(AnsweringProcess, ASinkThatFailsEndsTheProcessAtOnce) {
  // exec turns the shell into sleep under the same pid, so the recorded pid is the process that
  // would linger for ten minutes unless killed.
  auto transport = replaying(kHead + frame(FrameType::kData, "abc"), "exec sleep 600");
  const DownloadSink sink{
      .on_start = [](std::optional<std::uint64_t>) {},
      .on_chunk = [](std::span<const std::uint8_t>) { throw std::runtime_error("disk full"); },
  };
  EXPECT_THROW(
      {
        try {
          transport.download({.url = "https://example.invalid/zentrel"}, {.max_bytes = 100}, sink);
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "disk full");
          throw;
        }
      },
      std::runtime_error);
  // Killed and reaped before the call returned.
  EXPECT_EQ(::kill(replayed_pid(), 0), -1);
  // A killed child that nobody has waited for is still found by signal 0, so ESRCH shows that the
  // wait happened too.
  EXPECT_EQ(errno, ESRCH);
}

}  // namespace
}  // namespace zentrel::update
