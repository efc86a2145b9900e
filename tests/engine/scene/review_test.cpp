// Hooks that change the object model while the engine is walking it, and routines stopped at
// awkward moments. Most of these only show under the sanitizers when they go wrong.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/event/event.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "recorder.h"

using namespace engine;
using test::Journal;
using test::Recorder;

namespace {

struct Plain : Component {};

// Adds components to its own object from the hierarchy hooks (a layout that fits itself out).
struct GrowsOnChange : Component {
  int childrenChanged = 0;
  int parentChanged = 0;
  void OnTransformChildrenChanged() override {
    ++childrenChanged;
    for (int i = 0; i < 8; ++i) gameObject()->AddComponent<Plain>();
  }
  void OnTransformParentChanged() override {
    ++parentChanged;
    for (int i = 0; i < 8; ++i) gameObject()->AddComponent<Plain>();
    GameObject::Create("sprout", transform());
  }
};

TEST(HierarchyHooks, MayAddComponentsAndChildrenWhileTheyAreCalled) {
  World world;
  auto* parent = GameObject::Create("parent");
  auto* grow = parent->AddComponent<GrowsOnChange>();
  auto* child = GameObject::Create("child", parent->transform());
  EXPECT_EQ(grow->childrenChanged, 1);
  auto* other = GameObject::Create("other");
  auto* moved = other->AddComponent<GrowsOnChange>();
  other->transform()->SetParent(parent->transform());
  EXPECT_EQ(grow->childrenChanged, 2);
  EXPECT_EQ(moved->parentChanged, 1);
  other->transform()->SetAsFirstSibling();
  Destroy(child);
  EXPECT_EQ(grow->childrenChanged, 4);
  world.Step(0.016f);
}

// The old scene's destroy hooks leave something behind (an effect spawned on destroy).
struct SpawnsOnDestroy : Component {
  void OnDestroy() override {
    GameObject::Create("leftover")->AddComponent<Recorder>(journal, "leftover");
  }
  Journal* journal = nullptr;
};

TEST(SceneLoad, ObjectsMadeByTheOldScenesDestroyHooksGoWithIt) {
  Journal j;
  World world;
  world.sceneManager().RegisterScene(0, "first", [&](Scene&) {
    GameObject::Create("spawner")->AddComponent<SpawnsOnDestroy>()->journal = &j;
  });
  world.sceneManager().RegisterScene(1, "second", [](Scene&) { GameObject::Create("fresh"); });
  world.sceneManager().LoadSceneNow(0);
  world.Step(0.016f);
  world.sceneManager().LoadScene(1);
  world.StepFrames(2);  // the leftover's components must not be updated after being freed
  EXPECT_EQ(j, (Journal{"leftover.Awake", "leftover.OnEnable", "leftover.OnDisable",
                        "leftover.OnDestroy"}));
  EXPECT_EQ(FindObjectOfType<Recorder>(true), nullptr);
  ASSERT_EQ(world.activeScene().rootCount(), 1);
  EXPECT_EQ(world.activeScene().roots()[0]->name(), "fresh");
}

TEST(DestroyImmediate, OfATransformLeavesOtherPendingDestroysAlone) {
  LogCapture log;
  Journal j;
  World world;
  auto* a = GameObject::Create("a");
  auto* rec = a->AddComponent<Recorder>(&j, "a");
  j.clear();
  Destroy(rec);
  DestroyImmediate(GameObject::Create("b")->transform());
  EXPECT_TRUE(log.Contains("Transform cannot be destroyed"));
  EXPECT_TRUE(j.empty()) << "the recorder's hooks wait for the end of the frame";
  world.Step(0.016f);
  EXPECT_EQ(j, (Journal{"a.OnDisable", "a.OnDestroy"}));
}

// Turns its object back on from OnDisable and starts a routine when enabled.
struct Stubborn : Component {
  int ticks = 0;
  bool resist = true;
  void OnEnable() override { StartCoroutine(Tick()); }
  void OnDisable() override {
    if (resist) {
      resist = false;
      gameObject()->SetActive(true);
    }
  }
  Routine Tick() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }
};

