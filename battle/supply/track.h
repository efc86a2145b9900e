#pragma once
// One closed path of a level on which carts run, with joint markers where it meets the
// essence hub's connectors. Positions on it are the curve parameter 0..1 along its length.
#include <memory>
#include <vector>

#include "battle/shop/droppable.h"
#include "engine/scene/world.h"
#include "toolkit/tools/spline_container_component.h"

class Track : public engine::Component {
 public:
  engine::Ref<Tools::SplineContainerComponent> splineHolder;
  // Each direct child is one joint: a line of two points (in the curve's own space), one end
  // at the hub's connector, the other on the track.
  engine::Ref<engine::Transform> jointHolderT;

  Tools::SplineContainerComponent* SplineHolder() const { return splineHolder.get(); }
  ::Droppable* Droppable() const { return droppable_.get(); }

  // The curve parameter of each joint, in child order, each in [0, 1).
  std::vector<float> GetPathJoints() const;
  void SetDroppableStatus(bool droppableStatus, bool inRange);

  void Awake() override;

 private:
  std::unique_ptr<::Droppable> droppable_;
};
