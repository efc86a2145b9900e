#include "toolkit/quorlin/singleton_behaviour.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Checker : Quorlin::SingletonBehaviour<Checker> {
  static inline int inits = 0;
  void Init() override { ++inits; }
};

struct Kept : Quorlin::DontDestroySingletonBehaviour<Kept> {};

TEST(SingletonBehaviour, LaterCopyDestroysItsObjectAndNeverInitialises) {
  World world;
  Checker::inits = 0;
  auto* first = GameObject::Create("a")->AddComponent<Checker>();
  auto* secondGo = GameObject::Create("b");
  Ref<GameObject> second(secondGo);
  secondGo->AddComponent<Checker>();
  EXPECT_FALSE(second);
  EXPECT_EQ(Checker::inits, 1);
  EXPECT_EQ(Checker::Instance(), first);
  world.Step(0.016f);
}

TEST(SingletonBehaviour, InstanceIgnoresInactiveObjects) {
  World world;
  auto* go = GameObject::Create("a");
  go->SetActive(false);
  go->AddComponent<Checker>();  // not created yet: its object is inactive
  EXPECT_EQ(Checker::Instance(), nullptr);
}

TEST(SingletonBehaviour, DontDestroyVariantSurvivesLoads) {
  World world;
  world.sceneManager().RegisterScene(1, "s", [](Scene&) {});
  auto* k = GameObject::Create("k")->AddComponent<Kept>();
  world.sceneManager().LoadSceneNow(1);
  EXPECT_EQ(Kept::Instance(), k);
}

struct Cacher : Quorlin::CommonBehaviour {
  using CommonBehaviour::CancelPreviousInitOperation;
  using CommonBehaviour::initCancellationTokenSource;
};
struct Marker : Component {};

TEST(CommonBehaviour, CachedLookupSearchesAgainAfterDestruction) {
  World world;
  auto* root = GameObject::Create("root");
  auto* cacher = root->AddComponent<Cacher>();
  auto* kid = GameObject::Create("kid", root->transform());
  kid->SetActive(false);
  auto* m1 = kid->AddComponent<Marker>();
  EXPECT_EQ(cacher->GetCachedComponentInChildren<Marker>(), m1) << "inactive children included";
  Destroy(m1);
  auto* m2 = GameObject::Create("kid2", root->transform())->AddComponent<Marker>();
  EXPECT_EQ(cacher->GetCachedComponentInChildren<Marker>(), m2);
}

TEST(CommonBehaviour, CancellationSourceStates) {
  World world;
  auto* c = GameObject::Create("c")->AddComponent<Cacher>();
  EXPECT_TRUE(c->IsOperationCanceled());
  CancellationToken token = c->initCancellationTokenSource().Token();
  EXPECT_FALSE(c->IsOperationCanceled());
  c->CancelPreviousInitOperation();
  EXPECT_TRUE(c->IsOperationCanceled());
  EXPECT_TRUE(token.IsCancellationRequested());
}

}  // namespace
