// Sequence tests, random picks from the shared generator, the world-scale setter, get-or-add,
// the random box point and the shake away from a trigger contact.
#include "toolkit/tools/extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <stdexcept>
#include <vector>

#include "engine/base/random.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "toolkit/tools/random_vector.h"
#include "toolkit/tools/shake_on_trigger.h"

using Quorlin::Utils::Extensions;

namespace {

TEST(ExtensionsTest, EmptinessAndIndexTable) {
  const std::vector<int> three{7, 8, 9};
  const std::vector<int> none;
  const std::vector<int>* missing = nullptr;
  EXPECT_TRUE(Extensions::IsNullOrEmpty(missing));
  EXPECT_TRUE(Extensions::IsNullOrEmpty(none));
  EXPECT_FALSE(Extensions::IsNullOrEmpty(three));
  struct Case {
    const std::vector<int>* seq;
    int index;
    bool has;
  };
  // Valid indices run from 0 to size - 1: of the three items, 2 is the last index accepted and 3
  // the first refused. A null pointer has no index at all and must answer false without being
  // read.
  for (Case c : {Case{missing, 0, false}, Case{missing, -1, false}, Case{&none, 0, false},
                 Case{&three, -1, false}, Case{&three, 0, true}, Case{&three, 2, true},
                 Case{&three, 3, false}})
    EXPECT_EQ(Extensions::HasIndex(c.seq, c.index), c.has) << c.index;
  // Any sequence, not only vectors.
  EXPECT_TRUE(Extensions::HasIndex(std::list<int>{1, 2}, 1));
}

TEST(ExtensionsTest, RandomItemComesFromTheSeededGeneratorAndAnEmptyListIsAnError) {
  const std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
  // Takes 20 picks from the shared generator, so the result depends on the state the generator is
  // in at the call.
  auto draw = [&] {
    std::vector<int> seen;
    for (int i = 0; i < 20; ++i) seen.push_back(Extensions::GetRandomItem(items));
    return seen;
  };
  engine::Random::InitState(11);
  const std::vector<int> first = draw();
  // Without this second seeding the next draw would carry on from where the first left the
  // generator, and the lists would hardly match.
  engine::Random::InitState(11);
  EXPECT_EQ(draw(), first) << "the run's seed reproduces the picks";
  for (int v : first) EXPECT_TRUE(std::ranges::count(items, v) == 1);

  engine::LogCapture log;
  // An empty sequence throws nothing: the call logs the error and hands back int's default value,
  // 0, which is not among the items above.
  EXPECT_EQ(Extensions::GetRandomItem(std::vector<int>{}), 0);
  EXPECT_TRUE(log.Contains("GetRandomItem: the sequence is empty"));
}

TEST(ExtensionsTest, RandomItemsPickAfreshOnEachEnumeration) {
  engine::Random::InitState(3);
  const std::vector<int> items{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Nothing is picked here; each ToVector below enumerates anew and draws from the generator,
  // which is why one object can give different results.
  auto picks = Extensions::GetRandomItems(items, 4);
  std::vector<std::vector<int>> runs;
  for (int i = 0; i < 5; ++i) runs.push_back(picks.ToVector());
  for (const auto& run : runs) {
    ASSERT_EQ(run.size(), 4u);
    std::vector<int> sorted = run;
    std::ranges::sort(sorted);
    // unique drops only equal neighbours, hence the sort before it. The range it returns holds the
    // leftovers, so it begins at the end when nothing repeated.
    EXPECT_EQ(std::ranges::unique(sorted).begin(), sorted.end()) << "no element twice";
  }
  // The runs keep their picked order, so the same four items in another order count as different
  // too.
  EXPECT_TRUE(std::ranges::any_of(runs, [&](const auto& r) { return r != runs[0]; }));
  EXPECT_TRUE(Extensions::GetRandomItems(items, 0).ToVector().empty());
  EXPECT_TRUE(Extensions::GetRandomItems(items, -3).ToVector().empty());
  // Asking for 50 of 10 gives all 10, once each; sorting takes out the random order before the
  // comparison.
  std::vector<int> all = Extensions::GetRandomItems(items, 50).ToVector();
  std::ranges::sort(all);
  EXPECT_EQ(all, items);
}

TEST(ExtensionsTest, UniqueRandomItemsTakeEachPositionOnceAndCheckTheCountWhenEnumerated) {
  engine::Random::InitState(9);
  const std::vector<int> three{5, 5, 6};  // equal values at two positions may both come out
  std::vector<int> got = Extensions::GetUniqueRandomItems(three, 5).ToVector();
  std::ranges::sort(got);
  EXPECT_EQ(got, three);

  auto zero = Extensions::GetUniqueRandomItems(three, 0);  // nothing happens at the call
  try {
    for (int v : zero) (void)v;
    FAIL() << "the first enumeration should throw";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Count must be greater than 0");
  }
  EXPECT_THROW(Extensions::GetUniqueRandomItems(three, -1).ToVector(), std::invalid_argument);

  // Two picks in the same instant differ (no clock seed): with 20 of 20 the orders vary.
  std::vector<int> many(20);
  for (int i = 0; i < 20; ++i) many[static_cast<size_t>(i)] = i;
  EXPECT_NE(Extensions::GetUniqueRandomItems(many, 20).ToVector(),
            Extensions::GetUniqueRandomItems(many, 20).ToVector());
}

class SceneExtensionsTest : public ::testing::Test {
 protected:
  engine::World world_;
};

TEST_F(SceneExtensionsTest, GlobalScaleUndoesTheParentsScale) {
  auto* parent = engine::GameObject::Create("Parent");
  parent->transform()->SetLocalScale({2, 4, 0});
  auto* child = engine::GameObject::Create("Child", parent->transform());
  child->transform()->SetLocalScale({5, 5, 5});
  // Each local axis is the wanted scale over the parent's: 1/2 = 0.5 and 2/4 = 0.5. The parent's z
  // is 0, which cannot be a divisor, so local z becomes 1. The earlier 5s leave no trace.
  Extensions::SetGlobalScale(child->transform(), {1, 2, 3});
  EXPECT_EQ(child->transform()->localScale(), engine::Vector3(0.5f, 0.5f, 1));
  // 2 x 0.5 = 1 and 4 x 0.5 = 2. The z axis is left out, since under a parent scale of 0 it cannot
  // reach 3.
  EXPECT_EQ(child->transform()->lossyScale().x, 1);
  EXPECT_EQ(child->transform()->lossyScale().y, 2);
}

struct Marker : engine::Component {};

TEST_F(SceneExtensionsTest, AddOrGetGivesTheSameComponentTwice) {
  auto* go = engine::GameObject::Create("Go");
  Marker* first = Extensions::AddOrGetComponent<Marker>(go);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Extensions::AddOrGetComponent<Marker>(go), first);
  engine::LogCapture log;
  EXPECT_EQ(Extensions::AddOrGetComponent<Marker>(nullptr), nullptr);
}

TEST(RandomVectorTest, EachAxisStaysBetweenTheCornersInEitherOrder) {
  engine::Random::InitState(4);
  for (int i = 0; i < 200; ++i) {
    // x gets its high corner first, y its low one, and z has equal corners, which leaves 5 as its
    // single possible value.
    engine::Vector3 v = Quorlin::Utils::Utils::GetRandomVector3({1, -2, 5}, {-1, 2, 5});
    EXPECT_GE(v.x, -1);
    EXPECT_LE(v.x, 1);
    EXPECT_GE(v.y, -2);
    EXPECT_LE(v.y, 2);
    EXPECT_EQ(v.z, 5);
  }
}

TEST_F(SceneExtensionsTest, AContactFromStraightAboveCompletesTweensAndShakesWithNoStrength) {
  auto* go = engine::GameObject::Create("Shaker");
  auto* shaker = go->AddComponent<Quorlin::Utils::ShakeOnTrigger>();
  go->transform()->SetPosition({0, 2, 0});  // moving down, under `other`, on the same x and z
  auto* other = engine::GameObject::Create("Other");
  other->transform()->SetPosition({0, 3, 0});
  bool moved = false;
  // Five seconds long, so it is still under way when the contact arrives 0.1 s later.
  engine::Tween::Move(go->transform(), {0, 0, 0}, 5).OnComplete([&] { moved = true; });
  world_.StepSeconds(0.1f);
  // Completing the move puts the object at its target, (0, 0, 0), and runs the callback. The shake
  // ignores height, and x and z match, so it has no strength, though its tween still runs.
  shaker->OnTriggerEnter(other->transform());
  EXPECT_TRUE(moved) << "the running move was brought to its end";
  EXPECT_TRUE(engine::Tween::IsTweening(go->transform()));
  world_.StepSeconds(0.1f);
  EXPECT_EQ(go->transform()->position(), engine::Vector3(0, 0, 0));
  world_.StepSeconds(0.2f);
  EXPECT_FALSE(engine::Tween::IsTweening(go->transform())) << "the shake lasts 0.2 s";

  // From the side, it moves away on the ground plane only.
  other->transform()->SetPosition({-1, 0, 0});
  shaker->OnTriggerEnter(other->transform());
  float furthest = 0;
  for (int i = 0; i < 6; ++i) {
    world_.StepSeconds(1.0f / 60);
    const engine::Vector3 p = go->transform()->position();
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.z, 0);
    furthest = std::max(furthest, std::abs(p.x));
  }
  EXPECT_GT(furthest, 0);
  EXPECT_LE(furthest, 0.2f + 1e-4f);
}

