/*
 * Answers world-space queries by fetching the holder's placement, running the query on the local
 * spline and mapping the result out. Length instead measures a transformed copy of the curve and
 * caches the result. Nearest-point queries also need the placement's inverse, to bring the world
 * point into local space.
 */
#include "engine/spline/spline_container.h"

#include <cmath>

#include "engine/base/log.h"

namespace engine {

SplineContainer::SplineContainer(Spline spline, PlacementSource placement)
    : spline_(std::move(spline)), placement_(std::move(placement)) {}

Matrix4x4 SplineContainer::LocalToWorld() const {
  return placement_ ? placement_() : Matrix4x4::identity();
}

Vector3 SplineContainer::EvaluatePosition(float t) const {
  return LocalToWorld().MultiplyPoint(spline_.EvaluatePosition(t));
}

Vector3 SplineContainer::EvaluateTangent(float t) const {
  // Scale in the placement changes the length of a unit vector, so it is normalized again.
  return LocalToWorld().MultiplyVector(spline_.EvaluateTangent(t)).normalized();
}

float SplineContainer::Length() const {
  Matrix4x4 m = LocalToWorld();
  // The revision catches edits made through the mutable spline() accessor, which never touches
  // this cache.
  if (!lengthValid_ || lengthRevision_ != spline_.revision() || lengthPlacement_.m != m.m) {
    // Measured on the mapped control points, so a non-uniform scale is measured exactly too.
    worldLength_ = spline_.Transformed(m).Length();
    lengthPlacement_ = m;
    lengthRevision_ = spline_.revision();
    lengthValid_ = true;
  }
  return worldLength_;
}

SplineNearest SplineContainer::GetNearestPoint(Vector3 worldPoint, int resolution,
                                               int iterations) const {
  Matrix4x4 m = LocalToWorld();
  float det = glm::determinant(m.m);
  if (!std::isfinite(det) || std::fabs(det) < 1e-12f) {
    // A holder scaled to nothing squeezes the whole curve into one point.
    if (!warnedFlat_) {
      Log::Warning("SplineContainer: the holder's placement has no inverse (zero scale?)");
      warnedFlat_ = true;
    }
    return {m.MultiplyPoint(spline_.EvaluatePosition(0)), 0};
  }
  SplineNearest local =
      spline_.GetNearestPoint(m.inverse().MultiplyPoint(worldPoint), resolution, iterations);
  // t is a fraction of the local length, so it needs no mapping.
  return {m.MultiplyPoint(local.point), local.t};
}

}  // namespace engine