TEST(Activation, ObjectTurnedBackOnFromOnDisableKeepsTheRoutinesItsOnEnableStarted) {
  World world;
  auto* go = GameObject::Create("stubborn");
  auto* s = go->AddComponent<Stubborn>();
  go->SetActive(false);
  EXPECT_TRUE(go->activeInHierarchy());
  EXPECT_TRUE(s->isActiveAndEnabled());
  int before = s->ticks;
  world.StepFrames(3);
  EXPECT_GT(s->ticks, before) << "the routine started by the second OnEnable must still run";
}

TEST(Reparent, ObjectDestroyedByItsOldParentsHookLeavesEveryList) {
  Journal j;
  World world;
  struct KillsLeaver : Component {
    Ref<GameObject> victim;
    void OnTransformChildrenChanged() override {
      if (victim) Destroy(victim.get());
    }
  };
  auto* oldParent = GameObject::Create("old");
  auto* leaver = GameObject::Create("leaver", oldParent->transform());
  leaver->AddComponent<Recorder>(&j, "leaver");
  oldParent->AddComponent<KillsLeaver>()->victim = leaver;
  auto* newParent = GameObject::Create("new");
  j.clear();
  leaver->transform()->SetParent(newParent->transform());
  EXPECT_EQ(newParent->transform()->childCount(), 0);
  EXPECT_EQ(oldParent->transform()->childCount(), 0);
  world.Step(0.016f);
  EXPECT_EQ(j, (Journal{"leaver.OnDisable", "leaver.OnDestroy"}));

  // The same to a scene root: a dead root would keep the next load from finishing.
  auto* rootLeaver = GameObject::Create("root leaver", oldParent->transform());
  oldParent->GetComponent<KillsLeaver>()->victim = rootLeaver;
  rootLeaver->transform()->SetParent(nullptr);
  for (const auto& r : world.activeScene().roots()) EXPECT_TRUE(r->alive()) << r->name();
  world.sceneManager().RegisterScene(0, "next", [](Scene&) {});
  world.sceneManager().LoadSceneNow(0);
  EXPECT_EQ(world.activeScene().rootCount(), 0);
}

TEST(DelayedDestroy, OfAComponentIsNotOneOfItsDelayedCalls) {
  World world;
  auto* go = GameObject::Create("a");
  auto* p = go->AddComponent<Plain>();
  Ref<Plain> ref(p);
  Destroy(p, 0.5f);
  EXPECT_FALSE(p->IsInvoking());
  p->CancelInvoke();
  world.StepSeconds(0.6f);
  EXPECT_FALSE(ref);
}

TEST(Stepping, SecondsWithANonPositiveStepLogAndReturn) {
  LogCapture log;
  World world;
  for (float step : {0.0f, -1.0f}) {
    world.StepSeconds(1.0f, step);  // would never reach the end
    EXPECT_TRUE(log.Contains("step")) << step;
  }
}

// ---- routines -----------------------------------------------------------------------------

struct Host : Component {};

struct NestedProbe {
  Host* host = nullptr;
  RoutineHandle parent;
  int childTicks = 0;
  bool parentCarriedOn = false;
};

// The child stops its parent (by handle, or everything of the owner, or by turning the owner
// off) during its first run, inside the parent's await.
enum class ChildStop { ParentHandle, All, Deactivate, DestroyOwner };

Routine StoppingChild(NestedProbe* p, ChildStop how) {
  switch (how) {
    case ChildStop::ParentHandle:
      p->host->StopCoroutine(p->parent);
      break;
    case ChildStop::All:
      p->host->StopAllCoroutines();
      break;
    case ChildStop::Deactivate:
      p->host->gameObject()->SetActive(false);
      break;
    case ChildStop::DestroyOwner:
      Destroy(p->host->gameObject());
      break;
  }
  for (;;) {
    ++p->childTicks;
    co_await NextFrame();
  }
}
Routine ParentOf(NestedProbe* p, ChildStop how) {
  co_await NextFrame();
  co_await StoppingChild(p, how);
  p->parentCarriedOn = true;
}
Routine FinishingChild(NestedProbe* p) {
  p->host->StopCoroutine(p->parent);
  co_return;
}
Routine ParentOfFinishing(NestedProbe* p) {
  co_await NextFrame();
  co_await FinishingChild(p);
  p->parentCarriedOn = true;
}

