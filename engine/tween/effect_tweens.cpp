// Punch, shake and jump: tweens of a transform channel that follow a shape of their own instead
// of a straight line from start to end.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/math/mathf.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace engine {
namespace Tween {
namespace {

// The transform property an effect reads once at its start and then writes, so that one tween
// class can serve several properties.
enum class Channel { Position, LocalPosition, LocalEuler, LocalScale };

Vector3 Read(const Transform* t, Channel c) {
  switch (c) {
    case Channel::Position:
      return t->position();
    case Channel::LocalPosition:
      return t->localPosition();
    case Channel::LocalEuler:
      return t->localEulerAngles();
    case Channel::LocalScale:
      return t->localScale();
  }
  return {};
}

void Write(Transform* t, Channel c, Vector3 v, bool snapping) {
  // Rounds the final value, not the offset, so a start of 0.4 is written back as 0 when the effect
  // ends. Ties go to the even number in the default rounding mode: 2.5 becomes 2.
  if (snapping) v = Vector3(std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z));
  switch (c) {
    case Channel::Position:
      t->SetPosition(v);
      break;
    case Channel::LocalPosition:
      t->SetLocalPosition(v);
      break;
    case Channel::LocalEuler:
      t->SetLocalEulerAngles(v);
      break;
    case Channel::LocalScale:
      t->SetLocalScale(v);
      break;
  }
}

// The shape of a punch at progress t: half-sine swings, the first towards the punch, each next
// one the other way, shrinking linearly to nothing at t = 1. Backward swings are `elasticity`
// as strong.
float PunchWave(float t, int vibrato, float elasticity) {
  // Both ends and NaN give exactly 0, which PunchTween takes as the sign to write the plain start
  // value.
  if (!(t > 0) || t >= 1) return 0;
  // For vibrato 3 there are 4 swings. At t = 0.375, x is 1.5 and k is 1, so the amplitude is 0.75,
  // the side is backward and the sine is at its peak: the result is -0.75 * elasticity.
  const int swings = vibrato + 1;
  const float x = t * swings;
  const float k = std::floor(x);
  const float amplitude = 1 - k / swings;
  const float side = static_cast<int>(k) % 2 == 0 ? 1.0f : -elasticity;
  return amplitude * side * std::sin(Mathf::PI * (x - k));
}

// Adds the punch, scaled by PunchWave, to the value captured in Begin. The wave is 0 at both ends,
// so the channel comes back to where it started.
class PunchTween final : public TweenCore {
 public:
  // A negative vibrato becomes 0, which is a single swing out and back. Elasticity is held to
  // 0..1, so a backward swing is not stronger than a full one.
  PunchTween(Transform* t, Channel c, Vector3 punch, int vibrato, float elasticity, bool snap)
      : t_(t),
        channel_(c),
        punch_(punch),
        vibrato_(std::max(0, vibrato)),
        elasticity_(Mathf::Clamp01(elasticity)),
        snapping_(snap) {}

 protected:
  // Read here and not in the constructor, so the punch is measured from the value the channel has
  // when the tween begins.
  void Begin() override { start_ = Read(t_, channel_); }
  // Loop index and direction are ignored: the offset is taken from the same start in each cycle
  // and does not build up over loops.
  void ApplyCycle(float progress, int, bool) override {
    float wave = PunchWave(Mathf::Clamp01(EaseAt(progress)), vibrato_, elasticity_);
    Write(t_, channel_, wave == 0 ? start_ : start_ + punch_ * wave, snapping_);
  }

