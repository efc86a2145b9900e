#include "tutorials/hand_animation.h"

#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

using engine::Ease;
namespace Tween = engine::Tween;

namespace HandAnimation {

engine::SequenceHandle StartPulse(engine::Transform* hand) {
  if (!hand) return {};
  Tween::Kill(hand);
  hand->SetLocalScale(engine::Vector3(1, 1, 1));
  engine::SequenceHandle pulse = Tween::Sequence();
  pulse.AppendInterval(kPulsePause)
      .Append(Tween::Scale(hand, kPulseScale, kPulseStep).SetEase(Ease::OutExpo))
      .Append(Tween::Scale(hand, 1.0f, kPulseStep).SetEase(Ease::InExpo))
      .SetLoops(-1, engine::LoopType::Restart)
      .SetUpdate(true);
  return pulse;
}

void StopPulse(engine::SequenceHandle& pulse, engine::Transform* hand) {
  if (pulse.IsActive()) pulse.Kill();
  pulse = {};
  if (hand) Tween::Scale(hand, 0.0f, kHideTime).SetUpdate(true);
}

void StartDrag(engine::Transform* hand, engine::Vector3 from, engine::Vector3 to) {
  if (!hand) return;
  Tween::Kill(hand);
  hand->SetLocalScale(engine::Vector3(1, 1, 1));
  hand->SetPosition(from);
  Tween::Move(hand, to, kDragTime)
      .SetEase(Ease::InOutQuad)
      .SetLoops(-1, engine::LoopType::Restart)
      .SetUpdate(true);
}

void StopDrag(engine::Transform* hand) {
  if (!hand) return;
  Tween::Kill(hand);
  Tween::Scale(hand, 0.0f, kHideTime).SetUpdate(true);
}

}  // namespace HandAnimation
