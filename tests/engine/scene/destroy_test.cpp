/*
 * Pins down the two halves of destroying: references, child lists and searches drop the object at
 * once, while its hooks wait for the end of the frame unless the immediate form is used. Recorders
 * write hooks into a journal, which is cleared after setup so that only the hooks of interest are
 * compared. The last test covers reparenting and sibling order instead.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "recorder.h"

using namespace engine;
using test::Journal;
using test::Recorder;

namespace {

// The count lives in the test, so it can be read after the component is gone. The pointer must be
// set before the first step, as Update does not check it.
struct Counter : Component {
  int* updates = nullptr;
  void Update() override { ++*updates; }
};

TEST(Destroy, IsVisibleAtOnceButHooksRunAtTheEndOfTheFrame) {
  Journal j;
  World world;
  auto* parent = GameObject::Create("parent");
  auto* a = GameObject::Create("a", parent->transform());
  auto* b = GameObject::Create("b", parent->transform());
  a->AddComponent<Recorder>(&j, "a");
  b->AddComponent<Recorder>(&j, "b");
  Ref<GameObject> refA(a);
  Ref<Recorder> refRec(a->GetComponent<Recorder>());
  j.clear();

  Destroy(a);
  EXPECT_FALSE(refA);
  EXPECT_FALSE(refRec);
  EXPECT_EQ(parent->transform()->childCount(), 1);
  EXPECT_EQ(parent->transform()->GetChild(0)->gameObject(), b);
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_TRUE(j.empty());

  world.Step(0.016f);
  // The destroyed recorder never gets its Start, but it was enabled, so it still gets OnDisable
  // and OnDestroy.
  EXPECT_EQ(j, (Journal{"b.Start", "a.OnDisable", "a.OnDestroy"}));
}

TEST(Destroy, DestroyedComponentStopsUpdatingThatFrame) {
  World world;
  int updates = 0;
  struct Killer : Component {
    Ref<Component> victim;
    void Update() override { Destroy(victim.get()); }
  };
  auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
  auto* counter = GameObject::Create("counter")->AddComponent<Counter>();
  counter->updates = &updates;
  world.Step(0.016f);
  EXPECT_EQ(updates, 1);
  // The killer updates first and removes the counter before its turn.
  killer->victim = counter;
  world.Step(0.016f);
  EXPECT_EQ(updates, 1);
  world.Step(0.016f);
  EXPECT_EQ(updates, 1);
}

TEST(Destroy, ImmediateRunsHooksNowAndParentTreeGoesTogether) {
  Journal j;
  World world;
  auto* root = GameObject::Create("root");
  root->AddComponent<Recorder>(&j, "root");
  GameObject::Create("kid", root->transform())->AddComponent<Recorder>(&j, "kid");
  j.clear();
  DestroyImmediate(root);
  // The whole tree is disabled before any of it is destroyed, parent before child in both passes.
  EXPECT_EQ(j, (Journal{"root.OnDisable", "kid.OnDisable", "root.OnDestroy", "kid.OnDestroy"}));
  world.Step(0.016f);
  EXPECT_EQ(j.size(), 4u) << "hooks run once";
}

TEST(Destroy, DelayedDestroyCountsGameTime) {
  World world;
  auto* go = GameObject::Create("a");
  Ref<GameObject> ref(go);
  Destroy(go, 0.5f);
  // With the scale at 0 a full second of stepping does not count towards the 0.5 second delay;
  // back at 1, 0.6 seconds is enough.
  Time::SetTimeScale(0);
  world.StepSeconds(1.0f);
  EXPECT_TRUE(ref);
  Time::SetTimeScale(1);
  world.StepSeconds(0.6f);
  EXPECT_FALSE(ref);
}

TEST(Destroy, HookThatDestroysAnotherObjectIsHandledInTheSameFrame) {
  Journal j;
  World world;
  struct Chain : Component {
    Ref<GameObject> next;
    void OnDestroy() override { Destroy(next.get()); }
  };
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  b->AddComponent<Recorder>(&j, "b");
  // b is destroyed only from a's OnDestroy, while the end-of-frame work is already running, so
  // that work must pick up late additions. b is still alive when the frame begins and therefore
  // gets its Start.
  a->AddComponent<Chain>()->next = b;
  Ref<GameObject> refB(b);
  j.clear();
  Destroy(a);
  world.Step(0.016f);
  EXPECT_FALSE(refB);
  EXPECT_EQ(j, (Journal{"b.Start", "b.OnDisable", "b.OnDestroy"}));
}

TEST(Destroy, ReparentKeepsWorldPlacementAndSiblingOrder) {
  World world;
  auto* p = GameObject::Create("p");
  p->transform()->SetPosition({10, 0, 0});
  p->transform()->SetLocalScale({2, 2, 1});
  auto* c = GameObject::Create("c");
  c->transform()->SetPosition({12, 4, 0});
  c->transform()->SetParent(p->transform());
  // World (12, 4) under a parent at (10, 0) with scale 2 gives (12 - 10) / 2 = 1 and 4 / 2 = 2;
  // the local scale becomes 1 / 2 to keep the world size.
  EXPECT_NEAR(c->transform()->localPosition().x, 1.0f, 1e-5f);
  EXPECT_NEAR(c->transform()->localPosition().y, 2.0f, 1e-5f);
  EXPECT_NEAR(c->transform()->position().x, 12.0f, 1e-5f);
  EXPECT_NEAR(c->transform()->localScale().x, 0.5f, 1e-5f);
  auto* d = GameObject::Create("d", p->transform());
  d->transform()->SetAsFirstSibling();
  EXPECT_EQ(p->transform()->GetChild(0)->gameObject(), d);
  EXPECT_EQ(c->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(p->transform()->Find("c"), c->transform());
}

}  // namespace
