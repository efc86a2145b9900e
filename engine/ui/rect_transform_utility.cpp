/*
 * Converts between screen points and rectangles by meeting a ray with the rectangle's plane. The
 * world point feeds the local point, which in turn feeds the containment test, so a failure at any
 * stage makes the later ones return false. A null camera means that screen and world x and y are
 * the same.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

namespace engine::ui {
namespace {
bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                              Vector2 screenPoint,
                                                              const Camera* cam,
                                                              Vector3& worldPoint) {
  if (!rect) return false;
  const Vector3 scale = rect->lossyScale();
  // Scaled to nothing: it covers no point (a control shrunk to 0 cannot be hit).
  if (std::fabs(scale.x) < 1e-7f || std::fabs(scale.y) < 1e-7f) return false;
  Vector3 origin, dir;
  if (cam) {
    origin = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    dir = cam->transform()->forward();
  } else {
    origin = {screenPoint.x, screenPoint.y, 0};
    dir = Vector3::forward();
  }
  const Vector3 normal = rect->TransformDirection(Vector3::forward());
  const float denom = Vector3::Dot(dir, normal);
  // A ray running along the plane never meets it, and the division below would blow up.
  if (std::fabs(denom) < 1e-6f) return false;
  // With the origin at z 0, the rectangle at z 5 and both directions (0, 0, 1), t is 5 / 1 = 5.
  const float t = Vector3::Dot(rect->position() - origin, normal) / denom;
  worldPoint = origin + dir * t;
  // worldPoint has been written even when this returns false, so use it only on success.
  return Finite(worldPoint);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              Vector2 screenPoint,
                                                              const Camera* cam,
                                                              Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
  const Vector3 local = rect->InverseTransformPoint(world);
  // The inverse transform can overflow on a tiny scale even from a finite world point. localPoint
  // stays untouched on failure.
  if (!Finite(local)) return false;
  localPoint = {local.x, local.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        Vector2 screenPoint, const Camera* cam) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
  // Testing in local space lets a rotated or scaled rectangle be checked as a plain axis-aligned
  // one.
  return rect->rect().Contains(local);
}

// Depth is dropped, so the result does not tell whether the point lies in front of the camera.
Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 worldPoint) {
  if (!cam) return {worldPoint.x, worldPoint.y};
  const Vector3 s = cam->WorldToScreenPoint(worldPoint);
  return {s.x, s.y};
}

}  // namespace engine::ui
