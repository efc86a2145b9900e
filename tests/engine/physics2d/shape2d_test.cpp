/*
 * Checks the geometry of Shape2D on its own, without a world: overlaps, bounds, point tests and
 * rays for circles and boxes. Two tables hold named cases, and the name is printed when a row
 * fails. Many rows sit just to one side of a limit, so a small error in the distance or the axes
 * changes the answer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics2d/shape2d.h"

using namespace engine;

namespace {

// Builds a box from its centre, half sizes and a counter-clockwise angle. The second axis is the
// first turned by 90 degrees: at 90 degrees they are (0, 1) and (-1, 0).
Shape2D Box(Vector2 c, Vector2 half, float degrees = 0) {
  float r = degrees * 3.14159265f / 180.0f;
  Vector2 ax{std::cos(r), std::sin(r)};
  return Shape2D::Box(c, ax, {-ax.y, ax.x}, half);
}

struct OverlapCase {
  const char* what;
  Shape2D a, b;
  bool overlaps;
};

TEST(Shape2D, OverlapTable) {
  // Touching counts as overlap. In the corner row the gap is sqrt(0.6^2 + 0.6^2) = 0.85, more than
  // the radius of 0.8. In the separated row the centres are 3.25 apart along the diagonal, more
  // than 1.41 + 1.
  const OverlapCase cases[] = {
      {"circles apart", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({2.1f, 0}, 1), false},
      {"circles touching", Shape2D::Circle({0, 0}, 1), Shape2D::Circle({2, 0}, 1), true},
      {"circle inside circle", Shape2D::Circle({0, 0}, 5), Shape2D::Circle({1, 1}, 0.1f), true},
      {"circle near box side", Shape2D::Circle({1.5f, 0}, 0.6f), Box({0, 0}, {1, 1}), true},
      // Near the corner the bounds overlap but the rounded distance does not.
      {"circle off box corner", Shape2D::Circle({1.6f, 1.6f}, 0.8f), Box({0, 0}, {1, 1}), false},
      // Turned 45 degrees the same box reaches 1.41 along the diagonal... but not along x.
      {"circle by turned box corner", Shape2D::Circle({1.6f, 0}, 0.3f), Box({0, 0}, {1, 1}, 45),
       true},
      {"circle by turned box side", Shape2D::Circle({1.2f, 1.2f}, 0.3f), Box({0, 0}, {1, 1}, 45),
       false},
      {"boxes apart", Box({0, 0}, {1, 1}), Box({2.5f, 0}, {1, 1}), false},
      {"boxes touching", Box({0, 0}, {1, 1}), Box({2, 0}, {1, 1}), true},
      // Axis-aligned bounds overlap; the separating axis is the turned box's own.
      {"turned boxes separated", Box({0, 0}, {1, 1}), Box({2.3f, 2.3f}, {1, 1}, 45), false},
      {"turned boxes crossing", Box({0, 0}, {2, 0.2f}), Box({0, 0}, {2, 0.2f}, 90), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps) << c.what;
    // Mixed pairs must give the same answer from either side.
    EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps) << c.what << " (swapped)";
    if (c.overlaps) {
      // If bounds missed part of a shape, a quick test on them would discard a real overlap.
      EXPECT_TRUE(c.a.bounds().Overlaps(c.b.bounds())) << c.what << ": bounds must cover shapes";
    }
  }
}

TEST(Shape2D, TurnedBoxBoundsAndPoints) {
  Shape2D b = Box({1, 1}, {2, 0.5f}, 90);
  Bounds2D bb = b.bounds();
  // Turned by 90 degrees, the half sizes swap: x runs from 0.5 to 1.5 and y from -1 to 3.
  EXPECT_NEAR(bb.min.x, 0.5f, 1e-5f);
  EXPECT_NEAR(bb.max.y, 3.0f, 1e-5f);
  EXPECT_TRUE(b.ContainsPoint({1, 2.9f}));
  EXPECT_FALSE(b.ContainsPoint({2.9f, 1}));
}

struct RayCase {
  const char* what;
  Shape2D shape;
  Vector2 origin, direction;
  float maxDistance;
  bool hits;
  float distance;
  Vector2 normal;
};

TEST(Shape2D, RaycastTable) {
  // A ray that starts inside a shape hits at distance 0 with a normal against its direction. The
  // near edge of the circle ahead is at 4, so a limit of 3.9 misses it. The turned corner lies at
  // 3 - 1.41 = 1.59.
  const RayCase cases[] = {
      {"circle ahead", Shape2D::Circle({5, 0}, 1), {0, 0}, {1, 0}, 10, true, 4, {-1, 0}},
      {"circle behind", Shape2D::Circle({-5, 0}, 1), {0, 0}, {1, 0}, 10, false, 0, {}},
      {"circle too far", Shape2D::Circle({5, 0}, 1), {0, 0}, {1, 0}, 3.9f, false, 0, {}},
      {"circle missed", Shape2D::Circle({5, 2}, 1), {0, 0}, {1, 0}, 10, false, 0, {}},
      {"start in circle", Shape2D::Circle({0, 0}, 1), {0.5f, 0}, {0, 1}, 10, true, 0, {0, -1}},
      {"box from below", Box({0, 5}, {1, 1}), {0, 0}, {0, 1}, 10, true, 4, {0, -1}},
      {"turned box corner",
       Box({3, 0}, {1, 1}, 45),
       {0, 0},
       {1, 0},
       10,
       true,
       3 - std::sqrt(2.f),
       {-0.7071f, 0.7071f}},
      {"parallel beside box", Box({0, 5}, {1, 1}), {2, 0}, {0, 1}, 10, false, 0, {}},
      {"start in box", Box({0, 0}, {1, 1}), {0, 0}, {1, 0}, 10, true, 0, {-1, 0}},
  };
  for (const auto& c : cases) {
    float d = -1;
    Vector2 n;
    ASSERT_EQ(c.shape.Raycast(c.origin, c.direction, c.maxDistance, d, n), c.hits) << c.what;
    // For a miss, the distance and normal in the row are only fillers.
    if (!c.hits) continue;
    EXPECT_NEAR(d, c.distance, 1e-4f) << c.what;
    // Either corner normal is a fair answer for a ray that meets a corner exactly.
    if (std::string(c.what) != "turned box corner") {
      EXPECT_NEAR(n.x, c.normal.x, 1e-4f) << c.what;
      EXPECT_NEAR(n.y, c.normal.y, 1e-4f) << c.what;
    }
  }
}

}  // namespace
