/*
 * Checks the rotations Quaternion builds from angles, directions and vector pairs, mostly by
 * turning known vectors and comparing where they land. Angles are in degrees. Whole rotations are
 * compared by the angle between them, because two quaternions of opposite sign turn things alike;
 * exact equality is kept for degenerate input that must give the identity.
 */
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr float kTol = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, float tol = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// q and -q are the same rotation, so compare by the angle between them.
void ExpectSameRotation(Quaternion a, Quaternion b) {
  EXPECT_NEAR(Quaternion::Angle(a, b), 0, 0.05f);
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  // z 90 takes +x to +y; x 90 then takes +y to +z; y 90 then takes +z to +x.
  ExpectNear(Quaternion::Euler(90, 90, 90) * Vector3::right(), Vector3::right());
  // Each axis alone fixes the sense of its turn, which the combined case above could hide.
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::up(), Vector3::forward());
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{0, 0, 0},   {10, 20, 30},   {0, 0, 270}, {45, 300, 12},
                           {350, 5, 1}, {89, 179, 359}, {0, 180, 0}};
  for (Vector3 deg : cases) {
    SCOPED_TRACE(testing::Message() << deg.x << "," << deg.y << "," << deg.z);
    Vector3 back = Quaternion::Euler(deg).eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    ExpectSameRotation(Quaternion::Euler(back), Quaternion::Euler(deg));
    // Stricter than comparing rotations: a zero angle that came back as 359.99 would pass the
    // checks above and fail here.
    ExpectNear(back, deg, 0.01f);
  }
}

// With x at 90 or 270 the y and z turns share one axis, so different pairs give the same rotation.
// Only the rotation can be compared, not the angles.
TEST(QuaternionTest, EulerAnglesAtGimbalLockStillDescribeTheRotation) {
  for (float x : {90.0f, 270.0f}) {
    Quaternion q = Quaternion::Euler(x, 30, 40);
    ExpectSameRotation(Quaternion::Euler(q.eulerAngles()), q);
  }
}

TEST(QuaternionTest, NegativeEulerAnglesComeBackInRange) {
  Vector3 back = Quaternion::Euler(-30, -60, -90).eulerAngles();
  ExpectNear(back, {330, 300, 270}, 0.01f);
}

TEST(QuaternionTest, LookRotationPointsForwardAlongTheGivenDirection) {
  // The directions are not all unit length, and the last is almost straight down, close to where
  // world up gives no help.
  const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, 0.5f, 2}, {0, -1, 0.001f}};
  for (Vector3 dir : dirs) {
    SCOPED_TRACE(testing::Message() << dir.x << "," << dir.y << "," << dir.z);
    Quaternion q = Quaternion::LookRotation(dir);
    ExpectNear(q * Vector3::forward(), dir.normalized());
    // The local up stays in the plane of world up and forward, on the upper side.
    Vector3 up = q * Vector3::up();
    EXPECT_NEAR(Vector3::Dot(up, dir.normalized()), 0, kTol);
    // For the nearly vertical direction up.y is only about 0.001, so the bound allows for rounding
    // around zero.
    EXPECT_GE(up.y, -kTol);
  }
}

TEST(QuaternionTest, LookRotationWithCustomUpAndDegenerateInput) {
  Quaternion q = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
  ExpectNear(q * Vector3::up(), Vector3::right());
  // Forward parallel to up still looks the right way.
  ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
  // A zero forward is no direction at all: no rotation.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, FromToRotationTakesTheShortestPath) {
  struct Case {
    Vector3 from, to;
    float angle;
  };
  // Lengths must not matter, as in the 45 degree row. Opposite vectors have a zero cross product,
  // so an axis has to be picked; several directions are tried because one fixed axis would fail
  // for vectors lying along it.
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, 90},   {{1, 0, 0}, {1, 0, 0}, 0},
      {{0, 0, 2}, {0, 3, 3}, 45},   {{1, 0, 0}, {-1, 0, 0}, 180},
      {{0, 1, 0}, {0, -1, 0}, 180}, {{1, 2, 3}, {-1, -2, -3}, 180},
      {{1, 1, 0}, {-1, 0, 0}, 135}, {{0, 0, 1}, {0.3f, 0, 1}, 16.6992f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z << " -> "
                                    << c.to.x << "," << c.to.y << "," << c.to.z);
    Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    ExpectNear(q * c.from.normalized(), c.to.normalized());
    // Landing on the target is not enough: an added twist about it would land there too, but with
    // a larger angle.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), c.angle, 0.05f);
  }
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(QuaternionTest, SlerpGoesTheShortWayAndClampsT) {
  Quaternion a = Quaternion::Euler(0, 0, 10);
  Quaternion b = Quaternion::Euler(0, 0, 350);
  // -b is the same rotation; the midpoint must be 0 degrees, not 180.
  Quaternion negB{-b.x, -b.y, -b.z, -b.w};
  // One of the two has a negative dot product with a, so the loop covers the sign flip whichever
  // it is.
  for (Quaternion target : {b, negB}) {
    ExpectSameRotation(Quaternion::Slerp(a, target, 0.5f), Quaternion::identity());
  }
  // Without the clamp, t = 2 would run on to 330 degrees and t = -1 back to 30.
  ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);
  ExpectSameRotation(Quaternion::Slerp(a, b, -1.0f), a);
}

TEST(QuaternionTest, InverseUndoesARotation) {
  Quaternion q = Quaternion::Euler(20, 70, -40);
  ExpectNear(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), {1, 2, 3});
  ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity());
}

}  // namespace
}  // namespace engine
