#pragma once
// A track's curve held by a scene object: the curve lives in the object's local space and follows
// the object's current placement, so moving, turning or scaling the object moves the curve.
#include "engine/scene/world.h"
#include "engine/spline/spline_container.h"

namespace Tools {

class SplineContainerComponent : public engine::Component {
 public:
  SplineContainerComponent() {
    container.SetPlacement([this] { return transform()->localToWorldMatrix(); });
  }

  engine::SplineContainer container;
};

}  // namespace Tools
