/*
 * Builds closed splines from bare points and checks the curve that results. Evenly spaced circle
 * points must give a round curve with smooth knots, and inputs of zero, one or two points must
 * still give usable values.
 */
#include "engine/spline/smooth_spline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/log.h"
#include "tests/engine/spline/track_fixtures.h"

namespace engine {
namespace {

using testing_tracks::CirclePoints;

TEST(SmoothSplineTest, EvenPointsOnACircleMakeACircle) {
  struct Case {
    int count;
    // A fraction of the radius: for 20 points, 1e-3 allows 0.003 at radius 3.
    float radialTolerance;
  };
  // Fewer points bulge a little between them; 20 are already within 0.1%.
  const Case cases[] = {{8, 0.02f}, {20, 1e-3f}, {64, 1e-4f}};
  const Vector3 centre{1, 2, 0};
  const float r = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Spline s = MakeSmoothClosedSpline(CirclePoints(centre, r, c.count));
    EXPECT_TRUE(s.closed());
    EXPECT_EQ(s.Count(), c.count);
    EXPECT_NEAR(s.Length(), 2 * 3.14159265f * r, 2 * 3.14159265f * r * c.radialTolerance);
    for (int i = 0; i < 100; ++i) {
      EXPECT_NEAR(Vector3::Distance(s.EvaluatePosition(i / 100.0f), centre), r,
                  r * c.radialTolerance);
    }
    for (const BezierKnot& k : s.knots()) {
      // Mirrored handles leave no kink at the knot, and the zero dot product puts them at right
      // angles to the radius.
      EXPECT_EQ(k.tangentIn, -k.tangentOut);
      EXPECT_NEAR(Vector3::Dot(k.tangentOut, k.position - centre), 0, 1e-4f);
    }
  }
}

TEST(SmoothSplineTest, TooFewPointsStaySafe) {
  LogCapture log;
  EXPECT_EQ(MakeSmoothClosedSpline({}).Count(), 0);
  Spline one = MakeSmoothClosedSpline({{1, 2, 0}});
  EXPECT_EQ(one.EvaluatePosition(0.5f), (Vector3{1, 2, 0}));
  // Two points: there and back along one line.
  Spline two = MakeSmoothClosedSpline({{0, 0, 0}, {2, 0, 0}});
  // Two units out and two back make 4, so half the length is the far point.
  EXPECT_NEAR(two.Length(), 4, 1e-4f);
  EXPECT_NEAR(two.EvaluatePosition(0.5f).x, 2, 1e-4f);
}

}  // namespace
}  // namespace engine
