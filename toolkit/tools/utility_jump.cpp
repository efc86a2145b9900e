/*
 * Moves a transform along an arc by tweening a plain number from 0 to 1 and computing the position
 * afresh from it at each step. The world and local variants differ in which position they read and
 * write; both take the curve from CalcJumpVector.
 */
#include "toolkit/tools/utility.h"

#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace Tools {

engine::Vector3 Utility::CalcJumpVector(engine::Vector3 from, engine::Vector3 to, float time,
                                        engine::Vector3 upVector, float jumpHeight) {
  float length = upVector.magnitude();
  // A vector this short is not divided by its length, so the move stays straight instead of
  // dividing by about zero.
  engine::Vector3 up = length > 1e-5f ? upVector / length : engine::Vector3::zero();
  // For jumpHeight 2, time 0.25 lifts by 0.75 * 2 = 1.5, time 0.5 by the full 2, and both ends by
  // 0.
  float lift = (4 * time - 4 * time * time) * jumpHeight;
  return from + (to - from) * time + up * lift;
}

engine::TweenHandle Utility::DOVectorJump(engine::Transform* transform, engine::Vector3 endValue,
                                          engine::Vector3 upVector, float jumpHeight,
                                          float duration) {
  if (!transform) return {};
  // Read once, since the transform's own position changes as the tween runs.
  const engine::Vector3 start = transform->position();
  engine::Ref<engine::Transform> target(transform);
  return engine::Tween::To<float>(
      transform, [] { return 0.0f; },
      [=](float t) {
        if (target) target->SetPosition(CalcJumpVector(start, endValue, t, upVector, jumpHeight));
      },
      1.0f, duration);
}

engine::TweenHandle Utility::DOLocalVectorJump(engine::Transform* transform,
                                               engine::Vector3 endValue, engine::Vector3 upVector,
                                               float jumpHeight, float duration) {
  if (!transform) return {};
  const engine::Vector3 start = transform->localPosition();
  engine::Ref<engine::Transform> target(transform);
  return engine::Tween::To<float>(
      transform, [] { return 0.0f; },
      [=](float t) {
        if (target) {
          target->SetLocalPosition(CalcJumpVector(start, endValue, t, upVector, jumpHeight));
        }
      },
      1.0f, duration);
}

}  // namespace Tools
