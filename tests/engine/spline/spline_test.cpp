#include "engine/spline/spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/log.h"
#include "tests/engine/spline/track_fixtures.h"

namespace engine {
namespace {

using testing_tracks::CirclePoints;
using testing_tracks::RoundedRectangle;
using testing_tracks::RoundedRectangleLength;

void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

bool IsFinite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Shortest difference of two closed-curve parameters.
float WrappedGap(float a, float b) {
  float d = std::fabs(a - b);
  return std::fmin(d, 1 - d);
}

// Arc length between two parameters, by fine chords.
float ArcBetween(const Spline& s, float t0, float t1) {
  float sum = 0;
  Vector3 prev = s.EvaluatePosition(t0);
  for (int i = 1; i <= 20; ++i) {
    Vector3 next = s.EvaluatePosition(t0 + (t1 - t0) * i / 20.0f);
    sum += Vector3::Distance(prev, next);
    prev = next;
  }
  return sum;
}

// Nearest point by dense sampling, the slow way.
SplineNearest BruteNearest(const Spline& s, Vector3 p) {
  SplineNearest best{s.EvaluatePosition(0), 0};
  for (int i = 1; i <= 20000; ++i) {
    float t = i / 20000.0f;
    Vector3 q = s.EvaluatePosition(t);
    if ((q - p).sqrMagnitude() < (best.point - p).sqrMagnitude()) best = {q, t};
  }
  return best;
}

TEST(SplineTest, RoundedRectangleTrackShape) {
  Spline track = RoundedRectangle(4, 2, 0.4f);
  EXPECT_TRUE(track.closed());
  EXPECT_EQ(track.SegmentCount(), 8);
  // The cubic quarter-circle is within a few parts in ten thousand of a true arc.
  EXPECT_NEAR(track.Length(), RoundedRectangleLength(4, 2, 0.4f), 2e-3f);
  ExpectNear(track.EvaluatePosition(0), {-2, 0.6f, 0});
  ExpectNear(track.EvaluatePosition(1), {-2, 0.6f, 0});
  // Clockwise on screen: up the left side first, then right along the top.
  ExpectNear(track.EvaluateTangent(0), {0, 1, 0});
  float topMiddle = (0.2f * 3.14159265f + 1.6f) / track.Length();  // corner, half the top
  ExpectNear(track.EvaluatePosition(topMiddle), {0, 1, 0}, 2e-3f);
  ExpectNear(track.EvaluateTangent(topMiddle), {1, 0, 0}, 1e-3f);
}

TEST(SplineTest, ParameterRunsEvenlyAlongTheLength) {
  // The rounded rectangle's straight sides have short handles, so the Bezier parameter itself
  // runs far from evenly there; the length table must even it out.
  const Spline tracks[] = {RoundedRectangle(4, 2, 0.4f),
                           MakeSmoothClosedSpline(CirclePoints({1, 2, 0}, 3, 20))};
  for (const Spline& track : tracks) {
    const float step = track.Length() / 100;
    for (int i = 0; i < 100; ++i) {
      EXPECT_NEAR(ArcBetween(track, i / 100.0f, (i + 1) / 100.0f), step, step * 1e-3f) << i;
    }
  }
}

TEST(SplineTest, TangentFollowsTheDirectionOfTravel) {
  Spline circle = MakeSmoothClosedSpline(CirclePoints({0, 0, 0}, 2, 20));
  for (int i = 0; i < 50; ++i) {
    float t = i / 50.0f;
    Vector3 p = circle.EvaluatePosition(t);
    Vector3 tangent = circle.EvaluateTangent(t);
    EXPECT_NEAR(tangent.magnitude(), 1, 1e-5f);
    // The direction in which the position moves...
    Vector3 moved = circle.EvaluatePosition(t + 1e-3f) - circle.EvaluatePosition(t - 1e-3f);
    ExpectNear(tangent, moved.normalized(), 1e-3f);
    // ...which for counter-clockwise points is the radius turned a quarter left (the smooth
    // curve through 20 points leans off a true circle by a few thousandths between them).
    float a = std::atan2(p.y, p.x);
    ExpectNear(tangent, {-std::sin(a), std::cos(a), 0}, 5e-3f);
  }
}

TEST(SplineTest, ClosedCurvesWrapAndOpenCurvesClamp) {
  Spline closed = RoundedRectangle();
  Spline open({{{0, 0, 0}, {}, {1, 0, 0}}, {{3, 0, 0}, {-1, 0, 0}, {}}}, false);
  struct Case {
    float t, same;
  };
  const Case closedCases[] = {{1.25f, 0.25f}, {-0.25f, 0.75f}, {7, 0}, {-3.5f, 0.5f}, {1, 0}};
  for (const Case& c : closedCases) {
    ExpectNear(closed.EvaluatePosition(c.t), closed.EvaluatePosition(c.same));
    ExpectNear(closed.EvaluateTangent(c.t), closed.EvaluateTangent(c.same));
  }
  const Case openCases[] = {{1.25f, 1}, {-0.25f, 0}, {7, 1}};
  for (const Case& c : openCases) {
    ExpectNear(open.EvaluatePosition(c.t), open.EvaluatePosition(c.same));
  }
  ExpectNear(open.EvaluatePosition(0.5f), {1.5f, 0, 0});
  // Impossible parameters land on the start instead of spreading NaN.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (float bad : {nan, inf, -inf}) {
    ExpectNear(closed.EvaluatePosition(bad), closed.EvaluatePosition(0));
    ExpectNear(open.EvaluatePosition(bad), {0, 0, 0});
  }
}

TEST(SplineTest, NearestPointMatchesADenseSearch) {
  const Spline tracks[] = {RoundedRectangle(4, 2, 0.4f), RoundedRectangle(6, 0.6f, 0.5f),
                           MakeSmoothClosedSpline(CirclePoints({0, 0, 0}, 1.5f, 20))};
  for (const Spline& track : tracks) {
    // Points inside, outside, near the middle line between two sides, and off the plane.
    for (int ix = -6; ix <= 6; ++ix) {
      for (int iy = -4; iy <= 4; ++iy) {
        Vector3 p{ix * 0.55f, iy * 0.37f, (ix + iy) % 3 == 0 ? 0.5f : 0.0f};
        SplineNearest fast = track.GetNearestPoint(p);
        SplineNearest slow = BruteNearest(track, p);
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y << "," << p.z);
        EXPECT_NEAR(Vector3::Distance(fast.point, p), Vector3::Distance(slow.point, p), 1e-3f);
        ExpectNear(fast.point, track.EvaluatePosition(fast.t), 2e-3f);
        EXPECT_GE(fast.t, 0.0f);
        EXPECT_LT(fast.t, 1.0f);
      }
    }
  }
}

