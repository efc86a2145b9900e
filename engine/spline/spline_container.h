#pragma once
// A spline placed in the world by its holder object. The curve stays in local space; the
// holder's current local-to-world placement is asked for on each query, so moving the holder
// moves the curve. With no placement source the holder sits at the origin, unrotated, unscaled.
#include <functional>

#include "engine/math/matrix.h"
#include "engine/spline/spline.h"

namespace engine {

class SplineContainer {
 public:
  using PlacementSource = std::function<Matrix4x4()>;

  SplineContainer() = default;
  explicit SplineContainer(Spline spline, PlacementSource placement = nullptr);

  // The holder's main curve, in local space.
  Spline& spline() { return spline_; }
  const Spline& spline() const { return spline_; }
  void SetPlacement(PlacementSource placement) { placement_ = std::move(placement); }
  Matrix4x4 LocalToWorld() const;

  // t runs evenly along the local length, as in Spline. World positions and directions.
  Vector3 EvaluatePosition(float t) const;
  Vector3 EvaluateTangent(float t) const;
  // Length in world units, so it grows with the holder's scale.
  float Length() const;

  // The world point nearest to `worldPoint`, searched in local space (exact under moves,
  // rotations and uniform scale), with the curve parameter of that point.
  SplineNearest GetNearestPoint(Vector3 worldPoint, int resolution = Spline::kDefaultResolution,
                                int iterations = Spline::kDefaultIterations) const;

 private:
  Spline spline_;
  PlacementSource placement_;

  // World length for the last placement and curve revision it was measured with.
  mutable bool lengthValid_ = false;
  mutable Matrix4x4 lengthPlacement_;
  mutable uint64_t lengthRevision_ = 0;
  mutable float worldLength_ = 0;
  mutable bool warnedFlat_ = false;
};

}  // namespace engine
