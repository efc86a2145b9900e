// Sequences: placement of steps, callbacks, loops, whole-timeline ease, kill and complete.
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using TweenSequence = TweenTest;

TEST_F(TweenSequence, InsertedTweensIntervalsAndCallbacksMakeTheTimeline) {
  std::vector<std::string> log;
  auto note = [&](std::string what) {
    return [&log, what] { log.push_back(what + "@" + std::to_string(Time::frameCount())); };
  };
  // 0.0-0.5 x to 1 | 0.5-0.75 pause | 0.75-1.25 y to 1, with z to 1 joined | callbacks at the
  // start, at 1.0 (inserted) and at the end. A step is written at the frame it is reached; 20
  // frames make a second.
  auto s = Tween::Sequence();
  s.InsertCallback(0, note("begin"))
      .Append(Tween::LocalMoveX(tr, 1, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.25f)
      .Append(Tween::LocalMoveY(tr, 1, 0.5f).SetEase(Ease::Linear))
      .Join(Tween::LocalMoveZ(tr, 1, 0.5f).SetEase(Ease::Linear))
      .InsertCallback(1, note("middle"))
      .AppendCallback(note("end"))
      .OnComplete(note("complete"));
  Seconds(0.6f);
  EXPECT_EQ(tr->localPosition(), Vector3(1, 0, 0));
  Seconds(0.4f);
  EXPECT_NEAR(tr->localPosition().y, 0.5f, 1e-3);
  EXPECT_NEAR(tr->localPosition().z, 0.5f, 1e-3);
  Seconds(0.25f);
  EXPECT_EQ(tr->localPosition(), Vector3(1, 1, 1));
  EXPECT_EQ(log, (std::vector<std::string>{"begin@1", "middle@20", "end@25", "complete@25"}));
  EXPECT_FALSE(Tween::IsTweening(tr));
}

TEST_F(TweenSequence, PrependIntervalAndAStepsOwnDelayShiftItOnTheTimeline) {
  auto s = Tween::Sequence();
  s.Append(Tween::LocalMoveX(tr, 1, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f))
      .PrependInterval(0.25f);
  Seconds(0.5f);
  EXPECT_EQ(tr->localPosition().x, 0);
  Seconds(0.25f);
  EXPECT_NEAR(tr->localPosition().x, 0.5f, 1e-3);
  Seconds(0.25f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, YoyoPlaysBackAndRestartStartsOverFromTheStartState) {
  struct Case {
    LoopType type;
    float y, scaleY;  // just into the second cycle
    int startCallbacks;
  };
  // One cycle: a callback at 0, scale y 0.5 -> 1 (0.2 s), then y 0 -> 50 (0.3 s); three cycles.
  const Case cases[] = {
      // Backwards 0.05 s from the end; the start callback fires once at the turn back to 0.
      {LoopType::Yoyo, 50 * 0.25f / 0.3f, 1, 2},
      // Everything back at its start state, then 0.05 s forward again.
      {LoopType::Restart, 0, 0.625f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    tr->SetLocalScale({1, 0.5f, 1});
    tr->SetLocalPosition({});
    int starts = 0;
    auto s = Tween::Sequence();
    s.AppendCallback([&] { ++starts; })
        .Append(Tween::ScaleY(tr, 1, 0.2f).SetEase(Ease::Linear))
        .Append(Tween::LocalMoveY(tr, 50, 0.3f).SetEase(Ease::Linear))
        .SetLoops(3, c.type);
    Seconds(0.55f);
    EXPECT_NEAR(tr->localPosition().y, c.y, 1e-2);
    EXPECT_NEAR(tr->localScale().y, c.scaleY, 1e-3);
    Seconds(1);
    EXPECT_EQ(tr->localPosition().y, 50);
    EXPECT_EQ(tr->localScale().y, 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(starts, c.startCallbacks);
  }
}

TEST_F(TweenSequence, TheWholeTimelineCanBeEased) {
  auto s = Tween::Sequence();
  s.Append(Tween::LocalMoveX(tr, 1, 1).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
  Seconds(0.5f);
  EXPECT_NEAR(tr->localPosition().x, 0.25f, 1e-3);
}

TEST_F(TweenSequence, KillAndCompleteActOnTheWholeSequence) {
  GameObject* other = GameObject::Create("other");
  std::vector<std::string> log;
  auto build = [&] {
    log.clear();
    tr->SetLocalPosition({});
    other->transform()->SetLocalPosition({});
    auto s = Tween::Sequence();
    s.Append(Tween::LocalMoveX(tr, 1, 0.5f).OnComplete([&] { log.push_back("x"); }))
        .Append(Tween::LocalMoveX(other->transform(), 2, 0.5f))
        .AppendCallback([&] { log.push_back("callback"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    Seconds(0.25f);
    return s;
  };
  // Completing by the target of one step completes the whole timeline, callbacks and all.
  auto s = build();
  EXPECT_EQ(Tween::Complete(other->transform()), 1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(other->transform()->localPosition().x, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"x", "callback", "complete", "kill"}));
  // Killing leaves every step where it is.
  s = build();
  EXPECT_EQ(Tween::Kill(tr), 1);
  EXPECT_EQ(other->transform()->localPosition().x, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
  // A step whose object dies is skipped; the rest of the timeline plays on.
  s = build();
  Destroy(object);
  Seconds(1);
  EXPECT_EQ(other->transform()->localPosition().x, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"callback", "complete", "kill"}));
}

TEST_F(TweenSequence, StepsThatCannotBeNestedAreRefused) {
  LogCapture capture;
  auto running = Tween::Scale(tr, 2, 1);
  Frames(1);
  auto s = Tween::Sequence();
  auto loose = Tween::LocalMoveX(tr, 1, 1);
  s.Append(running).Append(s).Append(loose);
  auto second = Tween::Sequence();
  second.Append(loose);
  EXPECT_EQ(capture.lines().size(), 3u);
  EXPECT_EQ(s.core()->cycleDuration(), 1);
  EXPECT_TRUE(running.IsActive()) << "a refused step keeps running on its own";
}

}  // namespace
}  // namespace engine
