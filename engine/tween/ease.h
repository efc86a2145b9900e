#pragma once
// Easing curves: map a tween's progress t in [0, 1] to an eased progress. Every named ease gives
// exactly 0 at t = 0 and exactly 1 at t = 1; progress outside [0, 1] is clamped first.
#include <vector>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  // An authored AnimationCurve; evaluate it with Evaluate(const AnimationCurve&, t).
  INTERNAL_Custom,
};

// The ease of every tween that names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// One parameter serves two families of eases:
// - back eases: the overshoot (1.70158 gives a 10% overshoot);
// - elastic eases: the amplitude. Below 1 it acts as 1 (the curve always reaches 1), so the
//   default 1.70158 gives a somewhat stronger swing than amplitude 1.
inline constexpr float kDefaultOvershoot = 1.70158f;
// Elastic period in units of the tween's duration; 0 picks 0.3 (0.45 for in-out).
inline constexpr float kDefaultPeriod = 0.0f;

// Eased progress of `ease` at t. INTERNAL_Custom has no curve here and falls back to linear.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot,
               float period = kDefaultPeriod);

// One key of an authored curve. Tangents are slopes (value per unit of time); an infinite
// tangent makes the span after its key hold the key's value (a step).
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

// Authored keyframes evaluated as cubic Hermite spans; before the first key and after the last
// the curve holds the end values.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time; keys whose time or value is not finite are dropped with a warning.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;
};

// The curve used as an ease: t in [0, 1] spans from time 0 to the last key's time. A curve with
// no keys eases linearly.
float Evaluate(const AnimationCurve& curve, float t);

}  // namespace engine