TEST(SplineTest, NearestPointGivesBackTheParameterOfAPointOnTheCurve) {
  Spline track = RoundedRectangle();
  for (int i = 0; i < 200; ++i) {
    float t = i / 200.0f;
    SplineNearest found = track.GetNearestPoint(track.EvaluatePosition(t));
    EXPECT_LT(WrappedGap(found.t, t), 1e-4f) << t;
    ExpectNear(found.point, track.EvaluatePosition(t), 1e-4f);
  }
}

TEST(SplineTest, NearestPointBesideTheEndsOfAnOpenCurve) {
  Spline open({{{0, 0, 0}, {}, {1, 1, 0}}, {{4, 0, 0}, {-1, 1, 0}, {}}}, false);
  SplineNearest start = open.GetNearestPoint({-1, 0.5f, 0});
  EXPECT_EQ(start.t, 0.0f);
  ExpectNear(start.point, {0, 0, 0});
  SplineNearest end = open.GetNearestPoint({6, -1, 0});
  EXPECT_EQ(end.t, 1.0f);
  ExpectNear(end.point, {4, 0, 0});
  // Out-of-range search settings fall back to the nearest usable ones.
  SplineNearest rough = open.GetNearestPoint({2, 3, 0}, 0, -5);
  EXPECT_TRUE(IsFinite(rough.point));
  EXPECT_NEAR(rough.point.x, 2, 0.05f);
}

TEST(SplineTest, KnotChangesRebuildTheLengthTable) {
  Spline line({{{0, 0, 0}, {}, {}}, {{2, 0, 0}, {}, {}}}, false);
  EXPECT_FLOAT_EQ(line.Length(), 2);
  uint64_t before = line.revision();
  line.AddKnot({{2, 3, 0}, {}, {}});
  EXPECT_NE(line.revision(), before);
  EXPECT_NEAR(line.Length(), 5, 1e-5f);
  ExpectNear(line.EvaluatePosition(0.7f), {2, 1.5f, 0}, 1e-4f);
  line.SetKnot(2, {{2, 4, 0}, {}, {}});
  EXPECT_NEAR(line.Length(), 6, 1e-5f);
  line.SetClosed(true);  // back from (2, 4) to the start
  EXPECT_NEAR(line.Length(), 6 + std::sqrt(20.0f), 1e-4f);
  line.SetKnots({});
  LogCapture log;
  EXPECT_EQ(line.Length(), 0);
  EXPECT_TRUE(log.Contains("no knots"));
}

