#pragma once
// Curves shared by the spline tests.
#include <cmath>
#include <vector>

#include "engine/spline/smooth_spline.h"

namespace engine::testing_tracks {

// A rounded rectangle as the level editor lays out tracks: 8 knots, clockwise on screen from
// the top of the left side, quarter-circle corners of radius r (handles 0.5523 r).
inline Spline RoundedRectangle(float width = 4, float height = 2, float radius = 0.4f) {
  const float w = width / 2, h = height / 2, r = std::fmin(radius, std::fmin(w, h));
  const float k = r * 0.5523f;
  struct Row {
    float x, y, inX, inY, outX, outY;
  };
  const Row rows[] = {
      {-w, h - r, 0, -k, 0, k}, {r - w, h, -k, 0, k, 0},  {w - r, h, -k, 0, k, 0},
      {w, h - r, 0, k, 0, -k},  {w, r - h, 0, k, 0, -k},  {w - r, -h, k, 0, -k, 0},
      {r - w, -h, k, 0, -k, 0}, {-w, r - h, 0, -k, 0, k},
  };
  std::vector<BezierKnot> knots;
  for (const Row& row : rows) {
    knots.push_back({{row.x, row.y, 0}, {row.inX, row.inY, 0}, {row.outX, row.outY, 0}});
  }
  return Spline(std::move(knots), true);
}

inline float RoundedRectangleLength(float width, float height, float radius) {
  return 2 * (width - 2 * radius) + 2 * (height - 2 * radius) + 2 * 3.14159265f * radius;
}

// `count` points counter-clockwise on a circle, starting on the +x side.
inline std::vector<Vector3> CirclePoints(Vector3 centre, float radius, int count) {
  std::vector<Vector3> points;
  for (int i = 0; i < count; ++i) {
    float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(count);
    points.push_back(centre + Vector3{radius * std::cos(a), radius * std::sin(a), 0});
  }
  return points;
}

}  // namespace engine::testing_tracks
