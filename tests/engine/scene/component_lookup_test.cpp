// GetComponent remembers its answers per type; these cases change the component list after a
// lookup and check that the next lookup sees the change.
#include <gtest/gtest.h>

#include "engine/scene/world.h"

using namespace engine;

namespace {

struct Shape : Component {};
struct Circle : Shape {};
struct Square : Shape {};
struct Tappable {
  virtual ~Tappable() = default;
};
struct Button : Component, Tappable {};

// Looks a component up from its destructor, as teardown code does.
struct LooksUpWhenFreed : Component {
  bool* sawShape = nullptr;
  ~LooksUpWhenFreed() override { *sawShape = gameObject()->GetComponent<Shape>() != nullptr; }
};

TEST(ComponentLookup, FollowsAddsAndDestroysAfterEarlierAnswers) {
  World world;
  GameObject* go = GameObject::Create("go");
  EXPECT_EQ(go->GetComponent<Shape>(), nullptr);

  auto* circle = go->AddComponent<Circle>();
  EXPECT_EQ(go->GetComponent<Shape>(), circle);  // a remembered "none" is dropped by the add
  EXPECT_EQ(go->GetComponent<Circle>(), circle);
  EXPECT_EQ(go->GetComponent<Square>(), nullptr);

  auto* square = go->AddComponent<Square>();
  EXPECT_EQ(go->GetComponent<Shape>(), circle);  // still the first in order
  EXPECT_EQ(go->GetComponent<Square>(), square);

  Destroy(circle);  // gone at once, before the end of the frame
  EXPECT_EQ(go->GetComponent<Shape>(), square);
  EXPECT_EQ(go->GetComponent<Circle>(), nullptr);
  world.Step(0.016f);
  EXPECT_EQ(go->GetComponent<Shape>(), square);
  EXPECT_EQ(go->GetComponents<Shape>(), std::vector<Shape*>{square});

  Destroy(square);
  EXPECT_EQ(go->GetComponent<Shape>(), nullptr);
  EXPECT_TRUE(go->GetComponents<Shape>().empty());
}

TEST(ComponentLookup, AnObjectDestroyedAfterALookupAnswersNone) {
  World world;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Circle>();
  ASSERT_NE(child->GetComponent<Shape>(), nullptr);
  ASSERT_NE(parent->GetComponentInChildren<Shape>(), nullptr);

  Destroy(child);  // its components stay in its list until the end of the frame, dead
  EXPECT_EQ(child->GetComponent<Shape>(), nullptr);
  EXPECT_EQ(parent->GetComponentInChildren<Shape>(), nullptr);
}

TEST(ComponentLookup, FindsInterfacesAndTheReplacedTransform) {
  World world;
  GameObject* go = GameObject::Create("go");
  EXPECT_EQ(go->GetComponent<Tappable>(), nullptr);
  auto* button = go->AddComponent<Button>();
  EXPECT_EQ(go->GetComponent<Tappable>(), static_cast<Tappable*>(button));

  struct WideTransform : Transform {};
  Transform* plain = go->GetComponent<Transform>();
  EXPECT_EQ(plain, go->transform());
  GameObject* wide = GameObject::CreateWith<WideTransform>("wide");
  EXPECT_NE(wide->GetComponent<WideTransform>(), nullptr);
  EXPECT_EQ(wide->GetComponent<Transform>(), wide->transform());
}

TEST(ComponentLookup, ADestructorLookingUpItsNeighboursSeesOnlyLiveOnes) {
  bool sawShape = true;
  {
    World world;
    GameObject* go = GameObject::Create("go");
    go->AddComponent<LooksUpWhenFreed>()->sawShape = &sawShape;
    go->AddComponent<Circle>();
    ASSERT_NE(go->GetComponent<Shape>(), nullptr);  // remembered, then freed first at teardown
  }
  EXPECT_FALSE(sawShape);
}

// The world remembers its searches over every component; each change here must show.
TEST(ComponentLookup, WorldSearchesFollowNewAndDestroyedComponents) {
  World world;
  EXPECT_EQ(FindObjectOfType<Circle>(true), nullptr);
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  auto* first = hidden->AddComponent<Circle>();
  EXPECT_EQ(FindObjectOfType<Circle>(true), first);  // made after a search that found none
  EXPECT_EQ(FindObjectOfType<Circle>(), nullptr);    // inactive
  auto* second = GameObject::Create("shown")->AddComponent<Circle>();
  EXPECT_EQ(FindObjectOfType<Circle>(true), first);
  EXPECT_EQ(FindObjectOfType<Shape>(true), first);
  Destroy(first);
  EXPECT_EQ(FindObjectOfType<Circle>(true), second);  // before the end of the frame
  world.Step(0.016f);
  EXPECT_EQ(FindObjectOfType<Shape>(true), second);
  Destroy(second->gameObject());
  world.Step(0.016f);
  EXPECT_EQ(FindObjectOfType<Circle>(true), nullptr);
  auto* third = GameObject::Create("again")->AddComponent<Circle>();
  EXPECT_EQ(FindObjectOfType<Shape>(true), third);
}

}  // namespace
