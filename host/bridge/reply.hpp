#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace zentrel::bridge {

using Json = nlohmann::json;

/// The answer to one bridge call. Implementations answer on the main thread.
class Reply {
 public:
  virtual ~Reply() = default;
  virtual void resolve(const Json& value) = 0;
  virtual void reject(const std::string& error) = 0;
};

/// Makes sure a call is answered exactly once: later answers are dropped, and a call that was
/// never answered is rejected when its last holder lets go of it.
class OnceReply final : public Reply {
 public:
  explicit OnceReply(std::unique_ptr<Reply> inner) : inner_(std::move(inner)) {}
  ~OnceReply() override {
    if (!answered_.exchange(true)) inner_->reject("the host dropped this call without an answer");
  }
  OnceReply(const OnceReply&) = delete;
  OnceReply& operator=(const OnceReply&) = delete;

  void resolve(const Json& value) override {
    if (!answered_.exchange(true)) inner_->resolve(value);
  }
  void reject(const std::string& error) override {
    if (!answered_.exchange(true)) inner_->reject(error);
  }

 private:
  std::unique_ptr<Reply> inner_;
  std::atomic<bool> answered_{false};
};

using ReplyPtr = std::shared_ptr<Reply>;

/// Hands work to the thread that owns the window (the bridge answers only there).
using PostToMain = std::function<void(std::function<void()>)>;

}  // namespace zentrel::bridge
