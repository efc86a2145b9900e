#pragma once
// One knot of a cubic Bezier spline.
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

// Tangents are offsets from the knot to its handles, given in the knot's own frame (turned by
// `rotation`). `tangentIn` points back toward the previous knot, `tangentOut` toward the next, so
// a smooth knot has tangentIn = -tangentOut.
struct BezierKnot {
  Vector3 position;
  Vector3 tangentIn;
  Vector3 tangentOut;
  Quaternion rotation = Quaternion::identity();

  constexpr bool operator==(const BezierKnot&) const = default;
};

}  // namespace engine
