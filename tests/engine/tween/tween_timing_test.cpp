// Clocks, delays, eases, loops and values of single tweens.
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using TweenTiming = TweenTest;

TEST_F(TweenTiming, GameTimeFreezesAtTimeScaleZeroAndRealTimeDoesNot) {
  GameObject* other = GameObject::Create("other");
  Tween::LocalMoveX(tr, 10, 1).SetEase(Ease::Linear);
  // SetUpdate(true) puts this tween on real time, so it keeps moving while the time scale is 0.
  Tween::LocalMoveX(other->transform(), 10, 1).SetEase(Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(tr->localPosition().x, 0);
  EXPECT_NEAR(other->transform()->localPosition().x, 5, 1e-3);
  Time::SetTimeScale(2);
  // At time scale 2, 0.25 s of real time is 0.5 s of game time, which brings the frozen tween to
  // 5.
  Seconds(0.25f);
  EXPECT_NEAR(tr->localPosition().x, 5, 1e-3) << "game time runs at the time scale";
  Seconds(1);
  EXPECT_EQ(tr->localPosition().x, 10) << "ends exactly on the end value";
  EXPECT_EQ(other->transform()->localPosition().x, 10);
}

TEST_F(TweenTiming, DelayHoldsTheStartUntilItIsOverThenTakesTheCurrentValue) {
  bool started = false;
  Tween::LocalMoveX(tr, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
    started = true;
  });
  tr->SetLocalPosition({4, 0, 0});  // moved during the delay: the tween starts from here
  // Nine frames, one short of the 0.5 s delay, so neither OnStart nor a write may have happened
  // yet.
  Seconds(0.45f);
  EXPECT_FALSE(started);
  EXPECT_EQ(tr->localPosition().x, 4);
  Seconds(0.55f);
  EXPECT_TRUE(started);
  // Half of the movement time has passed since the delay ended, so x is midway between 4 and 10.
  // Had the start been captured at creation, it would be 5.
  EXPECT_NEAR(tr->localPosition().x, 7, 1e-3);
}

TEST_F(TweenTiming, NamedEaseDefaultEaseAndAuthoredCurveShapeTheProgress) {
  GameObject* b = GameObject::Create("b");
  GameObject* c = GameObject::Create("c");
  Tween::LocalMoveX(tr, 1, 1);  // no ease named
  Tween::LocalMoveX(b->transform(), 1, 1).SetEase(Ease::InQuad);
  // A curve that stays at 0 and jumps to 1 at the end (a step).
  AnimationCurve late({{0, 0, 0, 0}, {0.9f, 0, 0, 0}, {1, 1, 0, 0}});
  Tween::LocalMoveX(c->transform(), 1, 1).SetEase(late);
  Seconds(0.5f);
  // The expected value is computed from kDefaultEase, so the test holds whichever ease is the
  // default.
  EXPECT_NEAR(tr->localPosition().x, Evaluate(kDefaultEase, 0.5f), 1e-3);
  // InQuad squares the progress: 0.5 gives 0.25.
  EXPECT_NEAR(b->transform()->localPosition().x, 0.25f, 1e-3);
  EXPECT_NEAR(c->transform()->localPosition().x, 0, 1e-3);
  Seconds(0.5f);
  EXPECT_EQ(c->transform()->localPosition().x, 1);
}

