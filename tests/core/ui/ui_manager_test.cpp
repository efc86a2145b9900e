/*
 * Checks the registry that tracks open overlays and the scene's root controller. Overlays form a
 * stack from which only the top one can be removed, and a controller is known to the registry only
 * if it was created after it. One registry at a time holds the shared instance, and it gives that
 * place up when its scene is replaced.
 */
#include "core/ui/ui_manager.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The callbacks are empty because the stack tests need only an overlay's identity.
struct Overlay : Component, IOverlayUI {
  void OnUIEnabled() override {}
  void OnUIDisabled() override {}
};

struct Root : UiController {};

TEST(UiManager, OverlayStackPopsOnlyItsTop) {
  World world;
  auto* registry = GameObject::Create("UiManager")->AddComponent<UiManager>();
  auto* a = GameObject::Create("A")->AddComponent<Overlay>();
  auto* b = GameObject::Create("B")->AddComponent<Overlay>();
  EXPECT_FALSE(registry->IsOverlayUiActive());
  registry->OnOverlayUiDisabled(a);  // empty: nothing
  registry->OnOverlayUiEnabled(a);
  registry->OnOverlayUiEnabled(b);
  registry->OnOverlayUiDisabled(a);  // not on top: both stay
  EXPECT_EQ(registry->overlayCount(), 2);
  registry->OnOverlayUiDisabled(b);
  EXPECT_EQ(registry->overlayCount(), 1);
  EXPECT_TRUE(registry->IsOnTop(a));
  registry->OnOverlayUiDisabled(a);
  EXPECT_FALSE(registry->IsOverlayUiActive());
}

TEST(UiManager, RootRegistersWhenTheRegistryCameFirst) {
  World world;
  auto* early = GameObject::Create("Early root")->AddComponent<Root>();
  // Null here also shows that no registry is left over from an earlier test's world.
  EXPECT_EQ(UiManager::GetInstance(), nullptr);
  auto* registry = GameObject::Create("UiManager")->AddComponent<UiManager>();
  EXPECT_EQ(registry->GetUiController(), nullptr) << "a root made before the registry is missed";
  auto* root = GameObject::Create("Root")->AddComponent<Root>();
  EXPECT_EQ(registry->GetUiController(), root);
  EXPECT_NE(registry->GetUiController(), early);
}

TEST(UiManager, ASecondRegistryDestroysItsObjectAndTheNextScenesOneTakesOver) {
  World world;
  // The scene creates the registry before the root, or the controller check at the end would find
  // null.
  world.sceneManager().RegisterScene(0, "scene", [](Scene&) {
    GameObject::Create("UiManager")->AddComponent<UiManager>();
    GameObject::Create("Root")->AddComponent<Root>();
  });
  world.sceneManager().LoadSceneNow(0);
  UiManager* first = UiManager::GetInstance();
  ASSERT_NE(first, nullptr);
  Ref<GameObject> copy(GameObject::Create("UiManager copy"));
  copy->AddComponent<UiManager>();
  EXPECT_FALSE(copy);
  EXPECT_EQ(UiManager::GetInstance(), first);

  // A Ref is used rather than comparing pointers, since the new registry could be allocated at the
  // old one's address.
  Ref<UiManager> old(first);
  world.sceneManager().LoadSceneNow(0);
  EXPECT_FALSE(old);
  // The reloaded scene's registry must not be taken for a second copy, so the old one has to let
  // go of the instance before it is created.
  ASSERT_NE(UiManager::GetInstance(), nullptr);
  EXPECT_NE(UiManager::GetInstance()->GetUiController(), nullptr);
}

}  // namespace
