/*
 * Turns a 2D trigger contact into a short shake directed away from the object that entered, with
 * the height difference ignored.
 */
#include "toolkit/tools/shake_on_trigger.h"

#include "engine/physics2d/collider2d.h"
#include "engine/tween/tween.h"

namespace Quorlin::Utils {

void ShakeOnTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other) OnTriggerEnter(other->transform());
}

void ShakeOnTrigger::OnTriggerEnter(const engine::Transform* other) {
  if (!other) return;
  const engine::Vector3 self = transform()->position();
  const engine::Vector3 from = other->position();
  const engine::Vector3 d(self.x - from.x, 0, self.z - from.z);
  // Finishing the earlier shake first keeps a displaced position from becoming the new shake's
  // start.
  engine::Tween::Complete(transform());
  const float length = d.magnitude();
  // An offset of (3, 0, 4) has length 5 and gives (0.6, 0, 0.8), so power 0.2 shakes by (0.12, 0,
  // 0.16). The threshold avoids dividing by a length near zero.
  const engine::Vector3 n = length > 1e-5f ? d / length : engine::Vector3::zero();
  engine::Tween::ShakeSettings settings;
  settings.vibrato = VibrateCount;
  settings.randomness = 90;
  settings.snapping = false;
  settings.fadeOut = true;
  engine::Tween::ShakePosition(transform(), ShakeDuration, n * ShakePower, settings);
}

}  // namespace Quorlin::Utils
