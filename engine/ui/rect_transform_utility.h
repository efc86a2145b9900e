#pragma once
// Conversions between screen pixels (from the bottom-left) and rectangles. The camera is the
// canvas's camera; null means an overlay canvas, whose world units are screen pixels.
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class RectTransformUtility {
 public:
  // The point of the rectangle's plane under the screen point. False when the plane is seen
  // edge-on or the rectangle is scaled to nothing.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                 const Camera* cam, Vector3& worldPoint);
  // The same point in the rectangle's local space (pivot at the origin).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                 const Camera* cam, Vector2& localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                           const Camera* cam);
  static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 worldPoint);
};

}  // namespace engine::ui
