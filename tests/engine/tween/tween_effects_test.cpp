// Punch, shake and jump: their shapes and where they end.
#include <cmath>
#include <functional>

#include "engine/base/random.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using TweenEffects = TweenTest;

// Rotations are read back through a quaternion, which costs a little precision.
void ExpectBackAt(Vector3 actual, Vector3 start) {
  EXPECT_NEAR(actual.x, start.x, 1e-3);
  EXPECT_NEAR(actual.y, start.y, 1e-3);
  EXPECT_NEAR(actual.z, start.z, 1e-3);
}

// Pairs a getter with a setter, so one test body can cover position, rotation and scale.
struct Channel {
  const char* name;
  std::function<Vector3(Transform*)> read;
  std::function<void(Transform*, Vector3)> write;
};

const Channel kChannels[] = {
    {"position", [](Transform* t) { return t->localPosition(); },
     [](Transform* t, Vector3 v) { t->SetLocalPosition(v); }},
    {"rotation", [](Transform* t) { return t->localEulerAngles(); },
     [](Transform* t, Vector3 v) { t->SetLocalEulerAngles(v); }},
    {"scale", [](Transform* t) { return t->localScale(); },
     [](Transform* t, Vector3 v) { t->SetLocalScale(v); }},
};

// The first letter of the channel name picks the tween: 'p' for position, 'r' for rotation,
// anything else for scale. A new or renamed channel must fit this rule here, in ShakeOn and in the
// tests that compare the letter.
TweenHandle PunchOn(const Channel& c, Transform* t, Vector3 punch) {
  if (c.name[0] == 'p') return Tween::PunchPosition(t, punch, 0.5f, 3, 0.5f);
  if (c.name[0] == 'r') return Tween::PunchRotation(t, punch, 0.5f, 3, 0.5f);
  return Tween::PunchScale(t, punch, 0.5f, 3, 0.5f);
}

TweenHandle ShakeOn(const Channel& c, Transform* t, Vector3 strength) {
  if (c.name[0] == 'p') return Tween::ShakePosition(t, 0.5f, strength);
  if (c.name[0] == 'r') return Tween::ShakeRotation(t, 0.5f, strength);
  return Tween::ShakeScale(t, 0.5f, strength);
}

TEST_F(TweenEffects, PunchSwingsBothWaysAndReturnsExactlyToTheStart) {
  for (const Channel& c : kChannels) {
    SCOPED_TRACE(c.name);
    const Vector3 start(2, 3, 4);
    c.write(tr, start);
    // The start is read back instead of using the written value, because angles may change
    // slightly on their way through the quaternion.
    const Vector3 begin = c.read(tr);
    float most = 0, least = 0;
    // The callback captures this iteration's locals by reference. The tween has to end before the
    // iteration does, which the 0.5 s step and the IsActive check below make sure of.
    auto h = PunchOn(c, tr, {0, 0, 10}).SetEase(Ease::Linear).OnUpdate([&] {
      float dz = c.read(tr).z - begin.z;
      if (dz > 180) dz -= 360;  // euler angles read back in [0, 360)
      most = std::max(most, dz);
      least = std::min(least, dz);
    });
    Seconds(0.5f);
    EXPECT_FALSE(h.IsActive());
    if (c.name[0] == 'r')
      ExpectBackAt(c.read(tr), begin);
    else
      EXPECT_EQ(c.read(tr), begin);
    // With a punch of 10 the first peak must pass 8. The elasticity of 0.5 limits the swing back
    // to half the punch, so the lowest value may be -5, plus a little rounding.
    EXPECT_GT(most, 8) << "the first push goes nearly all the way";
    EXPECT_LT(least, -1) << "then it swings back past the start";
    EXPECT_GT(least, -5.01f) << "no further than the elasticity allows";
  }
}

