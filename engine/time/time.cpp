/*
 * Keeps game time and real time in one function-local static shared by the Time methods. Advance
 * moves both clocks, and the getters report the same values until it runs again. Totals are held
 * as double, so small frame steps still count once the total is large.
 */
#include "engine/time/time.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {
struct State {
  double time = 0, unscaledTime = 0;
  float delta = 0, unscaledDelta = 0;
  float scale = 1, maxDelta = 1.0f / 3.0f;
  int64_t frame = 0;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

float Time::deltaTime() {
  return S().delta;
}
float Time::time() {
  return static_cast<float>(S().time);
}
double Time::timeAsDouble() {
  return S().time;
}
float Time::unscaledDeltaTime() {
  return S().unscaledDelta;
}
float Time::unscaledTime() {
  return static_cast<float>(S().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
  return S().unscaledTime;
}
float Time::timeScale() {
  return S().scale;
}
void Time::SetTimeScale(float scale) {
  S().scale = std::max(0.0f, scale);
}
float Time::maximumDeltaTime() {
  return S().maxDelta;
}
void Time::SetMaximumDeltaTime(float seconds) {
  S().maxDelta = std::max(0.0f, seconds);
}
int64_t Time::frameCount() {
  return S().frame;
}

void Time::Advance(float realDelta) {
  State& s = S();
  // A negative step counts as a frame of zero length.
  realDelta = std::max(0.0f, realDelta);
  s.unscaledDelta = realDelta;
  s.unscaledTime += realDelta;
  // The cap comes before the scale: a 1 s frame at scale 2 with the default cap adds 1/3 * 2,
  // about 0.67 s.
  s.delta = std::min(realDelta, s.maxDelta) * s.scale;
  s.time += s.delta;
  ++s.frame;
}

void Time::Reset() {
  // This also puts the maximum delta back to its default.
  S() = State{};
}

double SteadyFrameClock::Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
