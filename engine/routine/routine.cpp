/*
 * Parks a coroutine by recording in its promise what it waits for, which the scheduler later
 * checks. The wait functions build a RoutineWait, and co_await on the result stores it with the
 * current frame number. Awaiting a Routine instead hands its coroutine to the current scheduler
 * and links the two by id.
 */
#include "engine/routine/routine.h"

#include <exception>
#include <string>

#include "engine/base/log.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/time/time.h"

namespace engine {

// Once this returns, the coroutine reaches its final suspend point, so the scheduler ends it like
// a normal return and an awaiting parent carries on.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine stopped by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
  RoutineScheduler* scheduler = RoutineScheduler::Current();
  // Scheduler ids start at 1, so 0 means the parent was never started by one. The child is not
  // released here and is destroyed without running.
  if (!scheduler || parent.promise().entryId == 0) {
    Log::Error("A nested routine was awaited outside a running routine");
    return false;
  }
  uint64_t child = scheduler->StartChild(Release(), parent.promise().entryId);
  if (child == 0) return false;  // finished at once: carry on without suspending
  parent.promise().wait = RoutineWait{RoutineWait::Kind::Child, 0, {}, child};
  parent.promise().suspendedFrame = Time::frameCount();
  return true;
}

namespace detail {
void SetWait::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  h.promise().wait = std::move(wait);
  h.promise().suspendedFrame = Time::frameCount();
}
}  // namespace detail

using Kind = RoutineWait::Kind;

detail::SetWait WaitForSeconds(float seconds) {
  // The deadline is absolute: 0.5 seconds asked at time 10 gives 10.5. Zero or less still waits
  // for a later frame.
  return {RoutineWait{Kind::GameTime, Time::timeAsDouble() + seconds, {}, 0}};
}
detail::SetWait WaitForSecondsRealtime(float seconds) {
  return {RoutineWait{Kind::RealTime, Time::unscaledTimeAsDouble() + seconds, {}, 0}};
}
detail::SetWait WaitForSecondsOn(float seconds, bool realTime) {
  return realTime ? WaitForSecondsRealtime(seconds) : WaitForSeconds(seconds);
}
detail::SetWait NextFrame() {
  return {RoutineWait{Kind::NextFrame, 0, {}, 0}};
}
detail::SetWait WaitForEndOfFrame() {
  return {RoutineWait{Kind::EndOfFrame, 0, {}, 0}};
}
detail::SetWait WaitUntil(std::function<bool()> condition) {
  return {RoutineWait{Kind::Until, 0, std::move(condition), 0}};
}
detail::SetWait WaitWhile(std::function<bool()> condition) {
  return {RoutineWait{Kind::While, 0, std::move(condition), 0}};
}

}  // namespace engine
