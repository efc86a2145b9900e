#include "engine/spline/spline_container.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/log.h"
#include "tests/engine/spline/track_fixtures.h"

namespace engine {
namespace {

using testing_tracks::CirclePoints;
using testing_tracks::RoundedRectangle;

void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// A holder that has been moved, turned and scaled; the test can move it again.
struct PlacedTrack {
  Matrix4x4 placement = Matrix4x4::TRS({5, -2, 1}, Quaternion::Euler(0, 0, 30), {2, 2, 2});
  SplineContainer container{RoundedRectangle(), [this] { return placement; }};
};

TEST(SplineContainerTest, NearestPointIsInWorldSpaceForAPlacedHolder) {
  PlacedTrack track;
  const SplineContainer& c = track.container;
  for (int ix = -5; ix <= 5; ++ix) {
    for (int iy = -4; iy <= 4; ++iy) {
      Vector3 world{5 + ix * 1.1f, -2 + iy * 0.8f, 1};
      SplineNearest found = c.GetNearestPoint(world);
      // Dense search over world positions.
      float best = INFINITY;
      for (int i = 0; i < 8000; ++i) {
        best = std::fmin(best, Vector3::Distance(c.EvaluatePosition(i / 8000.0f), world));
      }
      SCOPED_TRACE(::testing::Message() << world.x << "," << world.y);
      EXPECT_NEAR(Vector3::Distance(found.point, world), best, 2e-3f);
      // The parameter is the curve's own: it leads back to the same world point.
      ExpectNear(c.EvaluatePosition(found.t), found.point, 3e-3f);
    }
  }
  // The point on the curve at the local start, after the holder's placement.
  SplineNearest start = c.GetNearestPoint(track.placement.MultiplyPoint({-2.5f, 0.6f, 0}));
  ExpectNear(start.point, track.placement.MultiplyPoint({-2, 0.6f, 0}));
  EXPECT_LT(std::fmin(start.t, 1 - start.t), 1e-4f);
}

TEST(SplineContainerTest, HolderMovesAreSeenOnTheNextQuery) {
  PlacedTrack track;
  SplineContainer& c = track.container;
  EXPECT_NEAR(c.Length(), 2 * c.spline().Length(), 1e-4f);
  Vector3 before = c.EvaluatePosition(0.3f);
  track.placement = Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {3, 3, 3});
  EXPECT_NEAR(c.Length(), 3 * c.spline().Length(), 1e-4f);
  ExpectNear(c.EvaluatePosition(0.3f), c.spline().EvaluatePosition(0.3f) * 3);
  EXPECT_NE(c.EvaluatePosition(0.3f), before);
  // Editing the curve through the holder is seen too.
  c.spline().SetKnots(RoundedRectangle(8, 2, 0.4f).knots());
  EXPECT_NEAR(c.Length(), 3 * c.spline().Length(), 1e-4f);
}

TEST(SplineContainerTest, WorldLengthAndTangentUnderScaleAndRotation) {
  // A unit circle stretched to an ellipse with semi-axes 2 and 1.
  Spline circle = MakeSmoothClosedSpline(CirclePoints({0, 0, 0}, 1, 24));
  Matrix4x4 stretch = Matrix4x4::TRS({}, Quaternion::identity(), {2, 1, 1});
  SplineContainer ellipse(circle, [stretch] { return stretch; });
  const float h = 1.0f / 9.0f;  // ((a - b) / (a + b))^2
  const float ramanujan = 3.14159265f * 3 * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h)));
  EXPECT_NEAR(ellipse.Length(), ramanujan, 2e-3f);

  // Turned a quarter about z: the start of the circle heads -x instead of +y.
  Matrix4x4 turn = Matrix4x4::TRS({1, 1, 0}, Quaternion::Euler(0, 0, 90), {0.5f, 0.5f, 0.5f});
  SplineContainer turned(circle, [turn] { return turn; });
  ExpectNear(turned.EvaluateTangent(0), {-1, 0, 0});
  ExpectNear(turned.EvaluatePosition(0), {1, 1.5f, 0});
  EXPECT_NEAR(turned.Length(), 0.5f * circle.Length(), 1e-4f);
}

TEST(SplineContainerTest, NoPlacementMeansTheOriginAndAFlatHolderIsSafe) {
  SplineContainer plain(RoundedRectangle());
  ExpectNear(plain.EvaluatePosition(0), {-2, 0.6f, 0});
  EXPECT_FLOAT_EQ(plain.Length(), plain.spline().Length());

  Matrix4x4 flat = Matrix4x4::TRS({4, 4, 0}, Quaternion::identity(), {0, 0, 0});
  SplineContainer squashed(RoundedRectangle(), [flat] { return flat; });
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    SplineNearest n = squashed.GetNearestPoint({1, 1, 0});
    ExpectNear(n.point, {4, 4, 0});
    EXPECT_EQ(n.t, 0);
  }
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(squashed.Length(), 0);
}

}  // namespace
}  // namespace engine
