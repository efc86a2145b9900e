#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics2d/physics2d_system.h"
#include "physics_fixture.h"

using namespace engine;
using test::MakeBox;
using test::MakeCircle;
using test::Names;
using Strings = std::vector<std::string>;

namespace {

constexpr int kEnemy = 8;
constexpr int kTroop = 9;

TEST(OverlapQuery, FiltersByLayerAndReturnsCreationOrder) {
  World world;
  // Made out of place order, and the middle one far from the others in the grid.
  MakeCircle("e1", {3, 0}, 0.5f, kEnemy);
  MakeCircle("t1", {0, 0}, 0.5f, kTroop);
  MakeCircle("e2", {-1.5f, 1}, 0.5f, kEnemy);
  MakeCircle("e3", {0.2f, 0.1f}, 0.5f, kEnemy, /*trigger=*/true);
  MakeCircle("far", {9, 9}, 0.5f, kEnemy);

  int enemies = 1 << kEnemy;
  // e3 is a trigger and is still found. e1 counts because its near edge is at 2.5, inside the
  // radius of 3.
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 3, enemies)), (Strings{"e1", "e2", "e3"}));
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 3)), (Strings{"e1", "t1", "e2", "e3"}));
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 3, (1 << kEnemy) | (1 << kTroop))),
            (Strings{"e1", "t1", "e2", "e3"}));
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 3, 1 << 3).empty());
  // The single-result form gives the first created, not the nearest: e3 is closer to the centre
  // but e1 was made earlier.
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 3, enemies)->gameObject()->name(), "e1");
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, enemies)->gameObject()->name(), "e3");
  EXPECT_EQ(Physics2D::OverlapCircle({20, 0}, 1, enemies), nullptr);
}

TEST(OverlapQuery, OrderIsKeptWhenAColliderRejoins) {
  World world;
  auto* a = MakeCircle("a", {0, 0}, 1);
  MakeCircle("b", {0, 0}, 1);
  // Back from a pool: the collider is the same one, so its place in the order is too.
  a->gameObject()->SetActive(false);
  a->gameObject()->SetActive(true);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (Strings{"a", "b"}));
}

// Pooled colliders leave and join many times between queries; every answer still comes in
// creation order, whichever places in the order moved since the last query.
TEST(OverlapQuery, CreationOrderSurvivesChurnBetweenQueries) {
  World world;
  std::vector<GameObject*> all;
  for (const char* name : {"a", "b", "c", "d", "e", "f"})
    all.push_back(MakeCircle(name, {0, 0}, 1)->gameObject());
  const std::vector<std::vector<int>> flips = {{0},       {5}, {2, 3}, {0, 2},
                                               {1, 4, 5}, {3}, {},     {1, 1}};
  for (size_t step = 0; step < flips.size(); ++step) {
    for (int i : flips[step]) all[size_t(i)]->SetActive(!all[size_t(i)]->activeSelf());
    Strings expected;
    for (GameObject* g : all) {
      if (g->activeSelf()) expected.push_back(g->name());
    }
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.5f)), expected) << "step " << step;
  }
  // A collider made after the churn comes last.
  MakeCircle("g", {0, 0}, 1);
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.5f)).back(), "g");
}

