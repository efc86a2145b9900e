#pragma once
// The two clocks. Game time is scaled by the time scale and capped per frame by
// maximumDeltaTime; real time is the unscaled wall time of the frame loop. Routines, delayed
// calls and tweens choose one of them when made.
#include <cstdint>

namespace engine {

enum class Clock { Game, Real };

class Time {
 public:
  static float deltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledDeltaTime();
  static float unscaledTime();
  static double unscaledTimeAsDouble();
  static float realtimeSinceStartup() { return unscaledTime(); }
  static float timeScale();
  static void SetTimeScale(float scale);
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static int64_t frameCount();

  // Delta and current time of the given clock.
  static float Delta(Clock clock) {
    return clock == Clock::Game ? deltaTime() : unscaledDeltaTime();
  }
  static double Now(Clock clock) {
    return clock == Clock::Game ? timeAsDouble() : unscaledTimeAsDouble();
  }

  // Called once per frame by the frame loop with the wall time that passed.
  static void Advance(float realDelta);
  // Back to frame 0, time 0, scale 1 (a new world).
  static void Reset();
};

// Where the frame loop gets its wall time: the real clock, or a fixed step for headless runs and
// tests.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  // Seconds since an arbitrary origin.
  virtual double Now() = 0;
};

class SteadyFrameClock final : public FrameClock {
 public:
  double Now() override;
};

class FixedStepClock final : public FrameClock {
 public:
  explicit FixedStepClock(double step) : step_(step) {}
  double Now() override { return now_ += step_; }

 private:
  double step_;
  double now_ = 0;
};

}  // namespace engine