// The shake is heard from the engine's own trigger contacts, only when a contact begins; it runs
// along the line from the one that came in.
TEST_F(SceneExtensionsTest, AContactBeginningOnItsTriggerShakesItAwayFromTheOneThatEntered) {
  // With radius 0.5 on both, two circles touch once their centres are within 1: at 5 apart they
  // are clear, at 0.6 they overlap.
  auto circle = [](const char* name, engine::Vector3 at, bool trigger) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* c = go->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(0.5f);
    c->SetIsTrigger(trigger);
    return go;
  };
  engine::GameObject* zone = circle("Zone", {0, 0, 0}, true);
  zone->AddComponent<Quorlin::Utils::ShakeOnTrigger>();
  engine::GameObject* walker = circle("Walker", {5, 0, 0}, false);
  world_.StepSeconds(1.0f / 60);
  EXPECT_FALSE(engine::Tween::IsTweening(zone->transform())) << "no contact yet";

  walker->transform()->SetPosition({0.6f, 0, 0});  // comes in from the right
  // The step lets physics see the new position and report the contact; this test never calls
  // OnTriggerEnter itself.
  world_.StepSeconds(1.0f / 60);
  ASSERT_TRUE(engine::Tween::IsTweening(zone->transform()));
  float furthest = 0;
  for (int i = 0; i < 6; ++i) {
    world_.StepSeconds(1.0f / 60);
    const engine::Vector3 p = zone->transform()->position();
    EXPECT_EQ(p.y, 0);
    furthest = std::max(furthest, std::abs(p.x));
  }
  EXPECT_GT(furthest, 0);
  EXPECT_LE(furthest, 0.2f + 1e-4f);
  // The loop used 0.1 s, so this passes the shake's 0.2 s end while the walker still overlaps; a
  // shake restarted by the lasting contact would show here.
  world_.StepSeconds(0.3f);
  EXPECT_FALSE(engine::Tween::IsTweening(zone->transform()))
      << "a contact that goes on starts no second shake";
}

}  // namespace