TEST_F(TweenEffects, ShakeStaysWithinItsStrengthAndReturnsToTheStart) {
  // A fixed seed makes the random shakes the same on each run, so the "moved" check cannot fail by
  // chance.
  Random::InitState(7);
  for (const Channel& c : kChannels) {
    SCOPED_TRACE(c.name);
    c.write(tr, {1, 1, 1});
    const Vector3 begin = c.read(tr);
    // The strengths differ per axis, so a shake that mixed up x and y would break the 0.5 limit on
    // x.
    const Vector3 strength(0.5f, 2, 0);
    bool moved = false, within = true;
    ShakeOn(c, tr, strength).OnUpdate([&] {
      Vector3 d = c.read(tr) - begin;
      // Angles are turned into signed differences first: 359 becomes -1, where the plain value
      // would look like a shake far beyond the strength.
      if (c.name[0] == 'r') d = Vector3(Mathf::DeltaAngle(0, d.x), Mathf::DeltaAngle(0, d.y), 0);
      moved |= std::fabs(d.y) > 0.1f;
      within &= std::fabs(d.x) <= 0.5f + 1e-3f && std::fabs(d.y) <= 2 + 1e-3f;
    });
    Seconds(0.5f);
    EXPECT_TRUE(moved);
    EXPECT_TRUE(within);
    if (c.name[0] == 'r')
      ExpectBackAt(c.read(tr), begin);
    else
      EXPECT_EQ(c.read(tr), begin);
  }
}

TEST_F(TweenEffects, SnappedShakeWritesWholeUnitsAndAZeroStrengthShakeStaysPut) {
  tr->SetLocalPosition({3, 3, 0});
  bool whole = true;
  // The start is on whole units, so snapped positions have no fraction at any step. The flag is
  // gathered with &=, so one fractional write is enough to fail the test.
  Tween::ShakePosition(tr, 0.5f, 4, {.vibrato = 8, .snapping = true}).OnUpdate([&] {
    Vector3 p = tr->localPosition();
    whole &= p.x == std::round(p.x) && p.y == std::round(p.y);
  });
  GameObject* still = GameObject::Create("still");
  still->transform()->SetLocalPosition({1, 2, 3});
  Tween::ShakePosition(still->transform(), 0.5f, Vector3{});
  // The unmoved object is checked halfway, while its shake is still running; at the end even a
  // real shake would be back at the start.
  Seconds(0.25f);
  EXPECT_EQ(still->transform()->localPosition(), Vector3(1, 2, 3));
  Seconds(0.25f);
  EXPECT_TRUE(whole);
  EXPECT_EQ(tr->localPosition(), Vector3(3, 3, 0));
}

TEST_F(TweenEffects, JumpArcsUpAndLandsExactlyOnTheEnd) {
  tr->SetPosition({0, 0, 0});
  float peakFirstHalf = 0;
  int frame = 0;
  // Two arcs of height 2 share one second, on top of a straight climb from 0 to 1. At 0.25 s that
  // gives 0.25 + 2 = 2.25, and at 0.5 s the first arc is over and leaves 0.5.
  Tween::Jump(tr, {4, 1, 0}, 2, 2, 1).SetEase(Ease::Linear).OnUpdate([&] {
    ++frame;
    if (frame == 5) peakFirstHalf = tr->position().y;  // a quarter through: top of arc one
  });
  Seconds(0.5f);
  EXPECT_NEAR(tr->position().x, 2, 1e-3);
  EXPECT_NEAR(tr->position().y, 0.5f, 1e-3) << "between the arcs: only the straight climb";
  EXPECT_NEAR(peakFirstHalf, 0.25f + 2, 1e-3);
  Seconds(0.5f);
  EXPECT_EQ(tr->position(), Vector3(4, 1, 0));

  // Relative, with an authored ease that overshoots; the landing is still exact.
  AnimationCurve overshoot({{0, 0, 0, 0}, {0.7f, 1.2f, 0, 0}, {1, 1, 0, 0}});
  // The offset is added to the landing point of the first jump: (4, 1, 0) plus (1, 0, 0) is (5, 1,
  // 0). The curve rises to 1.2 on the way but ends at 1.
  Tween::LocalJump(tr, {1, 0, 0}, 1, 1, 0.5f).SetRelative().SetEase(overshoot);
  Seconds(0.5f);
  EXPECT_EQ(tr->localPosition(), Vector3(5, 1, 0));
}

}  // namespace
}  // namespace engine
