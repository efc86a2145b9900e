/*
 * Checks a component's cached child lookups and its cancellation source through a small subclass
 * that makes the needed members callable. The fixture gives each cache test a new world and root,
 * so every sequence starts with nothing cached, and the steps inside a test build on what earlier
 * lookups stored. The last test walks one cancellation source through unused, live, cancelled,
 * renewed and destroyed.
 */
#include "toolkit/quorlin/common_behaviour.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"

using namespace engine;

namespace first {
// Shares its unqualified name with the other Marker, so a cache keyed by bare type name would hand
// back the wrong component.
struct Marker : Component {};
}  // namespace first
namespace second {
struct Marker : Component {};
}  // namespace second

namespace {

struct Cacher : Quorlin::CommonBehaviour {
  using CommonBehaviour::CancelPreviousInitOperation;
  using CommonBehaviour::initCancellationTokenSource;
};

// root (Cacher) with two children, each made on demand by a test.
struct CacheFixture : ::testing::Test {
  // Must stay the first member: initialisers run in declaration order, and the ones below already
  // create objects.
  World world;
  GameObject* root = GameObject::Create("root");
  Cacher* cacher = root->AddComponent<Cacher>();
  GameObject* Child(const std::string& name, bool active = true) {
    GameObject* go = GameObject::Create(name, root->transform());
    go->SetActive(active);
    return go;
  }
};

TEST_F(CacheFixture, DestroyedEntryIsSearchedAgainAndReplaced) {
  GameObject* kid = Child("kid", false);
  auto* m1 = kid->AddComponent<first::Marker>();
  EXPECT_EQ(cacher->GetCachedComponentInChildren<first::Marker>(), m1)
      << "inactive children are searched by default";
  auto* m2 = Child("kid2")->AddComponent<first::Marker>();
  EXPECT_EQ(cacher->GetCachedComponentInChildren<first::Marker>(), m1) << "a live hit is kept";
  // No world step follows, so the very next lookup has to see the entry as dead.
  Destroy(m1);
  EXPECT_EQ(cacher->GetCachedComponentInChildren<first::Marker>(), m2);
  Destroy(m2);
  EXPECT_EQ(cacher->GetCachedComponentInChildren<first::Marker>(), nullptr);
  auto* m3 = Child("kid3")->AddComponent<first::Marker>();
  EXPECT_EQ(cacher->GetCachedComponentInChildren<first::Marker>(), m3)
      << "a miss stores nothing, so the next call searches again";
}

TEST_F(CacheFixture, SameNamedTypesEachGetTheirOwnEntry) {
  auto* a = Child("a")->AddComponent<first::Marker>();
  auto* b = Child("b")->AddComponent<second::Marker>();
  EXPECT_EQ(cacher->GetCachedComponentInChildren<first::Marker>(), a);
  EXPECT_EQ(cacher->GetCachedComponentInChildren<second::Marker>(), b);
  // Asked again after the other type was cached, to show that the second entry did not overwrite
  // the first.
  EXPECT_EQ(cacher->GetCachedComponentInChildren<first::Marker>(), a);
  // The run-time form shares the entries of the generic one.
  EXPECT_EQ(cacher->GetCachedComponentInChildren(Quorlin::ComponentType::Of<second::Marker>()), b);
}

TEST_F(CacheFixture, HitOnAnObjectSwitchedOffIsNotReturnedWhenInactiveAreExcluded) {
  GameObject* off = Child("off");
  auto* hidden = off->AddComponent<first::Marker>();
  auto* shown = Child("on")->AddComponent<first::Marker>();
  EXPECT_EQ(cacher->GetCachedComponentInChildren<first::Marker>(false), hidden);
  off->SetActive(false);
  EXPECT_EQ(cacher->GetCachedComponentInChildren<first::Marker>(false), shown);
  // A new search that includes inactive objects would meet `hidden` first, so getting `shown`
  // proves that the stored entry was used.
  EXPECT_EQ(cacher->GetCachedComponentInChildren<first::Marker>(true), shown)
      << "the entry now holds the active one";
  // Switches off the whole branch: "on" keeps its own flag but is no longer active in the
  // hierarchy. The miss that follows leaves the entry in place, as the last lookup shows.
  root->SetActive(false);
  EXPECT_EQ(cacher->GetCachedComponentInChildren<first::Marker>(false), nullptr);
  EXPECT_EQ(cacher->GetCachedComponentInChildren<first::Marker>(true), shown);
}

TEST_F(CacheFixture, OwnComponentsComeFirstAndAMissingTypeLogsAndGivesNone) {
  auto* own = root->AddComponent<first::Marker>();
  Child("kid")->AddComponent<first::Marker>();
  EXPECT_EQ(cacher->GetCachedComponentInChildren<first::Marker>(), own);
  LogCapture log;
  EXPECT_EQ(cacher->GetCachedComponentInChildren(Quorlin::ComponentType{}), nullptr);
  EXPECT_EQ(log.Count("no component type"), 1u);
}

TEST(CommonBehaviour, CancellationSourceStates) {
  World world;
  auto* c = GameObject::Create("c")->AddComponent<Cacher>();
  EXPECT_TRUE(c->IsOperationCanceled()) << "nothing used the source yet";
  CancellationToken token = c->initCancellationTokenSource().Token();
  EXPECT_FALSE(c->IsOperationCanceled());
  c->CancelPreviousInitOperation();
  EXPECT_TRUE(c->IsOperationCanceled());
  EXPECT_TRUE(token.IsCancellationRequested());
  // Asking after a cancel yields a new live source, while the earlier token stays cancelled.
  CancellationToken fresh = c->initCancellationTokenSource().Token();
  EXPECT_FALSE(fresh.IsCancellationRequested()) << "a fresh source after a cancel";
  Destroy(c->gameObject());
  world.Step(0.016f);
  EXPECT_TRUE(fresh.IsCancellationRequested()) << "the destruction step cancels";
}

}  // namespace