TEST_F(TweenTiming, LoopEndStates) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    float afterHalfOfLastCycle;
    float end;
  };
  // 0 -> 10 over 1 s each cycle, linear.
  const Case cases[] = {
      {"restart x3", 3, LoopType::Restart, 5, 10},
      {"yoyo x2 ends back at the start", 2, LoopType::Yoyo, 5, 0},
      {"yoyo x3 ends at the end", 3, LoopType::Yoyo, 5, 10},
      {"incremental x3 keeps going", 3, LoopType::Incremental, 25, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tr->SetLocalPosition({});
    int completes = 0;
    auto h = Tween::LocalMoveX(tr, 10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    h.OnComplete([&] { ++completes; });
    // Stops halfway through the last cycle. For three incremental loops that is 2.5 s: two
    // finished cycles add 20 and the half cycle adds 5, giving 25. For two yoyo loops it is 1.5 s,
    // on the way back at 5.
    Seconds(c.loops - 0.5f);
    EXPECT_NEAR(tr->localPosition().x, c.afterHalfOfLastCycle, 1e-3);
    EXPECT_TRUE(h.IsActive());
    Seconds(0.5f);
    EXPECT_EQ(tr->localPosition().x, c.end);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(TweenTiming, EndlessLoopsNeverComplete) {
  bool completed = false;
  auto yoyo = Tween::LocalMoveX(tr, 10, 1)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnComplete([&] { completed = true; });
  // Cycles count from 0 and the even ones run forward, so 0.25 s into cycle 20 x is 2.5. One
  // second later cycle 21 is running back from 10 and x is 7.5.
  Seconds(20.25f);
  EXPECT_TRUE(yoyo.IsActive());
  EXPECT_NEAR(tr->localPosition().x, 2.5f, 1e-2) << "cycle 20 runs forward again";
  Seconds(1);
  EXPECT_NEAR(tr->localPosition().x, 7.5f, 1e-2) << "cycle 21 runs back";
  // The completed flag is checked at the end of the test, so it also shows that a kill does not
  // count as completing.
  yoyo.Kill();

  // A full turn every 2 s, one whole turn added per cycle (a spinning glow).
  GameObject* glow = GameObject::Create("glow");
  Tween::LocalRotate(glow->transform(), {0, 0, 360}, 2, RotateMode::Full)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  // Two cycles add 720 degrees and a quarter of the third adds 90. The total of 810 reads back as
  // 90.
  Seconds(4.5f);
  EXPECT_NEAR(glow->transform()->localEulerAngles().z, 90, 0.1);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTiming, RotationTakesTheShortWayUnlessAskedForTheFullAngle) {
  tr->SetLocalEulerAngles({0, 0, 350});
  Tween::LocalRotate(tr, {0, 0, 10}, 1).SetEase(Ease::Linear);
  // The short way from 350 to 10 is 20 degrees, so a quarter of it gives 355 and three quarters
  // give 365, read back as 5.
  Seconds(0.25f);
  EXPECT_NEAR(tr->localEulerAngles().z, 355, 0.05f);
  Seconds(0.5f);
  EXPECT_NEAR(tr->localEulerAngles().z, 5, 0.05f) << "350 to 10 goes up through 0";
  Seconds(0.25f);
  EXPECT_NEAR(tr->localEulerAngles().z, 10, 0.05f);

  GameObject* full = GameObject::Create("full");
  // Full mode turns through all 270 degrees, passing 135 at half time. The short way would go 90
  // degrees backwards and read 315 there.
  Tween::LocalRotate(full->transform(), {0, 0, 270}, 1, RotateMode::Full).SetEase(Ease::Linear);
  Seconds(0.5f);
  EXPECT_NEAR(full->transform()->localEulerAngles().z, 135, 0.05f);
}

TEST_F(TweenTiming, FromValueShowsAtOnceAndRelativeEndIsAnOffset) {
  tr->SetLocalScale({1, 1, 1});
  Tween::Scale(tr, 1, 0.5f).From(0).SetDelay(1);
  EXPECT_EQ(tr->localScale(), Vector3(0, 0, 0)) << "applied before the delay";
  // Covers the 1 s delay and the 0.5 s tween together.
  Seconds(1.5f);
  EXPECT_EQ(tr->localScale(), Vector3(1, 1, 1));

  tr->SetLocalPosition({2, 3, 0});
  Tween::LocalMove(tr, {1, -1, 0}, 0.5f).SetRelative();
  Seconds(0.5f);
  EXPECT_EQ(tr->localPosition(), Vector3(3, 2, 0));

  // Created here so that the count covers the mismatched From alone: the tween works on a vector,
  // the given value is a colour.
  LogCapture log;
  Tween::Scale(tr, 2, 1).From(Color::red());
  EXPECT_EQ(log.lines().size(), 1u) << "a from-value of another kind is refused with a warning";
}

TEST_F(TweenTiming, ValueTweensHandEveryStepToTheirCallback) {
  std::vector<int> counts;
  // Starts outside the 1 to 0 range, so a final 0 proves that the callback was handed the end
  // value.
  float alpha = -1;
  // 0.2 s is four frames, each one unit further. The callback first runs after a step, so the
  // start value 0 is not in the list.
  Tween::Value(0, 4, 0.2f, [&](int v) { counts.push_back(v); }).SetEase(Ease::Linear);
  Tween::Value(1.0f, 0.0f, 0.2f, [&](float a) { alpha = a; });
  Seconds(0.2f);
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(alpha, 0);
}

TEST_F(TweenTiming, DelayedCallsRunOnTheirClock) {
  int game = 0, real = 0;
  Tween::DelayedCall(0.5f, [&] { ++game; });
  Tween::DelayedCall(
      0.5f, [&] { ++real; }, true);
  Time::SetTimeScale(0);
  // Nine frames are 0.45 s, just short of the call; the two after them pass 0.5 s.
  Seconds(0.45f);
  EXPECT_EQ(real, 0);
  Seconds(0.1f);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(game, 0);
  Time::SetTimeScale(1);
  // The game clock stood still until now, so its call needs a full 0.5 s from here. The real-time
  // count must stay at 1, as a delayed call runs once.
  Seconds(0.55f);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(real, 1);
}

TEST_F(TweenTiming, BadSettingsAreLoggedAndMadeSafe) {
  LogCapture log;
  // Each of the three settings is bad and logs one line: a negative duration, a delay that is not
  // a number, and zero loops. The chain still yields a working tween.
  auto h = Tween::LocalMoveX(tr, 5, -1).SetDelay(std::nanf("")).SetLoops(0);
  EXPECT_EQ(log.lines().size(), 3u);
  Frames(1);
  EXPECT_EQ(tr->localPosition().x, 5) << "a zero-length tween ends at its first tick";
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(Tween::Move(nullptr, {}, 1).IsActive());
}

}  // namespace
}  // namespace engine
