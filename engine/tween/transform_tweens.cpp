// Property tweens of a Transform: position (world and local, whole or one axis), rotation as
// Euler angles and local scale.
#include "engine/base/log.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace engine {
namespace Tween {
namespace {

using Axis = int;  // 0 x, 1 y, 2 z

// The empty handle lets a caller's chained settings run on as no-ops instead of crashing.
TweenHandle NoTarget() {
  Log::Error("Transform tween made without a transform; ignored");
  return {};
}

// Tweens one component. The setter reads the whole vector afresh at every write and replaces only
// its own axis, so tweens on different axes of one transform can run together and other code may
// move the remaining axes meanwhile. The transform is not checked for null here; the callers do
// that.
TweenHandle MoveAxis(Transform* t, Axis axis, float end, float duration, bool local) {
  if (local) {
    return To<float>(
        t, [t, axis] { return t->localPosition()[axis]; },
        [t, axis](float v) {
          Vector3 p = t->localPosition();
          p[axis] = v;
          t->SetLocalPosition(p);
        },
        end, duration);
  }
  return To<float>(
      t, [t, axis] { return t->position()[axis]; },
      [t, axis](float v) {
        Vector3 p = t->position();
        p[axis] = v;
        t->SetPosition(p);
      },
      end, duration);
}

// Works like MoveAxis: the other two components are read again at each write, so ScaleX and ScaleY
// can overlap on one transform.
TweenHandle ScaleAxis(Transform* t, Axis axis, float end, float duration) {
  return To<float>(
      t, [t, axis] { return t->localScale()[axis]; },
      [t, axis](float v) {
        Vector3 s = t->localScale();
        s[axis] = v;
        t->SetLocalScale(s);
      },
      end, duration);
}

template <class Getter, class Setter>
TweenHandle RotateWith(Transform* t, Getter get, Setter set, Vector3 end, float duration,
                       RotateMode mode) {
  // Built here rather than through To, because shortestAngles has to be set on the concrete type
  // before Add takes ownership and leaves only a handle.
  auto core = std::make_unique<PropertyTween<Vector3, Getter, Setter>>(get, set, end);
  // From 350 to 10 degrees, Shortest turns 20 degrees forward through 360, while Full runs 340
  // degrees back.
  core->shortestAngles = mode == RotateMode::Shortest;
  return Add(std::move(core), duration, t);
}

}  // namespace

TweenHandle Move(Transform* t, Vector3 end, float duration) {
  // The lambdas below hold a raw pointer and dereference it, so null is turned away first. Passing
  // t as the target as well ties the tween to the transform's life.
  if (!t) return NoTarget();
  return To<Vector3>(
      t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration);
}
TweenHandle MoveX(Transform* t, float end, float duration) {
  if (!t) return NoTarget();
  return MoveAxis(t, 0, end, duration, false);
}
TweenHandle MoveY(Transform* t, float end, float duration) {
  if (!t) return NoTarget();
  return MoveAxis(t, 1, end, duration, false);
}
TweenHandle MoveZ(Transform* t, float end, float duration) {
  if (!t) return NoTarget();
  return MoveAxis(t, 2, end, duration, false);
}

TweenHandle LocalMove(Transform* t, Vector3 end, float duration) {
  if (!t) return NoTarget();
  return To<Vector3>(
      t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end,
      duration);
}
TweenHandle LocalMoveX(Transform* t, float end, float duration) {
  if (!t) return NoTarget();
  // The last argument selects localPosition, so the end value is measured in the parent's space.
  return MoveAxis(t, 0, end, duration, true);
}
TweenHandle LocalMoveY(Transform* t, float end, float duration) {
  if (!t) return NoTarget();
  return MoveAxis(t, 1, end, duration, true);
}
TweenHandle LocalMoveZ(Transform* t, float end, float duration) {
  if (!t) return NoTarget();
  return MoveAxis(t, 2, end, duration, true);
}

TweenHandle Rotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
  if (!t) return NoTarget();
  // The animated value is a Vector3 of world Euler angles, so the axes are blended as three
  // separate numbers and not as one rotation.
  return RotateWith(
      t, [t] { return t->eulerAngles(); }, [t](Vector3 e) { t->SetEulerAngles(e); }, endEuler,
      duration, mode);
}
TweenHandle LocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
  if (!t) return NoTarget();
  return RotateWith(
      t, [t] { return t->localEulerAngles(); }, [t](Vector3 e) { t->SetLocalEulerAngles(e); },
      endEuler, duration, mode);
}

TweenHandle Scale(Transform* t, float end, float duration) {
  if (!t) return NoTarget();
  // All three axes end at the same value whatever their proportions were: a scale of (1, 3, 1)
  // with end 2 finishes at (2, 2, 2).
  return Scale(t, Vector3(end, end, end), duration);
}
TweenHandle Scale(Transform* t, Vector3 end, float duration) {
  if (!t) return NoTarget();
  return To<Vector3>(
      t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration);
}
TweenHandle ScaleX(Transform* t, float end, float duration) {
  if (!t) return NoTarget();
  return ScaleAxis(t, 0, end, duration);
}
TweenHandle ScaleY(Transform* t, float end, float duration) {
  if (!t) return NoTarget();
  return ScaleAxis(t, 1, end, duration);
}
TweenHandle ScaleZ(Transform* t, float end, float duration) {
  if (!t) return NoTarget();
  return ScaleAxis(t, 2, end, duration);
}

}  // namespace Tween
}  // namespace engine
