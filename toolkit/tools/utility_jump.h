#pragma once
// Jump tweens: a straight move to a point while rising along a chosen up direction and coming
// down again (one arc, highest at the middle).
#include "engine/math/vector.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_handle.h"

namespace Tools {

class UtilityJump {
 public:
  // From the transform's world (local) position at the call to `endValue`, arcing
  // `jumpHeight` along `upVector`; a float tween 0 to 1 with the default ease, open to further
  // settings.
  static engine::TweenHandle DOVectorJump(engine::Transform* transform, engine::Vector3 endValue,
                                          engine::Vector3 upVector, float jumpHeight,
                                          float duration);
  static engine::TweenHandle DOLocalVectorJump(engine::Transform* transform,
                                               engine::Vector3 endValue, engine::Vector3 upVector,
                                               float jumpHeight, float duration);

  // The point at `time` (0..1, unclamped) of the arc: lift (4t - 4t^2) * jumpHeight along the
  // normalised up vector (none when it is near zero).
  static engine::Vector3 CalcJumpVector(engine::Vector3 from, engine::Vector3 to, float time,
                                        engine::Vector3 upVector, float jumpHeight);
};

}  // namespace Tools
