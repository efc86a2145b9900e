/*
 * Covers a singleton component's life: the first copy stays, a later one is removed along with its
 * whole object, and a destroyed one makes room for the next. Static counters on the test type
 * record which callbacks ran, so a test that reads them resets them first. A second type checks
 * that the persistent variant outlives a scene load.
 */
#include "toolkit/quorlin/singleton_behaviour.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Checker : Quorlin::SingletonBehaviour<Checker> {
  static inline int inits = 0, enables = 0, starts = 0, destroys = 0;
  static void ResetCounts() { inits = enables = starts = destroys = 0; }
  void Init() override { ++inits; }
  void OnEnable() override { ++enables; }
  void Start() override { ++starts; }
  void OnDestroy() override {
    ++destroys;
    // Overriding hides the base handler, so it is called explicitly after counting to keep the
    // singleton's own teardown running.
    SingletonBehaviour::OnDestroy();
  }
};

struct Kept : Quorlin::DontDestroySingletonBehaviour<Kept> {};

TEST(SingletonBehaviour, LaterCopyIsDestroyedDuringItsCreationAndInitRunsOnce) {
  World world;
  Checker::ResetCounts();
  auto* first = GameObject::Create("a")->AddComponent<Checker>();
  // A handle rather than a raw pointer, because the object is already destroyed when the checks
  // below look at it.
  Ref<GameObject> second = GameObject::Create("b");
  auto* sibling = second->AddComponent<Component>();  // something else on the copy's object
  Ref<Component> siblingRef = sibling;
  // The result is dropped on purpose: the new component does not outlive this call.
  second->AddComponent<Checker>();
  EXPECT_FALSE(second) << "gone before AddComponent returned";
  EXPECT_FALSE(siblingRef) << "the whole object goes";
  EXPECT_EQ(Checker::inits, 1);
  EXPECT_EQ(Checker::destroys, 1) << "its destruction step ran at once";
  world.StepFrames(2);
  EXPECT_EQ(Checker::enables, 1) << "the copy never enabled";
  EXPECT_EQ(Checker::starts, 1) << "the copy never started";
  EXPECT_EQ(Checker::Instance(), first);
}

TEST(SingletonBehaviour, DestroyedInstanceCountsAsNone) {
  World world;
  Checker::ResetCounts();
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Checker>();
  Destroy(a);
  world.Step(0.016f);
  auto* b = GameObject::Create("b")->AddComponent<Checker>();
  // One call for the object on "a" and one for its successor on "b"; a rejected copy would have
  // left the count at 1.
  EXPECT_EQ(Checker::inits, 2) << "the next one is kept and initialised";
  EXPECT_EQ(Checker::Instance(), b);
}

TEST(SingletonBehaviour, InstanceIgnoresInactiveObjects) {
  World world;
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  auto* only = go->AddComponent<Checker>();  // not created yet: its object is inactive
  EXPECT_EQ(Checker::Instance(), nullptr) << "unlike the scene singleton's lookup";
  EXPECT_NE(FindObjectOfType<Checker>(true), nullptr);
  // Activation is enough for the lookup to find the component; no world step is needed in between.
  go->SetActive(true);
  EXPECT_EQ(Checker::Instance(), only);
}

TEST(SingletonBehaviour, DontDestroyVariantSurvivesLoads) {
  World world;
  world.sceneManager().RegisterScene(1, "s", [](Scene&) {});
  auto* k = GameObject::Create("k")->AddComponent<Kept>();
  world.sceneManager().LoadSceneNow(1);
  EXPECT_EQ(Kept::Instance(), k);
}

}  // namespace
