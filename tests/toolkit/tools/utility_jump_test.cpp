/*
 * Checks the curved jump path, first as a plain function of progress and then as tweens that move
 * a transform in world or local space. The path is a straight move plus a hump along the up
 * direction, and a World steps the tweens until they rest on the target.
 */
#include "toolkit/tools/utility.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/tween/tween.h"

using namespace engine;
using Tools::Utility;

namespace {

TEST(UtilityJump, ArcRisesAlongTheNormalisedUpAndLandsOnTheEnd) {
  const struct {
    float t;
    // The heights fit 4 * 3 * t * (1 - t): 3 at halfway and 2.25 at a quarter. The up vector's
    // length of 7 has no influence.
    Vector3 expected;
  } cases[] = {{0, {0, 0, 0}}, {0.5f, {5, 3, 0}}, {1, {10, 0, 0}}, {0.25f, {2.5f, 2.25f, 0}}};
  for (const auto& c : cases) {
    Vector3 p = Utility::CalcJumpVector({0, 0, 0}, {10, 0, 0}, c.t, {0, 7, 0}, 3);
    EXPECT_NEAR(p.x, c.expected.x, 1e-5) << c.t;
    EXPECT_NEAR(p.y, c.expected.y, 1e-5) << c.t;
  }
  // A zero up vector gives a straight move.
  EXPECT_EQ(Utility::CalcJumpVector({0, 0, 0}, {10, 0, 0}, 0.5f, {0, 0, 0}, 3), Vector3(5, 0, 0));
}

TEST(UtilityJump, WorldTweenStartsWhereTheTransformWasAtTheCall) {
  World world;
  auto* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({100, 0, 0});
  auto* go = GameObject::Create("box", parent->transform());
  go->transform()->SetLocalPosition({0, 0, 0});  // world (100, 0, 0)
  // Linear easing makes half the time half the path: x is 105 and the hump is at its full height
  // of 2.
  Utility::DOVectorJump(go->transform(), {110, 0, 0}, {0, 1, 0}, 2, 1).SetEase(Ease::Linear);
  world.StepSeconds(0.5f);
  EXPECT_NEAR(go->transform()->position().x, 105, 0.2f);
  EXPECT_NEAR(go->transform()->position().y, 2, 0.05f);
  world.StepSeconds(0.6f);
  EXPECT_EQ(go->transform()->position(), Vector3(110, 0, 0));
}

TEST(UtilityJump, LocalTweenMovesTheLocalPosition) {
  World world;
  auto* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({100, 0, 0});
  auto* go = GameObject::Create("box", parent->transform());
  Utility::DOLocalVectorJump(go->transform(), {0, 5, 0}, {1, 0, 0}, 1, 0.5f);
  world.StepSeconds(0.6f);
  // The target is read in the parent's space, so the parent's offset of 100 must not show up here.
  EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 5, 0));
  EXPECT_FALSE(Tween::IsTweening(go->transform()));
}

}  // namespace
