/*
 * Checks that Matrix4x4 builds, inverts and chains transforms correctly by pushing points through
 * them. Results are compared per component within a tolerance, since the rotations bring rounding.
 */
#include "engine/math/matrix.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

TEST(MatrixTest, TrsScalesThenRotatesThenTranslates) {
  Matrix4x4 m = Matrix4x4::TRS({10, 20, 0}, Quaternion::Euler(0, 0, 90), {2, 3, 1});
  // (1, 1) -> scaled (2, 3) -> rotated (-3, 2) -> moved (7, 22).
  ExpectNear(m.MultiplyPoint({1, 1, 0}), {7, 22, 0});
  // Directions ignore the translation.
  ExpectNear(m.MultiplyVector({1, 0, 0}), {0, 2, 0});
}

TEST(MatrixTest, InverseAndComposition) {
  Matrix4x4 parent = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
  // The uneven scale and the turn make the order of the product matter.
  Matrix4x4 child = Matrix4x4::TRS({-4, 0, 1}, Quaternion::Euler(0, 90, 0), {1, 0.5f, 1});
  Vector3 p{0.5f, -1.5f, 2};
  ExpectNear(parent.inverse().MultiplyPoint(parent.MultiplyPoint(p)), p);
  // In a product the right-hand matrix acts first, so a child's local point goes through child,
  // then parent.
  ExpectNear((parent * child).MultiplyPoint(p), parent.MultiplyPoint(child.MultiplyPoint(p)));
  ExpectNear(Matrix4x4::identity().MultiplyPoint(p), p);
}

}  // namespace
}  // namespace engine
