/*
 * Checks that a component singleton's Get finds a live instance in the world, keeps it, and looks
 * again once it is destroyed, also across a scene reload. The tests share the Manager type, so Get
 * must not hand back an instance from an earlier test's world. The plain singleton at the end
 * needs no world: its first Get constructs it.
 */
#include "toolkit/tools/singleton_mono.h"

#include <gtest/gtest.h>

#include "toolkit/tools/singleton.h"

using namespace engine;

namespace {

struct Manager : Tools::SingletonMono<Manager> {};

// A manager whose destruction step does not call the base one.
struct Stubborn : Tools::SingletonMono<Stubborn> {
  int released = 0;
  // Replaces the base step without calling it, so Get has to notice a destroyed instance by
  // itself.
  void ReleaseInstance() override { ++released; }
};

TEST(SingletonMono, FindsAnInstanceOnAnInactiveObject) {
  World world;
  auto* go = GameObject::Create("m");
  go->SetActive(false);
  auto* m = go->AddComponent<Manager>();
  EXPECT_EQ(Manager::Get(), m);
}

TEST(SingletonMono, NoneUntilOneIsAddedThenFound) {
  World world;
  EXPECT_EQ(Manager::Get(), nullptr);
  auto* m = GameObject::Create("m")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Get(), m);
}

TEST(SingletonMono, KeepsTheFirstFoundUntilThatOneIsDestroyed) {
  World world;
  auto* a = GameObject::Create("a")->AddComponent<Manager>();
  auto* b = GameObject::Create("b")->AddComponent<Manager>();
  // This call makes a the kept instance; the checks below depend on it.
  ASSERT_EQ(Manager::Get(), a);
  Destroy(b->gameObject());
  world.Step(0.016f);
  EXPECT_EQ(Manager::Get(), a);
  auto* c = GameObject::Create("c")->AddComponent<Manager>();
  Destroy(a->gameObject());
  // No world step comes between Destroy and Get, unlike for b above.
  EXPECT_EQ(Manager::Get(), c) << "a destroyed instance counts as none at once";
}

TEST(SingletonMono, SceneChangeFindsTheNewScenesOneEvenWithoutTheBaseStep) {
  World world;
  // Each load makes a fresh pair; the test keeps handles to the pair of the latest load.
  Ref<Manager> made;
  Ref<Stubborn> madeStubborn;
  world.sceneManager().RegisterScene(0, "a", [&](Scene&) {
    made = GameObject::Create("m")->AddComponent<Manager>();
    madeStubborn = GameObject::Create("s")->AddComponent<Stubborn>();
  });
  world.sceneManager().LoadSceneNow(0);
  // Copied because the second load overwrites made and madeStubborn.
  Ref<Manager> first = made;
  Ref<Stubborn> firstStubborn = madeStubborn;
  ASSERT_EQ(Manager::Get(), first.get());
  ASSERT_EQ(Stubborn::Get(), firstStubborn.get());
  world.sceneManager().LoadSceneNow(0);
  EXPECT_FALSE(first) << "the old scene's objects are gone";
  EXPECT_FALSE(firstStubborn);
  ASSERT_TRUE(made && madeStubborn);
  EXPECT_EQ(Manager::Get(), made.get()) << "the new scene's object, not a stale one";
  EXPECT_EQ(Stubborn::Get(), madeStubborn.get());
  EXPECT_EQ(Stubborn::Get()->released, 0) << "found anew without its base step";
  EXPECT_EQ(world.FindObjectsOfType<Manager>().size(), 1u);
}

struct Plain : Tools::Singleton<Plain> {
  static inline int made = 0;
  Plain() { ++made; }
};

TEST(Singleton, MadeOnceOnFirstUse) {
  Plain* a = Plain::Get();
  Plain* b = Plain::Get();
  EXPECT_EQ(a, b);
  EXPECT_EQ(Plain::made, 1);
}

}  // namespace
