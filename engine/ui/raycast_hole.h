#pragma once
// A hole in a blocker: taps inside it pass through to whatever lies below (other UI or the
// scene). The hole is centred on the object's rectangle and moves with it.
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/ui/raycast_filter.h"

namespace engine::ui {

class RaycastHole : public Component, public ICanvasRaycastFilter {
 public:
  Vector2 holeSize{200, 200};  // local units
  bool circular = true;        // an ellipse inside holeSize; else the rectangle itself

  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
};

}  // namespace engine::ui
