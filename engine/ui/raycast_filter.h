#pragma once
// A component that can turn down a UI raycast at a point: a canvas group that does not block,
// a mask outside its rectangle, a blocker's see-through hole.
#include "engine/math/vector.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace engine::ui
