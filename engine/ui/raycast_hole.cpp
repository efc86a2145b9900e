/*
 * Maps the screen point into the rectangle's plane and turns the raycast down inside the hole;
 * without a usable point or hole size, the blocker stays solid.
 */
#include "engine/ui/raycast_hole.h"

#include "engine/ui/rect_transform_utility.h"

namespace engine::ui {

bool RaycastHole::IsRaycastLocationValid(Vector2 screenPoint, const Camera* cam) const {
  const RectTransform* rt = GetRectTransform(this);
  Vector2 local;
  if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, cam, local))
    return true;
  const Vector2 d = local - rt->rect().center();
  const float hx = holeSize.x / 2, hy = holeSize.y / 2;
  if (hx <= 0 || hy <= 0) return true;
  // With a 200 by 200 hole, d = (80, 80) gives 0.64 + 0.64 = 1.28: outside the ellipse, yet inside
  // the rectangle.
  const bool inside = circular ? (d.x * d.x) / (hx * hx) + (d.y * d.y) / (hy * hy) <= 1
                               : (d.x >= -hx && d.x <= hx && d.y >= -hy && d.y <= hy);
  return !inside;
}

}  // namespace engine::ui
