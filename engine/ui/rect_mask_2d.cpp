/*
 * Accepts a raycast only where the screen point falls within the object's own rectangle; without a
 * rect transform it accepts none.
 */
#include "engine/ui/rect_mask_2d.h"

#include "engine/ui/rect_transform_utility.h"

namespace engine::ui {

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* cam) const {
  return RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(this), screenPoint,
                                                            cam);
}

}  // namespace engine::ui
