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

}  // namespace