TEST(OverlapQuery, ScaleAndRotationShapeTheColliders) {
  World world;
  auto* parent = GameObject::Create("parent");
  parent->transform()->SetLocalScale({2, 3, 1});
  auto* circle = GameObject::Create("circle", parent->transform());
  circle->transform()->SetLocalPosition({1, 0, 0});           // world (2, 0)
  circle->AddComponent<CircleCollider2D>()->SetRadius(0.5f);  // world radius 0.5 * max(2, 3)

  auto* box = MakeBox("box", {10, 0}, {4, 1}, 90);  // 1 wide, 4 tall once turned
  box->SetOffset({1, 0});                           // offset turns with it: centre (10, 1)

  // A radius of 0 probes a single point. The turned box covers x 9.5 to 10.5 and y -1 to 3, so
  // (10.7, 1) misses by 0.2 and is reached only through its radius of 0.3.
  struct Probe {
    Vector2 at;
    float radius;
    Strings hits;
  } probes[] = {
      {{2, 1.4f}, 0, {"circle"}},  // inside 1.5 but outside the unscaled 0.5
      {{2, 1.6f}, 0, {}},         {{3.4f, 0}, 0, {"circle"}},
      {{10, 2.9f}, 0, {"box"}},  // inside the turned box
      {{12, 0}, 0, {}},          // where it would reach unturned
      {{10.5f, -1.1f}, 0, {}},    {{10.7f, 1}, 0.3f, {"box"}},
  };
  for (const auto& p : probes) {
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(p.at, p.radius)), p.hits)
        << "at " << p.at.x << "," << p.at.y;
  }

  // Moving the parent moves the child's collider; a size change shows at once.
  parent->transform()->SetPosition({0, 5});
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({2, 5})), (Strings{"circle"}));
  box->SetSize({1, 1});
  // The smaller box spans y 0.5 to 1.5 around its centre (10, 1), so the point that hit before now
  // misses.
  EXPECT_EQ(Physics2D::OverlapPoint({10, 2.9f}), nullptr);
}

TEST(OverlapQuery, DisabledDeactivatedAndDestroyedCollidersAreLeftOut) {
  World world;
  auto* disabled = MakeCircle("disabled", {0, 0}, 1);
  auto* inactive = MakeCircle("inactive", {0, 0}, 1);
  auto* parentOff = GameObject::Create("parentOff");
  auto* child = MakeCircle("child", {0, 0}, 1);
  child->transform()->SetParent(parentOff->transform());
  auto* destroyed = MakeCircle("destroyed", {0, 0}, 1);
  auto* removed = MakeCircle("removed", {0, 0}, 1);
  MakeCircle("kept", {0, 0}, 1);
  auto& physics = World::Current().GetSystem<Physics2DSystem>();
  // parentOff has no collider of its own, so six are counted.
  ASSERT_EQ(physics.colliderCount(), 6u);

  disabled->SetEnabled(false);
  inactive->gameObject()->SetActive(false);
  parentOff->SetActive(false);
  Destroy(destroyed->gameObject());
  Destroy(removed);  // the component alone
  // Gone from queries at once, even before the destruction at the end of the frame.
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (Strings{"kept"}));
  // The step carries out the pending destruction, after which the destroyed pointers must not be
  // used.
  world.Step(0.016f);
  EXPECT_EQ(physics.colliderCount(), 1u) << "every one has left the grid";

  disabled->SetEnabled(true);
  parentOff->SetActive(true);
  // Those that return take their old places by creation order; the one whose own object is still
  // inactive stays out.
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (Strings{"disabled", "child", "kept"}));
}

