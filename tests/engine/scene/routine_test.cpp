/*
 * Steps a World by hand and checks when coroutines and delayed calls run and what ends them. The
 * tests create the World first, put a Host on a GameObject, start work through it, then step
 * frames or seconds. Results come back through pointers or references to locals of the test. The
 * time scale is set through a static call, so the tests that set it to 0 put it back to 1.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/event/event.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

struct Host : Component {};

Routine WaitGame(float s, bool* done) {
  co_await WaitForSeconds(s);
  *done = true;
}
Routine WaitReal(float s, bool* done) {
  co_await WaitForSecondsRealtime(s);
  *done = true;
}
Routine Child(std::vector<int>* log) {
  log->push_back(2);
  co_await NextFrame();
  log->push_back(3);
}
Routine Parent(std::vector<int>* log) {
  log->push_back(1);
  // Child runs at once up to its NextFrame, so 2 is logged in the same call as 1, while 4 has to
  // wait for Child's 3.
  co_await Child(log);
  log->push_back(4);
  co_await WaitForEndOfFrame();
  log->push_back(5);
}
Routine Forever(int* ticks) {
  for (;;) {
    // Counts before it waits, so starting gives 1 and n frames later the count is n + 1.
    ++*ticks;
    co_await NextFrame();
  }
}

TEST(Routines, TimeScaleZeroStopsGameWaitsButNotRealOnes) {
  World world;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  bool game = false, real = false;
  host->StartCoroutine(WaitGame(0.5f, &game));
  host->StartCoroutine(WaitReal(0.5f, &real));
  Time::SetTimeScale(0);
  world.StepSeconds(1.0f);
  EXPECT_FALSE(game);
  EXPECT_TRUE(real);
  Time::SetTimeScale(1);
  world.StepSeconds(0.55f);
  EXPECT_TRUE(game);
}

TEST(Routines, NestedRoutineResumesItsParentWhenItEnds) {
  World world;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  std::vector<int> log;
  host->StartCoroutine(Parent(&log));
  EXPECT_EQ(log, (std::vector<int>{1, 2})) << "runs at once to the first wait";
  // One step covers both waits: NextFrame ends, and the end-of-frame wait that follows ends within
  // the same frame.
  world.Step(0.016f);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(world.routines().count(), 0u);
}

TEST(Routines, StopWithDeactivationDestroyAndHandle) {
  World world;
  struct Case {
    const char* name;
    std::function<void(GameObject*, Host*, RoutineHandle)> stop;
  };
  std::vector<Case> cases = {
      {"deactivate", [](GameObject* go, Host*, RoutineHandle) { go->SetActive(false); }},
      {"destroy", [](GameObject* go, Host*, RoutineHandle) { Destroy(go); }},
      {"handle", [](GameObject*, Host* h, RoutineHandle r) { h->StopCoroutine(r); }},
      {"all", [](GameObject*, Host* h, RoutineHandle) { h->StopAllCoroutines(); }},
  };
  for (const auto& c : cases) {
    auto* go = GameObject::Create(c.name);
    auto* host = go->AddComponent<Host>();
    int ticks = 0;
    RoutineHandle handle = host->StartCoroutine(Forever(&ticks));
    world.Step(0.016f);
    EXPECT_EQ(ticks, 2) << c.name;
    c.stop(go, host, handle);
    // A routine still running would reach 5 here.
    world.StepFrames(3);
    EXPECT_EQ(ticks, 2) << c.name;
    EXPECT_FALSE(world.routines().IsRunning(handle)) << c.name;
  }
}

TEST(Routines, DisablingTheComponentAloneKeepsItsRoutines) {
  World world;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  int ticks = 0;
  host->StartCoroutine(Forever(&ticks));
  host->SetEnabled(false);
  world.StepFrames(2);
  EXPECT_EQ(ticks, 3);
}

TEST(Routines, StartingOnAnInactiveObjectLogsAndDoesNothing) {
  LogCapture log;
  World world;
  auto* go = GameObject::Create("h");
  auto* host = go->AddComponent<Host>();
  go->SetActive(false);
  int ticks = 0;
  // Calling Forever only creates the coroutine. Its body must not begin before the host accepts
  // it, or ticks would be 1.
  EXPECT_FALSE(host->StartCoroutine(Forever(&ticks)));
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST(Routines, WaitUntilChecksEachFrame) {
  World world;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  bool flag = false, done = false;
  // The pointers go in as parameters, which are copied into the coroutine's frame. Captures would
  // live in the lambda object, a temporary that is gone after this statement while the routine
  // still waits.
  host->StartCoroutine([](bool* f, bool* d) -> Routine {
    co_await WaitUntil([f] { return *f; });
    *d = true;
  }(&flag, &done));
  world.StepFrames(3);
  EXPECT_FALSE(done);
  flag = true;
  world.Step(0.016f);
  EXPECT_TRUE(done);
}

TEST(DelayedCalls, GameAndRealClocksCancelAndOwnerDeath) {
  World world;
  auto* go = GameObject::Create("h");
  auto* host = go->AddComponent<Host>();
  int game = 0, real = 0, cancelled = 0, repeat = 0;
  host->Invoke("game", 0.5f, [&] { ++game; });
  host->Invoke(
      "real", 0.5f, [&] { ++real; }, Clock::Real);
  host->Invoke("cancel", 0.1f, [&] { ++cancelled; });
  host->InvokeRepeating("repeat", 0.1f, 0.1f, [&] { ++repeat; });
  EXPECT_TRUE(host->IsInvoking("cancel"));
  host->CancelInvoke("cancel");
  EXPECT_FALSE(host->IsInvoking("cancel"));
  Time::SetTimeScale(0);
  world.StepSeconds(1.0f);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(repeat, 0);
  Time::SetTimeScale(1);
  // The repeats fall due at 0.1, 0.2, 0.3, 0.4 and 0.5 game seconds, five within 0.52; the second
  // spent at scale 0 added nothing.
  world.StepSeconds(0.52f);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(repeat, 5);
  Destroy(go);
  world.StepSeconds(0.5f);
  EXPECT_EQ(repeat, 5);
  EXPECT_EQ(cancelled, 0);
}

}  // namespace
