/*
 * Wraps a glm matrix so that placements can be chained, undone and applied to points or
 * directions; in a * b, b acts first.
 */
#pragma once
// A 4x4 affine placement: translation, rotation, scale. Column-major, like glm.
#include <glm/glm.hpp>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

struct Matrix4x4 {
  glm::mat4 m{1.0f};

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  Matrix4x4 inverse() const { return {glm::inverse(m)}; }
  Matrix4x4 operator*(const Matrix4x4& o) const { return {m * o.m}; }
  Vector3 MultiplyPoint(Vector3 p) const {
    // w = 1 lets the translation take part.
    glm::vec4 r = m * glm::vec4(p.x, p.y, p.z, 1.0f);
    return {r.x, r.y, r.z};
  }
  Vector3 MultiplyVector(Vector3 v) const {
    // w = 0 leaves the translation out, as suits a direction.
    glm::vec4 r = m * glm::vec4(v.x, v.y, v.z, 0.0f);
    return {r.x, r.y, r.z};
  }
};

}  // namespace engine
