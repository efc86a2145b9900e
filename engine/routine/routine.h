#pragma once
// Routines: C++20 coroutines run by the frame loop on the main thread.
//
//   Routine Blink(Ref<Image> img) {
//     co_await WaitForSeconds(0.5f);          // game time (stops at time scale 0)
//     co_await WaitForSecondsRealtime(0.1f);  // real time
//     co_await NextFrame();
//     co_await WaitUntil([&] { return ready; });
//     co_await OtherRoutine();                // nested: resumes when the child has finished
//   }
//   component->StartCoroutine(Blink(ref));
//
// A started routine runs at once up to its first wait. It never resumes in the frame it
// suspended in (except right after a nested routine ends). It stops when stopped by handle, when
// its owner is destroyed, or when its owner's object is deactivated.
#include <coroutine>
#include <cstdint>
#include <functional>

#include "engine/base/life_flag.h"

namespace engine {

struct RoutineWait {
  enum class Kind { None, NextFrame, GameTime, RealTime, EndOfFrame, Until, While, Child };
  Kind kind = Kind::None;
  double until = 0;
  std::function<bool()> predicate;
  uint64_t child = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    int64_t suspendedFrame = 0;
    uint64_t entryId = 0;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  // Gives up ownership of the coroutine (the scheduler takes it).
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

namespace detail {
struct SetWait {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of game time.
detail::SetWait WaitForSeconds(float seconds);
// Waits `seconds` of real (unscaled) time.
detail::SetWait WaitForSecondsRealtime(float seconds);
// Waits on the given clock (true = real time).
detail::SetWait WaitForSecondsOn(float seconds, bool realTime);
detail::SetWait NextFrame();
// Resumes at the end of the frame, after late updates and layout.
detail::SetWait WaitForEndOfFrame();
detail::SetWait WaitUntil(std::function<bool()> condition);
detail::SetWait WaitWhile(std::function<bool()> condition);

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
