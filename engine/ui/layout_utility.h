#pragma once
// Reads the layout sizes of an object from all its enabled layout elements: the highest
// priority with an opinion wins, ties take the largest value.
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class LayoutUtility {
 public:
  static float GetMinWidth(const RectTransform* rect);
  static float GetPreferredWidth(const RectTransform* rect);
  static float GetFlexibleWidth(const RectTransform* rect);
  static float GetMinHeight(const RectTransform* rect);
  static float GetPreferredHeight(const RectTransform* rect);
  static float GetFlexibleHeight(const RectTransform* rect);
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  // True when an enabled ILayoutIgnorer on the object asks to be left out.
  static bool IgnoresLayout(const GameObject* go);
};

}  // namespace engine::ui
