// Kill, complete, targets, ids, handles, callbacks and the order tweens write in.
#include <string>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using TweenControl = TweenTest;

// The closures from Note keep a pointer to this object, so it must stay in place and outlive every
// tween that can still call them.
struct Calls {
  std::vector<std::string> log;
  std::function<void()> Note(std::string what) {
    return [this, what] { log.push_back(what); };
  }
};

// Runs the same linear 0 to 10 tween for each way of ending it at half time. A kill leaves x at 5
// and logs "kill" alone; a completion writes 10 and logs "complete" before "kill".
TEST_F(TweenControl, KillLeavesTheValueCompleteJumpsToTheEndAndFiresOnComplete) {
  struct Case {
    const char* name;
    std::function<void(TweenHandle&)> end;
    float x;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"kill by handle", [](TweenHandle& h) { h.Kill(); }, 5, {"kill"}},
      {"complete by handle", [](TweenHandle& h) { h.Complete(); }, 10, {"complete", "kill"}},
      {"kill by target", [this](TweenHandle&) { EXPECT_EQ(Tween::Kill(tr), 1); }, 5, {"kill"}},
      {"complete by target",
       [this](TweenHandle&) { EXPECT_EQ(Tween::Complete(tr), 1); },
       10,
       {"complete", "kill"}},
      {"kill by id", [](TweenHandle&) { EXPECT_EQ(Tween::Kill("mover"), 1); }, 5, {"kill"}},
      {"complete by int id",
       [](TweenHandle&) { EXPECT_EQ(Tween::Complete(7), 1); },
       10,
       {"complete", "kill"}},
      {"kill all, completing",
       [](TweenHandle&) { EXPECT_EQ(Tween::KillAll(true), 1); },
       10,
       {"complete", "kill"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tr->SetLocalPosition({});
    Calls calls;
    // The string id and the int id are held side by side: the cases look the tween up by "mover"
    // and by 7, so the second SetId must not replace the first.
    auto h = Tween::LocalMoveX(tr, 10, 1).SetEase(Ease::Linear).SetId("mover").SetId(7);
    h.OnComplete(calls.Note("complete")).OnKill(calls.Note("kill"));
    Seconds(0.5f);
    EXPECT_TRUE(Tween::IsTweening(tr));
    c.end(h);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(Tween::IsTweening(tr));
    EXPECT_NEAR(tr->localPosition().x, c.x, 1e-3);
    // A tween that had survived a kill would reach 10 in this half second, so the second check
    // catches one that is still being ticked.
    Seconds(0.5f);
    EXPECT_NEAR(tr->localPosition().x, c.x, 1e-3) << "nothing moves it afterwards";
    EXPECT_EQ(calls.log, c.calls);
  }
}

TEST_F(TweenControl, CompletingBeforeTheStartStartsFirstAndADelayedCallFiresAtOnce) {
  Calls calls;
  // Nothing is stepped in this test, so the 5 s delay has not run at all when Complete is called.
  // OnStart still has to come before OnComplete.
  Tween::Scale(tr, 2, 1).SetDelay(5).OnStart(calls.Note("start")).OnComplete(calls.Note("end"));
  // SetTarget is what lets Complete(tr) find the delayed call and count it as the second tween.
  Tween::DelayedCall(3, calls.Note("call")).SetTarget(tr);
  EXPECT_EQ(Tween::Complete(tr), 2);
  EXPECT_EQ(tr->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(calls.log, (std::vector<std::string>{"start", "end", "call"}));
}

TEST_F(TweenControl, ADestroyedTargetEndsItsTweensWithOnlyOnKill) {
  Calls calls;
  auto h =
      Tween::LocalMoveX(tr, 10, 1).OnComplete(calls.Note("complete")).OnKill(calls.Note("kill"));
  // A value tween has no object of its own. SetTarget ties it to the object's life, so it must end
  // with the object too.
  auto linked =
      Tween::Value(0.0f, 1.0f, 1, [&](float) { calls.log.push_back("value"); }).SetTarget(object);
  // One frame gets both tweens running. The log is then cleared, so a "value" entry found later
  // could only come from a tick after Destroy.
  Frames(1);
  calls.log.clear();
  Destroy(object);
  Frames(1);
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_EQ(calls.log, (std::vector<std::string>{"kill"}));
  // Later control calls on the dead target and handles do nothing.
  EXPECT_EQ(Tween::Complete(tr), 0);
  h.Complete();
  h.Restart();
  EXPECT_EQ(calls.log.size(), 1u);
}

TEST_F(TweenControl, KillingFromInsideCallbacksIsSafe) {
  GameObject* other = GameObject::Create("other");
  int updates = 0;
  // Declared before the tween is made, so that the callback can capture it by reference and find
  // the finished handle in it when it first runs.
  TweenHandle self;
  // Kills itself on its first update, and another object's tweens from the same callback.
  self = Tween::LocalMoveX(tr, 10, 1).OnUpdate([&] {
    ++updates;
    self.Kill();
    Tween::Kill(other->transform());
  });
  // Made after the self-killing tween, so its turn in the tick comes later. It is killed before
  // its first write, which is why x of the other object is still 0.
  auto victim = Tween::LocalMoveX(other->transform(), 10, 1);
  // A complete that kills everything while completing.
  Tween::Scale(tr, 3, 1).SetId("bomb").OnComplete([] { Tween::KillAll(true); });
  Frames(1);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(self.IsActive());
  EXPECT_FALSE(victim.IsActive());
  EXPECT_EQ(other->transform()->localPosition().x, 0);
  // KillAll(true) runs inside this completion and meets the very tween that is being completed.
  // The count must stay 1 and the scale must still reach its end.
  EXPECT_EQ(Tween::Complete("bomb"), 1);
  EXPECT_EQ(tr->localScale(), Vector3(3, 3, 3));
  Frames(3);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(world.GetSystem<TweenManager>().activeCount(), 0u);
}

TEST_F(TweenControl, OverlappingTweensWriteInStartOrderSoTheNewerWins) {
  Tween::LocalMoveY(tr, 4, 0.2f).SetEase(Ease::Linear);  // oldest, on another axis
  Tween::LocalMoveX(tr, 10, 1).SetEase(Ease::Linear);
  // Two frames are 0.1 s of a 1 s move to 10, so x is 1.
  Frames(2);
  EXPECT_NEAR(tr->localPosition().x, 1, 1e-4);
  Tween::LocalMoveX(tr, -10, 1).SetEase(Ease::Linear);
  // The older tween writes 1.5, then the newer one covers a twentieth of the way from 1.5 to -10,
  // giving 0.925.
  Frames(1);
  // The older x tween writes 1.5 first; the newer one starts from there and writes last.
  EXPECT_NEAR(tr->localPosition().x, 1.5f + (-10 - 1.5f) * 0.05f, 1e-4);
  // The fourth frame brings the y tween to its full 0.2 s, so it lands exactly on 4 while both x
  // tweens run.
  Frames(1);
  EXPECT_EQ(tr->localPosition().y, 4) << "axis tweens leave the other axes alone";
}

TEST_F(TweenControl, ATweenMadeInACallbackMovesFromTheNextTick) {
  TweenHandle second;
  // The duration equals one frame, so OnComplete fires during the first tick and the second tween
  // is made while the manager is still ticking.
  Tween::LocalMoveX(tr, 1, 0.05f).OnComplete([&] {
    second = Tween::LocalMoveY(tr, 1, 0.1f).SetEase(Ease::Linear);
  });
  Frames(1);
  EXPECT_TRUE(second.IsActive());
  EXPECT_EQ(tr->localPosition().y, 0) << "not ticked in the frame it was made";
  Frames(1);
  EXPECT_NEAR(tr->localPosition().y, 0.5f, 1e-4);
}

TEST_F(TweenControl, PausePlayAndRestart) {
  auto h = Tween::LocalMoveX(tr, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  // The 0.5 s delay uses up half of this second, leaving 0.5 s of movement: x is 5 when paused.
  Seconds(1);
  h.Pause();
  EXPECT_FALSE(h.IsPlaying());
  Seconds(1);
  EXPECT_NEAR(tr->localPosition().x, 5, 1e-3);
  h.Play();
  Seconds(0.25f);
  EXPECT_NEAR(tr->localPosition().x, 7.5f, 1e-3);
  h.Restart();
  EXPECT_EQ(tr->localPosition().x, 0) << "back at the captured start";
  // The delay takes 0.5 s of the 0.75 s again, so 0.25 s of movement gives 2.5.
  Seconds(0.75f);
  EXPECT_NEAR(tr->localPosition().x, 2.5f, 1e-3) << "the delay runs again";
}

// The handle is a copy held in the coroutine, but the log is a plain pointer and must outlive the
// routine.
Routine AwaitThenNote(TweenHandle h, std::vector<std::string>* log) {
  co_await h.AwaitCompletion();
  log->push_back("resumed");
}

struct Host : Component {};

TEST_F(TweenControl, RoutinesAwaitTheEndOfATweenWhetherCompletedOrKilled) {
  auto* host = object->AddComponent<Host>();
  std::vector<std::string> log;
  auto done = Tween::Scale(tr, 2, 0.2f).OnComplete([&] { log.push_back("complete"); });
  auto killed = Tween::LocalMoveX(tr, 2, 5);
  host->StartCoroutine(AwaitThenNote(done, &log));
  host->StartCoroutine(AwaitThenNote(killed, &log));
  host->StartCoroutine(AwaitThenNote(TweenHandle(), &log));  // a dead handle: no wait
  Seconds(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"resumed"}));
  // At 0.3 s the scale tween has passed its 0.2 s end. Its OnComplete is logged before the waiting
  // routine resumes.
  Seconds(0.2f);
  EXPECT_EQ(log, (std::vector<std::string>{"resumed", "complete", "resumed"}));
  killed.Kill();
  // The kill comes from outside a tick, so the routine gets frames in which to resume and add the
  // fourth entry.
  Frames(2);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(TweenControl, HandlesOfAnEndedWorldFindNothingInANewOne) {
  auto h = Tween::Scale(tr, 2, 1);
  TweenHandle stale = h;
  {
    // The new world exists alongside the fixture's. The old handle must not match the first tween
    // made here, or its Kill would end that one.
    World next;
    auto fresh = Tween::Scale(GameObject::Create("n")->transform(), 2, 1);
    EXPECT_FALSE(stale.IsActive());
    stale.Kill();
    EXPECT_TRUE(fresh.IsActive());
  }
}

}  // namespace
}  // namespace engine