TEST(SplineTest, KnotRotationTurnsItsTangents) {
  // Handle +x turned a quarter about z points +y.
  BezierKnot turned{{0, 0, 0}, {}, {1, 0, 0}, Quaternion::Euler(0, 0, 90)};
  BezierKnot plain{{0, 0, 0}, {}, {0, 1, 0}};
  BezierKnot end{{3, 0, 0}, {-1, 0, 0}, {}};
  Spline a({turned, end}), b({plain, end});
  EXPECT_FLOAT_EQ(a.Length(), b.Length());
  ExpectNear(a.EvaluatePosition(0.3f), b.EvaluatePosition(0.3f));
  ExpectNear(a.EvaluateTangent(0), {0, 1, 0});
}

TEST(SplineTest, DegenerateKnotsGiveFiniteNeutralValues) {
  LogCapture log;
  // Repeated knots and zero handles: a zero-length segment in the middle and derivatives that
  // vanish at every knot.
  Spline stutter(
      {{{0, 0, 0}, {}, {}}, {{1, 0, 0}, {}, {}}, {{1, 0, 0}, {}, {}}, {{2, 0, 0}, {}, {}}});
  EXPECT_NEAR(stutter.Length(), 2, 1e-5f);
  ExpectNear(stutter.EvaluatePosition(0.5f), {1, 0, 0}, 1e-4f);
  ExpectNear(stutter.EvaluatePosition(0.75f), {1.5f, 0, 0}, 1e-4f);
  for (float t : {0.0f, 0.25f, 0.5f, 0.5001f, 1.0f})
    ExpectNear(stutter.EvaluateTangent(t), {1, 0, 0});
  SplineNearest mid = stutter.GetNearestPoint({1, 0.5f, 0});
  ExpectNear(mid.point, {1, 0, 0}, 1e-4f);
  EXPECT_NEAR(mid.t, 0.5f, 1e-4f);
  // A valid if odd curve is not a content fault.
  EXPECT_TRUE(log.lines().empty());

  // A square with zero handles everywhere still has directions at its corners.
  Spline square(
      {{{0, 0, 0}, {}, {}}, {{1, 0, 0}, {}, {}}, {{1, 1, 0}, {}, {}}, {{0, 1, 0}, {}, {}}}, true);
  // At a corner either side's direction is right, but it must be one of them exactly.
  for (int i = 0; i <= 8; ++i) {
    Vector3 d = square.EvaluateTangent(i / 8.0f);
    EXPECT_NEAR(d.magnitude(), 1, 1e-5f);
    EXPECT_NEAR(std::fabs(d.x) + std::fabs(d.y), 1, 1e-5f) << i;
  }
  ExpectNear(square.EvaluateTangent(0.375f), {0, 1, 0});
}

TEST(SplineTest, CurvesWithoutLengthLogOnceAndStaySafe) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    Spline spline;
    Vector3 position;
  };
  const Case cases[] = {
      {"empty", Spline(), {0, 0, 0}},
      {"one knot", Spline({{{2, 3, 0}, {1, 0, 0}, {1, 0, 0}}}, true), {2, 3, 0}},
      {"all knots in one place",
       Spline({{{5, 5, 0}, {}, {}}, {{5, 5, 0}, {}, {}}}, true),
       {5, 5, 0}},
      {"a knot that is not a number", Spline({{{nan, 1, 0}, {}, {}}}), {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_EQ(c.spline.Length(), 0);
    ExpectNear(c.spline.EvaluatePosition(0.4f), c.position);
    ExpectNear(c.spline.EvaluateTangent(0.4f), {0, 0, 0});
    SplineNearest n = c.spline.GetNearestPoint({9, 9, 9});
    ExpectNear(n.point, c.position);
    EXPECT_EQ(n.t, 0);
    EXPECT_EQ(log.lines().size(), 1u);  // once per change, not once per query
  }
}

TEST(SplineTest, BrokenValuesAreReportedAndContained) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Spline track = RoundedRectangle();
  BezierKnot bad = track.knot(3);
  bad.tangentOut = {nan, 0, 0};
  track.SetKnot(3, bad);
  LogCapture log;
  EXPECT_TRUE(std::isfinite(track.Length()));
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(IsFinite(track.EvaluatePosition(i / 10.0f)));
  EXPECT_TRUE(IsFinite(track.GetNearestPoint({0, 0, 0}).point));
  SplineNearest far = track.GetNearestPoint({nan, 0, 0});
  EXPECT_TRUE(IsFinite(far.point));
  EXPECT_EQ(far.t, 0);
  EXPECT_TRUE(log.Contains("not a finite number"));

  log.Clear();
  track.SetKnot(8, {});
  ExpectNear(track.knot(-1).position, {0, 0, 0});
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(track.Count(), 8);
}

}  // namespace
}  // namespace engine
