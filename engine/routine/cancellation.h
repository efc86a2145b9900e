#pragma once
// Cooperative cancellation for long operations (routines, asynchronous set-ups): the source
// asks, every token made from it sees the request.
#include <memory>

namespace engine {

class CancellationToken {
 public:
  CancellationToken() = default;
  bool IsCancellationRequested() const { return flag_ && *flag_; }

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<bool> flag) : flag_(std::move(flag)) {}
  std::shared_ptr<bool> flag_;
};

class CancellationSource {
 public:
  CancellationToken Token() const { return CancellationToken(flag_); }
  void Cancel() { *flag_ = true; }
  bool IsCancellationRequested() const { return *flag_; }

 private:
  std::shared_ptr<bool> flag_ = std::make_shared<bool>(false);
};

}  // namespace engine
