#pragma once
// Making and controlling tweens in the current world.
//
//   auto t = Tween::Move(tr, {1, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetUpdate(true);
//   Tween::Kill(tr);            // ends tr's tweens where they are, no OnComplete
//   Tween::Complete(tr);        // jumps them to their end and fires OnComplete
//
// Transform tweens take the transform as their target: they end quietly (OnKill only) once it
// is destroyed. Tweens that name no ease use kDefaultEase; sequences are not eased unless asked.
// Other layers add their own property tweens with Tween::To in their folders, e.g.
//   TweenHandle Fade(CanvasGroup* g, float to, float d) {
//     return Tween::To<float>(g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); },
//                             to, d);
//   }
// (the getter and setter only run while the target is alive).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/tween/property_tween.h"
#include "engine/tween/sequence_handle.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class Object;
class Transform;

// How a rotation tween reaches its end angles.
enum class RotateMode {
  Shortest,  // each axis turns the short way (at most 180 degrees)
  Full,      // the angles as given, so 0 to 360 is a whole turn
};

namespace Tween {

// Registers a made tween in the current world (the building block of every factory).
TweenHandle Add(std::unique_ptr<TweenCore> tween, float duration, const Object* target);

// A tween of any property through a getter and a setter; `target` may be null.
template <class T, class Getter, class Setter>
TweenHandle To(const Object* target, Getter getter, Setter setter, std::type_identity_t<T> end,
               float duration) {
  return Add(std::make_unique<PropertyTween<T, Getter, Setter>>(std::move(getter),
                                                                std::move(setter), end),
             duration, target);
}

// A value from `from` to `to`, handed to `onValue` at every step (float, int, Vector2, Vector3,
// Color, ...). No target: link one with SetTarget to end it with an object.
template <class T>
TweenHandle Value(T from, std::type_identity_t<T> to, float duration,
                  std::function<void(std::type_identity_t<T>)> onValue) {
  return To<T>(
      nullptr, [from] { return from; },
      [fn = std::move(onValue)](T v) {
        if (fn) fn(v);
      },
      to, duration);
}

// Calls `fn` after `delay` seconds (a tween: kill, complete and ids work on it).
TweenHandle DelayedCall(float delay, std::function<void()> fn, bool realTime = false);

SequenceHandle Sequence();

// ---- transforms ----
TweenHandle Move(Transform* t, Vector3 end, float duration);
TweenHandle MoveX(Transform* t, float end, float duration);
TweenHandle MoveY(Transform* t, float end, float duration);
TweenHandle MoveZ(Transform* t, float end, float duration);
TweenHandle LocalMove(Transform* t, Vector3 end, float duration);
TweenHandle LocalMoveX(Transform* t, float end, float duration);
TweenHandle LocalMoveY(Transform* t, float end, float duration);
TweenHandle LocalMoveZ(Transform* t, float end, float duration);
// Euler angles in degrees (a 2D turn is (0, 0, z)).
TweenHandle Rotate(Transform* t, Vector3 endEuler, float duration,
                   RotateMode mode = RotateMode::Shortest);
TweenHandle LocalRotate(Transform* t, Vector3 endEuler, float duration,
                        RotateMode mode = RotateMode::Shortest);
// Local scale.
TweenHandle Scale(Transform* t, float end, float duration);
TweenHandle Scale(Transform* t, Vector3 end, float duration);
TweenHandle ScaleX(Transform* t, float end, float duration);
TweenHandle ScaleY(Transform* t, float end, float duration);
TweenHandle ScaleZ(Transform* t, float end, float duration);

// ---- effects (all end exactly where they started, except the jump) ----
// A push by `punch` that swings back past the start and settles: `vibrato` rebounds after the
// first push, each `elasticity` (0..1) as far as the push, all fading to nothing. Local
// position, local Euler angles, local scale.
TweenHandle PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                          float elasticity = 1, bool snapping = false);
TweenHandle PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                          float elasticity = 1);
TweenHandle PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                       float elasticity = 1);
// Random offsets up to `strength` per axis, `vibrato` of them over the duration, each turning
// back from the last by 180 degrees give or take `randomness` degrees (0..180); with `fadeOut`
// they shrink towards the end.
struct ShakeSettings {
  int vibrato = 10;
  float randomness = 90;
  bool snapping = false;
  bool fadeOut = true;
};
TweenHandle ShakePosition(Transform* t, float duration, Vector3 strength,
                          ShakeSettings settings = {});
TweenHandle ShakePosition(Transform* t, float duration, float strength,
                          ShakeSettings settings = {});
TweenHandle ShakeRotation(Transform* t, float duration, Vector3 strength,
                          ShakeSettings settings = {});
TweenHandle ShakeRotation(Transform* t, float duration, float strength,
                          ShakeSettings settings = {});
TweenHandle ShakeScale(Transform* t, float duration, Vector3 strength, ShakeSettings settings = {});
TweenHandle ShakeScale(Transform* t, float duration, float strength, ShakeSettings settings = {});
// A straight move to `end` while `jumps` parabolic arcs of height `jumpPower` rise along world
// up; lands exactly on `end`. SetRelative makes `end` an offset.
TweenHandle Jump(Transform* t, Vector3 end, float jumpPower, int jumps, float duration,
                 bool snapping = false);
TweenHandle LocalJump(Transform* t, Vector3 end, float jumpPower, int jumps, float duration,
                      bool snapping = false);

// ---- control; each returns how many tweens it ended ----
// A tween nested in a sequence takes its whole sequence with it.
int Kill(const Object* target, bool complete = false);
int Complete(const Object* target);
int Kill(const std::string& id, bool complete = false);
int Kill(int id, bool complete = false);
int Complete(const std::string& id);
int Complete(int id);
int KillAll(bool complete = false);
bool IsTweening(const Object* target);

}  // namespace Tween
}  // namespace engine
