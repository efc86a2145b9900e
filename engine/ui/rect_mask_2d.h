#pragma once
// Clips the drawing of everything under it to its rectangle, and turns down taps outside it
// (the viewport of a scroll view). Rectangles are taken as axis-aligned on screen.
#include "engine/scene/component.h"
#include "engine/ui/raycast_filter.h"

namespace engine::ui {

class RectMask2D : public Component, public ICanvasRaycastFilter {
 public:
  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
};

}  // namespace engine::ui
