/*
 * Animates a hand transform through tweens on its scale and position. A start kills what runs on
 * the hand and sets its scale back to 1, since a stop leaves it shrunk to 0. The caller must keep
 * the pulse's handle for StopPulse, while StopDrag finds its tween through the hand itself.
 */
#include "tutorials/hand_animation.h"

#include "battle/ui/ui_parts.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

using engine::Ease;
namespace Tween = engine::Tween;

namespace HandAnimation {

engine::SequenceHandle StartPulse(engine::Transform* hand) {
  if (!hand) return {};
  Tween::Kill(hand);
  hand->SetLocalScale(engine::Vector3(1, 1, 1));
  // The press in (out-expo) and the release (in-expo) as one step of the sequence: two steps
  // on the same scale would each write their start when the round restarts.
  engine::Ref<engine::Transform> handRef(hand);
  auto press = [handRef](float p) {
    if (!handRef) return;
    const float dip = 1 - kPulseScale;
    // With a dip of 0.2 the scale falls from 1 to 0.8 at p = 0.5, where the second half takes over
    // from the same value, and is back at 1 for p = 1.
    const float s = p < 0.5f ? 1 - dip * engine::Evaluate(Ease::OutExpo, p * 2)
                             : kPulseScale + dip * engine::Evaluate(Ease::InExpo, p * 2 - 1);
    handRef->SetLocalScale(engine::Vector3(s, s, s));
  };
  engine::SequenceHandle pulse = Tween::Sequence();
  // One round lasts 1 + 2 * 0.2 = 1.4 s.
  pulse.AppendInterval(kPulsePause)
      .Append(
          Tween::Value<float>(0, 1, 2 * kPulseStep, press).SetTarget(hand).SetEase(Ease::Linear))
      .SetLoops(-1, engine::LoopType::Restart)
      .SetUpdate(true);
  return pulse;
}

void StopPulse(engine::SequenceHandle& pulse, engine::Transform* hand) {
  if (pulse.IsActive()) pulse.Kill();
  // Emptied so that a second stop finds no pulse to kill.
  pulse = {};
  if (hand) Tween::Scale(hand, 0.0f, kHideTime).SetUpdate(true);
}

void StartDrag(engine::Transform* hand, engine::Vector3 from, engine::Vector3 to) {
  if (!hand) return;
  Tween::Kill(hand);
  hand->SetLocalScale(engine::Vector3(1, 1, 1));
  // Set before the move is made, as the tween starts from the current position.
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

engine::Transform* BuildHand(engine::Transform* canvas) {
  constexpr float kHandSize = 170;
  engine::ui::RectTransform* hand = BattleUi::Rect("TutorialHand", canvas, {0, 0}, {0, 0});
  // Shifted 20.4 right and 76.5 down, so the fingertip and not the picture's middle falls on the
  // parent's origin.
  engine::ui::RectTransform* picture = BattleUi::Rect(
      "Picture", hand, {kHandSize * 0.12f, -kHandSize * 0.45f}, {kHandSize, kHandSize});
  // The picture lies over the control it points at, so it must let taps through.
  BattleUi::Panel(picture, "tutorial_hand", engine::Color::white())->raycastTarget = false;
  hand->SetLocalScale(engine::Vector3(0, 0, 0));
  return hand;
}

}  // namespace HandAnimation
