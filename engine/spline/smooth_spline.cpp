/*
 * Turns each point into one knot with mirrored handles for a closed Spline; no points give an
 * empty one.
 */
#include "engine/spline/smooth_spline.h"

namespace engine {

Spline MakeSmoothClosedSpline(const std::vector<Vector3>& points) {
  const size_t n = points.size();
  std::vector<BezierKnot> knots;
  knots.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    // Adding n first keeps the unsigned index from wrapping at i = 0.
    Vector3 prev = points[(i + n - 1) % n];
    Vector3 next = points[(i + 1) % n];
    Vector3 handle = (next - prev) / 6.0f;
    knots.push_back({points[i], -handle, handle, Quaternion::identity()});
  }
  return Spline(std::move(knots), true);
}

}  // namespace engine