TEST(OverlapQuery, WithoutAutoSyncQueriesSeeTheLastSyncedPlaces) {
  World world;
  auto* c = MakeCircle("c", {0, 0}, 0.5f);
  Physics2D::SetAutoSyncTransforms(false);
  c->transform()->SetPosition({5, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
  // The collider is still found at its old place, because nothing has synced the move.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), c);
  Physics2D::SyncTransforms();
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), c);

  // The frame's physics step syncs too.
  c->transform()->SetPosition({-5, 0});
  world.Step(0.016f);
  EXPECT_EQ(Physics2D::OverlapPoint({-5, 0}), c);

  // With syncing on again, the next query must pick up the move without an explicit call.
  Physics2D::SetAutoSyncTransforms(true);
  c->transform()->SetPosition({7, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({7, 0}), c);
}

TEST(OverlapQuery, GridAgreesWithTestingEveryCollider) {
  // Colliders of many sizes (some too large for the cells, a few too far out for the grid)
  // that move, leave and rejoin between rounds, against queries of many sizes.
  World world;
  Random::InitState(7);
  auto randomPlace = [](int i) -> Vector2 {
    float far = i % 97 == 0 ? 1e5f : 20.0f;
    return {Random::Range(-far, far), Random::Range(-20.0f, 20.0f)};
  };
  std::vector<Collider2D*> all;
  for (int i = 0; i < 300; ++i) {
    Vector2 at = randomPlace(i);
    if (i % 3 == 0) {
      all.push_back(MakeBox(std::string("b").append(std::to_string(i)), at,
                            {Random::Range(0.1f, i % 30 == 0 ? 12.0f : 2.0f), 0.5f},
                            Random::Range(0.0f, 180.0f), i % 4));
    } else {
      all.push_back(MakeCircle(std::string("c").append(std::to_string(i)), at,
                               Random::Range(0.05f, 1.5f), i % 4));
    }
  }
  Physics2D::SetCellSize(1.0f);  // files everything again
  for (int round = 0; round < 4; ++round) {
    for (int q = 0; q < 100; ++q) {
      Vector2 at{Random::Range(-25.0f, 25.0f), Random::Range(-25.0f, 25.0f)};
      if (q % 40 == 0) at = all[0]->transform()->position();  // out where the far ones are
      float radius = q % 50 == 0 ? 100.0f : Random::Range(0.0f, 4.0f);
      int mask = q % 2 ? Physics2D::AllLayers : 0b0101;
      std::vector<Collider2D*> expected;
      for (auto* c : all) {
        if (c->isActiveAndEnabled() && LayerMask(mask).Contains(c->gameObject()->layer) &&
            c->ComputeWorldShape().OverlapsCircle(at, radius)) {
          expected.push_back(c);
        }
      }
      ASSERT_EQ(Physics2D::OverlapCircleAll(at, radius, mask), expected)
          << "round " << round << " query " << q;
    }
    for (size_t i = 0; i < all.size(); ++i) {
      all[i]->transform()->SetPosition(randomPlace(int(i)));
      all[i]->SetEnabled(Random::Range(0, 10) != 0);
    }
  }
}

TEST(OverlapQuery, RaycastFindsTheNearestOnTheMask) {
  World world;
  MakeCircle("near-troop", {2, 0}, 0.5f, kTroop);
  MakeBox("enemy-box", {6, 0}, {1, 1}, 0, kEnemy);
  MakeCircle("enemy-circle", {4, 0}, 0.5f, kEnemy);

  // The direction has length 2, yet distance is in world units: the circle's near edge is at 4 -
  // 0.5 = 3.5. The troop in front is skipped by the mask.
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 100, 1 << kEnemy);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject()->name(), "enemy-circle");
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 3.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->gameObject()->name(), "near-troop")
      << "an endless ray on every layer";
  // The nearest edge is at 1.5, just past the limit of 1.4.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.4f));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 10)) << "no direction, no ray";
}

TEST(OverlapQuery, BadValuesGetOneLineAndANeutralValue) {
  World world;
  LogCapture log;
  auto* c = MakeCircle("odd", {0, 0}, 1);
  // The layer is a plain field, so the bad value is noticed only when the collider is next used.
  c->gameObject()->layer = 40;
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1 << 0), c) << "an impossible layer counts as 0";
  Physics2D::OverlapPoint({0, 0}, 1 << 0);
  // Two queries ran, but the complaint is not repeated.
  EXPECT_EQ(log.Count("layer 40"), 1u);

  c->SetRadius(-2);
  EXPECT_EQ(c->radius(), 0);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), c) << "a radius of 0 still holds its centre";
  Physics2D::SetCellSize(0);
  Physics2D::SetCellSize(-1);
  EXPECT_EQ(World::Current().GetSystem<Physics2DSystem>().cellSize(),
            Physics2DSystem::kDefaultCellSize);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), c);
  // One line for the layer, one for the radius and one for each refused cell size.
  EXPECT_EQ(log.lines().size(), 4u);
}

}  // namespace
