/*
 * Keeps scheduled calls with their absolute due times and runs the due ones from Tick. Cancelling
 * marks calls, and marked ones are erased at once or, during a tick, when its loop has ended,
 * because the loop walks the vector by index. The current instance is a plain pointer that isn't
 * owned here.
 */
#include "engine/routine/delayed_calls.h"

#include <algorithm>

namespace engine {
namespace {
DelayedCalls*& CurrentCalls() {
  static DelayedCalls* current = nullptr;
  return current;
}
}  // namespace

DelayedCalls* DelayedCalls::Current() {
  return CurrentCalls();
}
void DelayedCalls::SetCurrent(DelayedCalls* calls) {
  CurrentCalls() = calls;
}

void DelayedCalls::Schedule(LifeFlagPtr ownerFlag, const void* ownerKey, std::string key,
                            float delay, std::function<void()> fn, Clock clock, float repeatRate) {
  // A negative delay counts as 0. Calls with the same owner and key add up; none is replaced.
  calls_.push_back(Call{std::move(ownerFlag), ownerKey, std::move(key),
                        Time::Now(clock) + std::max(0.0f, delay), clock, repeatRate,
                        std::move(fn)});
}

void DelayedCalls::Cancel(const void* ownerKey, const std::string& key) {
  for (auto& c : calls_) {
    if (c.ownerKey == ownerKey && c.key == key) c.cancelled = true;
  }
  if (!ticking_) std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

void DelayedCalls::CancelAll(const void* ownerKey) {
  for (auto& c : calls_) {
    if (c.ownerKey == ownerKey) c.cancelled = true;
  }
  if (!ticking_) std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

bool DelayedCalls::IsPending(const void* ownerKey, const std::string& key) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.ownerKey == ownerKey && c.key == key;
  });
}

bool DelayedCalls::IsPending(const void* ownerKey) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.cancelled && c.ownerKey == ownerKey; });
}

void DelayedCalls::Tick() {
  ticking_ = true;
  // The count is fixed up front, so a call scheduled by a callback waits for the next Tick even
  // with no delay.
  size_t n = calls_.size();
  for (size_t i = 0; i < n; ++i) {
    if (calls_[i].cancelled) continue;
    if (calls_[i].ownerFlag && !calls_[i].ownerFlag->alive) {
      calls_[i].cancelled = true;
      continue;
    }
    if (Time::Now(calls_[i].clock) + 1e-9 < calls_[i].due) continue;
    // Copy: the call may schedule more calls and grow the vector.
    std::function<void()> fn = calls_[i].fn;
    if (calls_[i].repeat > 0) {
      // Counted from the old due time, so lateness doesn't build up: due at 1.0 with a rate of 0.5
      // and run at 1.2, it is next due at 1.5.
      calls_[i].due += calls_[i].repeat;
    } else {
      // Marked before it runs, so inside its own callback a one-time call is no longer pending.
      calls_[i].cancelled = true;
    }
    fn();
  }
  ticking_ = false;
  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

}  // namespace engine