 private:
  // Not owned. Punch() turns away null before building the tween, so there is no check here.
  Transform* t_;
  Channel channel_;
  Vector3 punch_;
  int vibrato_;
  float elasticity_;
  bool snapping_;
  Vector3 start_;
};

// Draws points from a cube and keeps those inside the unit ball, since normalizing the corners too
// would favour the diagonals. About half the draws pass, so the fixed fallback after 16 tries is
// rare.
Vector3 RandomDirection() {
  for (int i = 0; i < 16; ++i) {
    Vector3 v(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
    float m = v.magnitude();
    // The lower bound avoids dividing by a length close to zero.
    if (m > 1e-3f && m <= 1) return v / m;
  }
  return Vector3::right();
}

// A direction turned back from `previous`: `maxTurn` degrees or less away from its opposite.
Vector3 TurnBack(Vector3 previous, float maxTurn) {
  Vector3 back = -previous;
  Vector3 side = RandomDirection();
  // Takes out the part along back and leaves a perpendicular vector. This needs previous to have
  // length 1.
  side = side - back * Vector3::Dot(side, back);
  // The random direction was almost parallel to back, so a fixed axis is used. If back also lies
  // along up, the cross product vanishes again and right() serves instead.
  if (side.magnitude() < 1e-3f) side = Vector3::Cross(back, Vector3::up());
  if (side.magnitude() < 1e-3f) side = Vector3::Cross(back, Vector3::right());
  side = side.normalized();
  // An angle of 0 reverses exactly, 90 goes sideways and 180 would repeat the previous direction.
  float angle = Random::Range(0.0f, maxTurn) * Mathf::Deg2Rad;
  // back and side are perpendicular unit vectors, so this turns back towards side by the angle.
  return (back * std::cos(angle) + side * std::sin(angle)).normalized();
}

// Moves the channel along straight segments between random offsets around its start. Begin draws
// the offsets once and ApplyCycle only interpolates them, so a given progress gives the same
// offset in every cycle that follows.
class ShakeTween final : public TweenCore {
 public:
  ShakeTween(Transform* t, Channel c, Vector3 strength, ShakeSettings s)
      : t_(t), channel_(c), strength_(strength), settings_(s) {
    // At least one offset is needed; this also keeps n from being zero in the fade.
    settings_.vibrato = std::max(1, settings_.vibrato);
    // TurnBack measures from the opposite direction, so 180 already covers every direction.
    settings_.randomness = std::clamp(settings_.randomness, 0.0f, 180.0f);
  }

 protected:
  void Begin() override {
    start_ = Read(t_, channel_);
    // Rest, the random offsets, rest again; the play head runs linearly between them.
    const int n = settings_.vibrato;
    // assign drops the points of an earlier Begin, and the single zero offset is the resting
    // start.
    points_.assign(1, Vector3{});
    Vector3 dir = RandomDirection();
    for (int k = 0; k < n; ++k) {
      if (k > 0) dir = TurnBack(dir, settings_.randomness);
      // With vibrato 4 the faded amplitudes are 1, 0.75, 0.5 and 0.25.
      float amplitude = settings_.fadeOut ? static_cast<float>(n - k) / n : 1.0f;
      // Strength is applied to a copy per axis, so dir keeps length 1 for the next TurnBack, and
      // an axis with strength 0 does not move.
      points_.push_back(Vector3::Scale(dir, strength_) * amplitude);
    }
    points_.emplace_back();
  }
  void ApplyCycle(float progress, int, bool) override {
    float e = Mathf::Clamp01(EaseAt(progress));
    // Both ends write the start value itself, with no offset arithmetic.
    if (e <= 0 || e >= 1) {
      Write(t_, channel_, start_, settings_.snapping);
      return;
    }
    // Vibrato 4 makes 6 points and 5 segments: e = 0.5 gives x = 2.5, halfway between points 2 and
    // 3.
    const float x = e * static_cast<float>(points_.size() - 1);
    // Keeps k + 1 a valid index even if rounding lifts x to the last point.
    const size_t k = std::min(static_cast<size_t>(x), points_.size() - 2);
    Vector3 offset = Vector3::LerpUnclamped(points_[k], points_[k + 1], x - k);
    Write(t_, channel_, start_ + offset, settings_.snapping);
  }

 private:
  Transform* t_;
  Channel channel_;
  Vector3 strength_;
  ShakeSettings settings_;
  Vector3 start_;
  std::vector<Vector3> points_;
};

// Moves the channel in a straight line to its target and adds arcs on y alone. Unlike punch and
// shake, it finishes at a new value.
class JumpTween final : public TweenCore {
 public:
  JumpTween(Transform* t, Channel c, Vector3 end, float power, int jumps, bool snap)
      : t_(t), channel_(c), end_(end), power_(power), jumps_(std::max(1, jumps)), snapping_(snap) {}

 protected:
  void Begin() override {
    start_ = Read(t_, channel_);
    // The end is kept apart from the resolved target, so another Begin works it out afresh from
    // the new start. The relative flag has to be set before Begin runs to count.
    target_ = relative ? start_ + end_ : end_;
  }
  void ApplyCycle(float progress, int, bool) override {
    const float e = EaseAt(progress);
    // Lands exactly on the target and cuts off an ease that goes past 1. An ease below 0 is not
    // cut: the line is extended behind the start, with no height added.
    if (e >= 1) {
      Write(t_, channel_, target_, snapping_);
      return;
    }
    Vector3 v = Vector3::LerpUnclamped(start_, target_, e);
    // Each arc is 4 f (1 - f): 0 at take-off and landing, the full height halfway.
    const float arcs = Mathf::Clamp01(e) * static_cast<float>(jumps_);
    // With 2 jumps, e = 0.25 gives arcs = 0.5 and f = 0.5, which adds the full power_; e = 0.5
    // gives f = 0, the landing between the jumps.
    const float f = arcs - std::floor(arcs);
    v.y += power_ * 4 * f * (1 - f);
    Write(t_, channel_, v, snapping_);
  }

 private:
  Transform* t_;
  Channel channel_;
  Vector3 end_;
  float power_;
  int jumps_;
  bool snapping_;
  Vector3 start_;
  Vector3 target_;
};

// Shared refusal of a null transform: it logs, creates no tween and returns a default handle.
TweenHandle NoTarget() {
  Log::Error("Transform effect made without a transform; ignored");
  return {};
}

TweenHandle Punch(Transform* t, Channel c, Vector3 punch, float duration, int vibrato,
                  float elasticity, bool snapping) {
  if (!t) return NoTarget();
  // Ownership of the tween moves to Add. The duration goes there too, since the effect classes
  // work only with progress.
  return Add(std::make_unique<PunchTween>(t, c, punch, vibrato, elasticity, snapping), duration, t);
}

TweenHandle Shake(Transform* t, Channel c, float duration, Vector3 strength, ShakeSettings s) {
  if (!t) return NoTarget();
  return Add(std::make_unique<ShakeTween>(t, c, strength, s), duration, t);
}

TweenHandle JumpOn(Transform* t, Channel c, Vector3 end, float power, int jumps, float duration,
                   bool snapping) {
  if (!t) return NoTarget();
  return Add(std::make_unique<JumpTween>(t, c, end, power, jumps, snapping), duration, t);
}

}  // namespace

TweenHandle PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato,
                          float elasticity, bool snapping) {
  // Punches and shakes of position act on the local value, whereas Jump below uses the world one.
  return Punch(t, Channel::LocalPosition, punch, duration, vibrato, elasticity, snapping);
}
TweenHandle PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato,
                          float elasticity) {
  // Snapping is fixed to off for rotation and scale, so their small swings are not rounded away.
  return Punch(t, Channel::LocalEuler, punch, duration, vibrato, elasticity, false);
}
TweenHandle PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Punch(t, Channel::LocalScale, punch, duration, vibrato, elasticity, false);
}