TEST(NestedRoutines, ParentStoppedFromInsideItsChildsFirstRunStaysStoppedAndTakesTheChild) {
  struct Case {
    const char* name;
    ChildStop how;
  };
  const Case cases[] = {{"parent handle", ChildStop::ParentHandle},
                        {"all", ChildStop::All},
                        {"deactivate", ChildStop::Deactivate},
                        {"destroy owner", ChildStop::DestroyOwner}};
  for (const Case& c : cases) {
    World world;
    NestedProbe p;
    p.host = GameObject::Create("h")->AddComponent<Host>();
    p.parent = p.host->StartCoroutine(ParentOf(&p, c.how));
    world.StepFrames(4);
    EXPECT_FALSE(p.parentCarriedOn) << c.name;
    EXPECT_EQ(p.childTicks, 1) << c.name;
    EXPECT_EQ(world.routines().count(), 0u) << c.name;
  }
  World world;
  NestedProbe p;
  p.host = GameObject::Create("h")->AddComponent<Host>();
  p.parent = p.host->StartCoroutine(ParentOfFinishing(&p));
  world.StepFrames(3);
  EXPECT_FALSE(p.parentCarriedOn) << "a child that ends at once after stopping its parent";
}

Routine Leaf(bool* done) {
  co_await NextFrame();
  co_await NextFrame();
  *done = true;
}
Routine WaitsForLeaf(bool* leafDone, bool* done) {
  co_await NextFrame();
  co_await Leaf(leafDone);
  *done = true;
}

TEST(NestedRoutines, WaitForTheirChildWhenAnotherWorldIsCurrent) {
  World outer;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  bool leafDone = false, done = false;
  host->StartCoroutine(WaitsForLeaf(&leafDone, &done));
  World inner;  // now current; stepping the outer one must still use its own scheduler
  outer.Step(0.016f);
  EXPECT_FALSE(done);
  outer.StepFrames(3);
  EXPECT_TRUE(leafDone);
  EXPECT_TRUE(done);
}

}  // namespace

// Starts a routine on its host when it goes out of scope (a guard living in a routine's frame).
struct StartsOnExit {
  Host* host;
  int* ticks;
  ~StartsOnExit() {
    host->StartCoroutine([](int* t) -> Routine {
      for (;;) {
        ++*t;
        co_await NextFrame();
      }
    }(ticks));
  }
};

Routine HoldsAGuard(Host* host, int* ticks) {
  StartsOnExit guard{host, ticks};
  for (;;) co_await NextFrame();
}

TEST(Routines, StartedWhileAStoppedRoutinesFrameIsFreedKeepsRunning) {
  World world;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  int ticks = 0;
  for (int i = 0; i < 5; ++i) host->StartCoroutine(HoldsAGuard(host, &ticks));
  host->StopAllCoroutines();
  world.Step(0.016f);  // the five stopped frames are freed and their guards start five more
  EXPECT_EQ(ticks, 5);
  world.StepFrames(2);
  EXPECT_EQ(ticks, 15);
  EXPECT_EQ(world.routines().count(), 5u);
}

// ---- events -------------------------------------------------------------------------------

TEST(Events, HandlerMayFreeTheEventItRunsFrom) {
  World world;
  auto events = std::make_unique<Event<>>();
  auto* gone = GameObject::Create("gone")->AddComponent<Host>();
  events->Add([] {}, gone->lifeFlag());
  Destroy(gone);
  int calls = 0;
  events->Add([&] {
    ++calls;
    events.reset();  // the owner of the event closes it from its own notice
  });
  events->Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(events, nullptr);
}
