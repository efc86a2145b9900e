/*
 * Checks the random numbers, the game clock and the log capture. Random and Time keep static state
 * shared by the whole process, so a test seeds or resets them before it relies on exact values.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

TEST(Random, FloatRangeIncludesBothEndsIntRangeExcludesTheTop) {
  Random::InitState(7);
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = Random::Range(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // With 20000 draws, values close to both ends are as good as certain, and the fixed seed makes
  // the result repeatable.
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(3, 7));
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
  // Equal bounds leave no room for an excluded top, so the bound itself is returned.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(0, 1), 0);
  // Reversed bounds are accepted; the first bound is the included one.
  for (int i = 0; i < 200; ++i) {
    int v = Random::Range(7, 3);
    EXPECT_TRUE(v > 3 && v <= 7) << v;
  }
}

TEST(Random, SameSeedSameSequence) {
  Random::InitState(42);
  std::vector<float> a;
  for (int i = 0; i < 5; ++i) a.push_back(Random::Range(0.0f, 10.0f));
  Random::InitState(42);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a[i], Random::Range(0.0f, 10.0f));
}

TEST(Time, ScaledAndRealClocks) {
  // The clock is static, so time and frames from earlier tests must be cleared first.
  Time::Reset();
  struct Step {
    float scale, realDelta, wantGameDelta;
  };
  const Step steps[] = {
      {1, 0.1f, 0.1f},     // plain
      {0, 0.1f, 0},        // paused: game time stands
      {2, 0.1f, 0.2f},     // fast forward
      {1, 2.0f, 1 / 3.f},  // a long hitch is capped by the maximum delta
  };
  double real = 0, game = 0;
  for (const auto& s : steps) {
    Time::SetTimeScale(s.scale);
    Time::Advance(s.realDelta);
    real += s.realDelta;
    game += s.wantGameDelta;
    EXPECT_NEAR(Time::deltaTime(), s.wantGameDelta, 1e-6);
    // The real delta is neither scaled nor capped: the 2 s hitch counts as 2 s here but as 1/3 s
    // of game time.
    EXPECT_NEAR(Time::unscaledDeltaTime(), s.realDelta, 1e-6);
    EXPECT_NEAR(Time::timeAsDouble(), game, 1e-6);
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), real, 1e-6);
  }
  EXPECT_EQ(Time::frameCount(), 4);
  Time::SetTimeScale(-3);
  EXPECT_EQ(Time::timeScale(), 0) << "a negative scale is held at 0";
  // Leaves no scale of 0 behind for later tests.
  Time::Reset();
}

TEST(Log, CaptureSeesEveryLevel) {
  LogCapture capture;
  Log::Info("one");
  Log::Warning("two");
  Log::Error("three");
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"one", "two", "three"}));
}

}  // namespace