TweenHandle ShakePosition(Transform* t, float duration, Vector3 strength, ShakeSettings s) {
  return Shake(t, Channel::LocalPosition, duration, strength, s);
}
TweenHandle ShakePosition(Transform* t, float duration, float strength, ShakeSettings s) {
  // A single strength applies equally to all three axes.
  return Shake(t, Channel::LocalPosition, duration, Vector3(strength, strength, strength), s);
}
TweenHandle ShakeRotation(Transform* t, float duration, Vector3 strength, ShakeSettings s) {
  return Shake(t, Channel::LocalEuler, duration, strength, s);
}
TweenHandle ShakeRotation(Transform* t, float duration, float strength, ShakeSettings s) {
  return Shake(t, Channel::LocalEuler, duration, Vector3(strength, strength, strength), s);
}
TweenHandle ShakeScale(Transform* t, float duration, Vector3 strength, ShakeSettings s) {
  return Shake(t, Channel::LocalScale, duration, strength, s);
}
TweenHandle ShakeScale(Transform* t, float duration, float strength, ShakeSettings s) {
  return Shake(t, Channel::LocalScale, duration, Vector3(strength, strength, strength), s);
}

// The arc rises along world y here, and along the local y value in LocalJump.
TweenHandle Jump(Transform* t, Vector3 end, float jumpPower, int jumps, float duration,
                 bool snapping) {
  return JumpOn(t, Channel::Position, end, jumpPower, jumps, duration, snapping);
}
TweenHandle LocalJump(Transform* t, Vector3 end, float jumpPower, int jumps, float duration,
                      bool snapping) {
  return JumpOn(t, Channel::LocalPosition, end, jumpPower, jumps, duration, snapping);
}

}  // namespace Tween
}  // namespace engine
