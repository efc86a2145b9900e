#pragma once
// Delayed calls owned by an object: call `fn` after a delay on the game or real clock,
// optionally repeating. Cancelled by key or all at once; dropped when the owner dies.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/life_flag.h"
#include "engine/time/time.h"

namespace engine {

class DelayedCalls {
 public:
  static DelayedCalls* Current();
  static void SetCurrent(DelayedCalls* calls);

  // repeatRate <= 0: once.
  void Schedule(LifeFlagPtr ownerFlag, const void* ownerKey, std::string key, float delay,
                std::function<void()> fn, Clock clock = Clock::Game, float repeatRate = -1);
  void Cancel(const void* ownerKey, const std::string& key);
  void CancelAll(const void* ownerKey);
  bool IsPending(const void* ownerKey, const std::string& key) const;
  bool IsPending(const void* ownerKey) const;
  void Tick();
  size_t count() const { return calls_.size(); }

 private:
  struct Call {
    LifeFlagPtr ownerFlag;
    const void* ownerKey;
    std::string key;
    double due;
    Clock clock;
    float repeat;
    std::function<void()> fn;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
  bool ticking_ = false;
};

}  // namespace engine
