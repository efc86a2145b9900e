#pragma once
// The hand's two animations, both on real time: the pulse of a tap target (1 s still, then in
// to 0.8 and back out, without end) and the drag from a card to its drop point; and the stop,
// which shrinks the hand away in 0.2 s.
#include "engine/math/vector.h"
#include "engine/tween/sequence_handle.h"

namespace engine {
class Transform;
}

namespace HandAnimation {

constexpr float kPulsePause = 1.0f;
constexpr float kPulseStep = 0.2f;
constexpr float kPulseScale = 0.8f;
constexpr float kDragTime = 1.5f;
constexpr float kHideTime = 0.2f;

// Any tween of the hand is killed first, so a shrink still running cannot undo the pulse.
engine::SequenceHandle StartPulse(engine::Transform* hand);
// Kills the pulse when it runs and shrinks the hand to 0.
void StopPulse(engine::SequenceHandle& pulse, engine::Transform* hand);
// From `from` (placed there at once) to `to` in 1.5 s, in-out-quad, restarting without end.
void StartDrag(engine::Transform* hand, engine::Vector3 from, engine::Vector3 to);
// Kills every tween of the hand and shrinks it to 0.
void StopDrag(engine::Transform* hand);

// The hand under `canvas`, shrunk away until a step shows it: its fingertip is the object's
// origin, so it points where it is placed and pulses about the tip.
engine::Transform* BuildHand(engine::Transform* canvas);

}  // namespace HandAnimation
