#pragma once
// One cubic Bezier segment: the four control points between two knots.
#include "engine/math/vector.h"

namespace engine {

struct CubicBezier {
  Vector3 p0, p1, p2, p3;

  Vector3 Position(float u) const {
    const float v = 1 - u;
    return p0 * (v * v * v) + p1 * (3 * v * v * u) + p2 * (3 * v * u * u) + p3 * (u * u * u);
  }
  // Derivative with respect to u.
  Vector3 Derivative(float u) const {
    const float v = 1 - u;
    return (p1 - p0) * (3 * v * v) + (p2 - p1) * (6 * v * u) + (p3 - p2) * (3 * u * u);
  }
  Vector3 SecondDerivative(float u) const {
    return (p2 - p1 * 2 + p0) * (6 * (1 - u)) + (p3 - p2 * 2 + p1) * (6 * u);
  }
};

}  // namespace engine
